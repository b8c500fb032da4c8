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
// exit status. `program` names it in messages. `data_dir` is where the
// build put the shipped data, searched after the working folder and the
// installed share/tamil/.
int run_spell_command(std::string_view program, const std::vector<std::string>& args,
                      const std::string& data_dir);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_COMMAND_H_
