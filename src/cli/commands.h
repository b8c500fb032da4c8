// Subcommands of the `tamil` program. Each takes the arguments after its
// name and returns the exit status: 0 success, 1 failure (bad dictionary,
// unreadable file, refused line), 2 usage error.
#ifndef TAMIL_CLI_COMMANDS_H_
#define TAMIL_CLI_COMMANDS_H_

#include <string>
#include <vector>

namespace tamil::cli {

using Args = std::vector<std::string>;

int analyse_command(const Args& args);   // analyse.cpp
int romanize_command(const Args& args);  // script_commands.cpp
int decode_command(const Args& args);    // script_commands.cpp
int toscript_command(const Args& args);  // script_commands.cpp
int unicode_command(const Args& args);   // unicode_command.cpp
int pdf_command(const Args& args);       // pdf_command.cpp

// argv[0] of the running program, for finding shipped data beside it.
extern std::string program_path;

}  // namespace tamil::cli

#endif  // TAMIL_CLI_COMMANDS_H_
