// What the interactive programs do with the lines read from a user's file.
#ifndef TAMIL_APPS_COMMON_TEXT_FILES_H_
#define TAMIL_APPS_COMMON_TEXT_FILES_H_

#include <string>
#include <string_view>

namespace tamil {

// What the analyser gets for a line read from a user's file: a line holding
// Tamil letters in Unicode, romanized (without the byte-order mark an editor
// may put in front of a UTF-8 file); any other line exactly as it stands.
std::string analysable_line(std::string_view line);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_TEXT_FILES_H_
