// The text viewer: a whole text file, read into memory, shown read-only in
// the current window.
#ifndef TAMIL_APPS_COMMON_VIEWER_H_
#define TAMIL_APPS_COMMON_VIEWER_H_

#include <string>
#include <string_view>

#include "apps/common/screen.h"
#include "base/status.h"

namespace tamil {

// Reads the whole of `path` into `text`, dropping every carriage-return
// byte. On failure the message is one line naming the file and the reason.
base::Status read_text_file(const std::string& path, std::string& text);

// Shows `text` (lines end at "\n") in the current window from its first
// line. Up/Down scroll a line, PageUp/PageDown a window, Home/End go to the
// first/last page, Left/Right shift long lines sideways. Returns when Esc
// is pressed; the window is left as it is (the caller removes it). Lines
// longer than the window are cut at a syllable boundary, never wrapped.
void view_text(Screen& screen, std::string_view text);

// Reads `path` and shows it with view_text. A file that cannot be read is
// shown as the one-line message of read_text_file instead.
void view_file(Screen& screen, const std::string& path);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_VIEWER_H_
