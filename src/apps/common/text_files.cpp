#include "apps/common/text_files.h"

#include <filesystem>
#include <system_error>

#include "script/thamizh.h"

namespace tamil {

bool same_file(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::exists(a, ec) && fs::exists(b, ec) &&
         fs::equivalent(a, b, ec);
}

std::string analysable_line(std::string_view line) {
  if (!has_tamil(line)) return std::string(line);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  return romanize(line);
}

}  // namespace tamil
