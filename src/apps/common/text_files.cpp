/*
 * Romanizes a line only when it holds Tamil letters, so a byte-order mark before other text is
 * kept.
 */
#include "apps/common/text_files.h"

#include "script/thamizh.h"

namespace tamil {

std::string analysable_line(std::string_view line) {
  if (!has_tamil(line)) return std::string(line);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  return romanize(line);
}

}  // namespace tamil
