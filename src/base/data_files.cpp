/*
 * Finds data files by name tests alone, opening nothing: the executable's own path is cut twice,
 * to its folder and then to that folder's parent, where share/tamil is looked for.
 */
#include "base/data_files.h"

#include <limits.h>
#include <unistd.h>

#include "base/files.h"

namespace tamil::base {
namespace {

// `dir` without its last component ("/a/b" -> "/a"); "/" stays.
std::string parent(const std::string& dir) {
  std::size_t slash = dir.rfind('/');
  // Also met when program_dir() falls back to ".": the shipped folder is then "./share/tamil".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : dir.substr(0, slash);
}

}  // namespace

std::string program_dir() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating NUL, so the length must come from n.
  return parent(std::string(buf, static_cast<std::size_t>(n)));
}

// For a program in "/opt/x/bin" this gives "/opt/x/share/tamil".
std::string shipped_data_dir() { return parent(program_dir()) + "/share/tamil"; }

std::optional<std::string> shipped_data_file(std::string_view name) {
  std::string path = shipped_data_dir() + "/" + std::string(name);
  if (is_regular_file(path)) return path;
  return std::nullopt;
}

std::string find_data_file(std::string_view name) {
  std::string local(name);
  if (exists(local)) return local;  // the folder's own file wins, even an unreadable one
  if (std::optional<std::string> shipped = shipped_data_file(name)) return *shipped;
  return local;
}

}  // namespace tamil::base
