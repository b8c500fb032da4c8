// Guessing, from a line that the analyser mostly could not read, whether it
// was typed in another romanization than the toolkit's (so that the user
// can be told which one is expected).
#ifndef TAMIL_SCRIPT_SCHEME_H_
#define TAMIL_SCRIPT_SCHEME_H_

#include <optional>
#include <string_view>

namespace tamil {

enum class OtherScheme {
  kCapitalVowels,  // A I U E O for the long vowels: nAn, vITu
  kTanglish,       // the habits of chat spelling: naan, veettukku, thamizh
};

// What a line looks like when most of its words were not recognised:
// `nul_ratio` is the share of its words that the analyser left "nul".
// nullopt when the ratio is at most a half, the line has no words, or
// neither habit shows in at least a third of its words.
std::optional<OtherScheme> other_romanization(std::string_view line, double nul_ratio);

// One line for the user: the habit seen and how the toolkit spells the same.
std::string_view describe(OtherScheme scheme);

}  // namespace tamil

#endif  // TAMIL_SCRIPT_SCHEME_H_
