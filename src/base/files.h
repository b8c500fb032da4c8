// Whole files: reading one into memory, replacing one atomically, and the
// checks programs make before they open one.
#ifndef TAMIL_BASE_FILES_H_
#define TAMIL_BASE_FILES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"

namespace tamil::base {

// Reads every byte of `path` into `bytes` (replaced). Fails, with a message
// "PATH: cannot open: REASON" or "PATH: cannot read: REASON", on a file
// that cannot be opened or read, on a directory, and when memory runs out.
Status read_file(const std::string& path, std::string& bytes);

// Replaces the contents of `path` with `bytes` atomically (see
// AtomicWriter): a reader sees the old file or the new one, never a part.
Status write_file(const std::string& path, std::string_view bytes);

// Streaming output that replaces a file only when complete. open() creates
// a temporary file beside the target; commit() flushes it to disk and
// renames it over the target; abandon() (or destruction without commit)
// removes it and leaves the target as it was. The target must be a regular
// file or not exist: a directory or a device is refused. A symbolic link is
// followed: the file it points to is replaced and the link stays. A
// replaced file keeps its permission bits; a new one gets 0666 less umask.
// A large output is sent to disk while it is being written (see wrote()),
// so that commit() has little left to wait for.
class AtomicWriter {
 public:
  AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;
  ~AtomicWriter();

  Status open(const std::string& path);

  // The temporary file's descriptor, for writers that write themselves;
  // -1 when not open.
  int fd() const { return fd_; }

  // Writes all of `bytes` to the temporary file.
  Status write(std::string_view bytes);

  // Tells that `n` more bytes were written through fd() (write() tells
  // itself). Every few megabytes their write-back is started, and from a
  // few more on a thread flushes the file to disk in the background while
  // the writing goes on. A failure there makes commit() fail.
  void wrote(std::size_t n);

  // Flushes the temporary file to disk and renames it over the target:
  // the file is complete on disk before it takes the target's name. On
  // failure the temporary file is removed and the target is unchanged.
  Status commit();

  // Removes the temporary file. Does nothing when not open.
  void abandon();

  // The name given to open(), for messages.
  const std::string& path() const { return path_; }

 private:
  class Flusher;
  // Stops the background flushing; the first error it met, or 0.
  int stop_flusher();

  std::string path_;    // as given
  std::string target_;  // after following symbolic links
  std::string temp_;
  int temp_slot_ = -1;  // where a signal handler finds temp_, or -1
  int fd_ = -1;
  std::uint64_t written_ = 0;       // bytes written to the temporary file
  std::uint64_t written_back_ = 0;  // of them, whose write-back was started
  bool flusher_failed_ = false;
  std::unique_ptr<Flusher> flusher_;
};

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary files of the
// AtomicWriters open at that moment, then end the program by the signal as
// before. For programs that leave a signal's default action in place (the
// converters): a run broken off leaves neither a half file under the
// target's name nor a stray temporary file beside it.
void remove_temporaries_on_signal();

// Gives a pipe `fd` (either end) room for `bytes` when it has less and the
// system allows it; does nothing to other files. With a small pipe a
// program at each end waits for the other every few pages, and under load
// each wait costs a turn of the scheduler.
void widen_pipe(int fd, int bytes);

// True when `path` names anything (a dangling symbolic link does not).
bool exists(const std::string& path);
// True when `path` is a regular file or a symbolic link to one.
bool is_regular_file(const std::string& path);
// True when both names lead to the same file (same device and inode).
bool same_file(const std::string& a, const std::string& b);

}  // namespace tamil::base

#endif  // TAMIL_BASE_FILES_H_
