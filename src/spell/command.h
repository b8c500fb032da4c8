// The `tamil-spell` program (also `tamil spell`): the ispell pipe for
// editors (-a), a list of misspelled words (-l), and GNU-style findings
// for linters (--format gnu).
#ifndef TAMIL_SPELL_COMMAND_H_
#define TAMIL_SPELL_COMMAND_H_

#include <string>
#include <string_view>
#include <vector>

namespace tamil::spell {

// Runs the program on `args` (without the program name) and returns its
// exit status. `program` names it in messages. The dictionary and the
// word frequencies are read from the working folder, else from the
// shipped data.
int run_spell_command(std::string_view program, const std::vector<std::string>& args);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_COMMAND_H_
