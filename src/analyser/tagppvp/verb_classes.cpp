// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

// Answers each stem, root and recognition query with an empty optional, whatever word is passed,
// the empty one included. Neither the lexicon nor the word is read, no state is kept and no
// function here calls another, so the order of calls has no effect on the result.
std::optional<std::string> past_stem(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> future_stem(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> root_from_stem(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_present(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_past(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_future(const Lexicon&, std::string_view) { return std::nullopt; }
// Failure is nullopt, which differs from an optional holding an empty string, so a caller must
// test the result before reading it. The return type owns its characters and does not borrow them
// from the word's view.
std::optional<std::string> recognise_infinitive(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_participle(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_past_adjectival(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_present_adjectival(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_negative_present(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_future_neuter(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_future_adjectival(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> recognise_aatu(const Lexicon&, std::string_view) { return std::nullopt; }

}  // namespace tamil
