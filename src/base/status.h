// The outcome of an operation that can fail: ok, or a kind and a message.
// Messages name what failed and why, "PATH: what failed: REASON"; the
// program puts its own name in front when it reports one (see report()).
#ifndef TAMIL_BASE_STATUS_H_
#define TAMIL_BASE_STATUS_H_

#include <string>
#include <string_view>

namespace tamil::base {

class Status {
 public:
  enum class Kind {
    kOk,
    kNotFound,   // the file (or thing asked for) does not exist
    kIoError,    // the system refused a read, write, open ... (errno)
    kInvalid,    // the contents are malformed
    kEncoding,   // the input is text in an encoding we do not read (UTF-16)
    kUsage,      // the command line is wrong
  };

  Status() = default;  // ok

  static Status Ok() { return {}; }
  static Status NotFound(std::string message) { return {Kind::kNotFound, std::move(message)}; }
  static Status IoError(std::string message) { return {Kind::kIoError, std::move(message)}; }
  static Status Invalid(std::string message) { return {Kind::kInvalid, std::move(message)}; }
  static Status Encoding(std::string message) { return {Kind::kEncoding, std::move(message)}; }
  static Status Usage(std::string message) { return {Kind::kUsage, std::move(message)}; }

  // "PATH: WHAT: strerror(error)"; kind kNotFound for ENOENT, else kIoError.
  static Status FromErrno(std::string_view path, std::string_view what, int error);

  bool ok() const { return kind_ == Kind::kOk; }
  Kind kind() const { return kind_; }
  bool is_not_found() const { return kind_ == Kind::kNotFound; }
  const std::string& message() const { return message_; }

 private:
  Status(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  Kind kind_ = Kind::kOk;
  std::string message_;
};

// "PATH: WHAT: REASON" (without PATH when it is empty).
std::string failure(std::string_view path, std::string_view what, std::string_view reason);

// "PROGRAM: MESSAGE" — the form every program prints its own diagnostics in.
std::string diagnostic(std::string_view program, const Status& status);

// Writes diagnostic(program, status) and a line feed to standard error.
void report(std::string_view program, const Status& status);

}  // namespace tamil::base

#endif  // TAMIL_BASE_STATUS_H_
