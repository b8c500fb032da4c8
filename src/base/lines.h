// Reading text a line at a time, with one policy for line ends, byte
// order marks and input that is not 8-bit text:
// - a line ends at LF; the last line needs none; an empty input has no line;
// - carriage returns: by default a CR right before the LF (or at the very
//   end of the input) is dropped, so CR LF files read like LF files; a
//   caller that must keep its input's bytes asks for kKeep, and one whose
//   records never hold a CR asks for kDropAll;
// - a UTF-8 byte order mark at the very start of the input is skipped;
// - input that starts with a UTF-16 byte order mark (FF FE or FE FF), or
//   whose first bytes have NUL bytes at every other position only and read
//   as UTF-16 Tamil text (see looks_like_utf16), is
//   refused with a Status of kind kEncoding that says how to convert it;
// - a read error or running out of memory is an error, never the end.
#ifndef TAMIL_BASE_LINES_H_
#define TAMIL_BASE_LINES_H_

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"

namespace tamil::base {

enum class CarriageReturns {
  kDropBeforeLf,  // CR LF and a final CR lose the CR; other CRs stay
  kDropAll,       // every CR anywhere in a line is dropped
  kKeep,          // bytes are kept as they are (a CR before LF stays in the line)
};

struct LinePolicy {
  CarriageReturns carriage_returns = CarriageReturns::kDropBeforeLf;
  bool skip_utf8_bom = true;
  bool refuse_utf16 = true;
};

class LineReader {
 public:
  // Reads from `fd` (not owned, not closed); `name` names the input in
  // messages ("standard input" or the file name). Bytes come from read(2)
  // as they arrive, so a line typed on a terminal is returned at once.
  LineReader(int fd, std::string name, LinePolicy policy = {});
  // Reads from the descriptor of `file`, which must not have been read
  // through its own buffer yet.
  LineReader(std::FILE* file, std::string name, LinePolicy policy = {});
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // The next line without its LF, valid until the next call; false at the
  // end of the input or on an error (then status() is not ok).
  bool next(std::string_view& line);

  // As next(), but a line that does not fit the reader's buffer (64 KiB)
  // comes in parts, so that a line of any length is read in bounded
  // memory. part_ends_line() says whether the part returned is the last of
  // its line; line_number() counts lines, not parts. Carriage returns are
  // dropped as the policy says, also where a CR and its LF fall in two
  // parts. Do not mix with next() inside one line.
  bool next_part(std::string_view& part);
  bool part_ends_line() const { return !in_line_; }

  // Many lines at once, for a caller that splits them itself: every whole
  // line in the buffer (one read of up to 64 KiB, at least one line), each
  // with its LF except perhaps the last line of the input (which comes as
  // a lone LF when it is empty once its CRs are dropped); carriage returns
  // dropped as the policy says. line_number() is then that of the
  // last of them. True with an empty view when the next line does not fit
  // the buffer: next_part() then takes it. Not inside a line taken in parts.
  bool next_lines(std::string_view& lines);

  // As next_lines(), but the lines are read straight into `to`, which
  // holds kBlockRoom bytes (no copy through the reader's buffer): whole
  // lines up to about `want` bytes, each with its LF, the last line of the
  // input given one; `size` is set to their length. False at the end of
  // the input or on an error; true with size 0 when the next line does
  // not fit the buffer (next_part() then takes it).
  bool read_lines(char* to, std::size_t& size, std::size_t want) {
    if (!read_raw_lines(to, size, want)) return false;
    if (size != 0) size = apply_policy(policy_, to, size);
    return true;
  }
  static constexpr std::size_t kBlockRoom = (1 << 16) + 1;

  // read_lines() in two steps, so that the second may run elsewhere while
  // the reader reads on: the lines as they came (the last line of the
  // input perhaps without its LF), then the reader's policy() over them,
  // which gives that line its LF and returns the new size.
  bool read_raw_lines(char* to, std::size_t& size, std::size_t want);
  static std::size_t apply_policy(const LinePolicy& policy, char* to, std::size_t size);
  const LinePolicy& policy() const { return policy_; }

  // Reads the first bytes and applies the byte order mark and UTF-16 policy
  // without taking a line, so that a caller can refuse an input before it
  // does anything else; next() does this itself. Returns status().
  const Status& start();

  // Ok, or why reading stopped: "NAME: cannot read: REASON" (with the line
  // number, "NAME:17: cannot read: ...", after the first line), or the
  // UTF-16 refusal.
  const Status& status() const { return status_; }

  // The 1-based number of the line last returned (0 before the first).
  std::size_t line_number() const { return number_; }

  // Whether the line last returned ended in LF (false only for a last
  // line without one).
  bool ended_with_lf() const { return ended_with_lf_; }

 private:
  bool fill();
  void fail(int error);

  int fd_;
  std::string name_;
  LinePolicy policy_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::string line_;
  std::size_t number_ = 0;
  bool at_end_ = false;
  bool started_ = false;
  bool ended_with_lf_ = false;
  bool in_line_ = false;  // the last part returned did not end its line
  Status status_;
};

// The same lines from text already in memory (a whole file read with
// read_file): `text` must outlive the object. status() is the UTF-16
// refusal or ok.
class TextLines {
 public:
  TextLines(std::string_view text, std::string name, LinePolicy policy = {});

  bool next(std::string_view& line);
  const Status& status() const { return status_; }
  std::size_t line_number() const { return number_; }
  bool ended_with_lf() const { return ended_with_lf_; }

 private:
  std::string_view rest_;
  LinePolicy policy_;
  std::string scratch_;
  std::size_t number_ = 0;
  bool ended_with_lf_ = false;
  Status status_;
};

// True when `start` (the first bytes of an input) looks like UTF-16: a
// byte order mark FF FE or FE FF, or NUL bytes that all stand at even or
// all at odd positions, with every other high byte that of a Tamil letter
// (0B) or punctuation (20).
bool looks_like_utf16(std::string_view start);

// The refusal of a UTF-16 input named `name`, with the command that
// converts it.
Status utf16_refusal(std::string_view name);

}  // namespace tamil::base

#endif  // TAMIL_BASE_LINES_H_
