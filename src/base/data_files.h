// Where the programs find their shipped data files (words.dat, tag.dat,
// tagtable.tam, examples.dat, vondrel.tex ...): the working directory
// first, as the programs always did, then share/tamil beside the program's
// bin folder (the installed copy; in a build tree, links to data/). No path
// of the build or source tree is compiled in.
#ifndef TAMIL_BASE_DATA_FILES_H_
#define TAMIL_BASE_DATA_FILES_H_

#include <optional>
#include <string>
#include <string_view>

namespace tamil::base {

// The folder of the running program (from /proc/self/exe).
std::string program_dir();

// `program_dir()/../share/tamil`, normalised; it may not exist.
std::string shipped_data_dir();

// The shipped copy of data file `name`, when it exists as a regular file.
std::optional<std::string> shipped_data_file(std::string_view name);

// `name` when the working directory holds a file of that name (whatever it
// is: opening it then reports what is wrong with it), else its shipped copy,
// else `name` itself (so that opening it reports the file the user expects).
std::string find_data_file(std::string_view name);

}  // namespace tamil::base

#endif  // TAMIL_BASE_DATA_FILES_H_
