/*
 * Builds the text of error messages in one fixed shape and writes them to standard error.
 */
#include "base/status.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tamil::base {

// A missing file gets its own kind, so callers can tell it from other failures.
Status Status::FromErrno(std::string_view path, std::string_view what, int error) {
  std::string m = failure(path, what, std::strerror(error));
  return error == ENOENT ? NotFound(std::move(m)) : IoError(std::move(m));
}

std::string failure(std::string_view path, std::string_view what, std::string_view reason) {
  std::string m;
  // An empty path leaves no stray ": " in front.
  if (!path.empty()) m.append(path).append(": ");
  m.append(what).append(": ").append(reason);
  return m;
}

std::string diagnostic(std::string_view program, const Status& status) {
  std::string m(program);
  m.append(": ").append(status.message());
  return m;
}

void report(std::string_view program, const Status& status) {
  std::string m = diagnostic(program, status);
  // Added before writing, so text and line feed go out in one call.
  m.push_back('\n');
  std::fwrite(m.data(), 1, m.size(), stderr);
}

}  // namespace tamil::base
