// Small helpers the interactive programs share for the files users name and
// the lines read from them.
#ifndef TAMIL_APPS_COMMON_TEXT_FILES_H_
#define TAMIL_APPS_COMMON_TEXT_FILES_H_

#include <string>
#include <string_view>

namespace tamil {

// True when both names exist and denote the same file (links included).
bool same_file(const std::string& a, const std::string& b);

// What the analyser gets for a line read from a user's file: a line holding
// Tamil letters in Unicode, romanized (without the byte-order mark an editor
// may put in front of a UTF-8 file); any other line exactly as it stands.
std::string analysable_line(std::string_view line);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_TEXT_FILES_H_
