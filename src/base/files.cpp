#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "base/memory.h"

namespace tamil::base {
namespace {

// The temporary files of open writers, for a signal handler: fixed room,
// so that the handler reads them without locks or allocation. A slot is
// free (0), being filled (1) or holds a name (2).
constexpr int kTempSlots = 16;
std::atomic<int> g_temp_state[kTempSlots];
char g_temp_name[kTempSlots][PATH_MAX];

int remember_temp(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kTempSlots; ++i) {
    int free_slot = 0;
    if (!g_temp_state[i].compare_exchange_strong(free_slot, 1)) continue;
    name.copy(g_temp_name[i], name.size());
    g_temp_name[i][name.size()] = '\0';
    g_temp_state[i].store(2, std::memory_order_release);
    return i;
  }
  return -1;  // more writers than slots: that one is not removed on a signal
}

void forget_temp(int& slot) {
  if (slot >= 0) g_temp_state[slot].store(0, std::memory_order_release);
  slot = -1;
}

extern "C" void remove_temporaries_and_end(int sig) {
  for (int i = 0; i < kTempSlots; ++i)
    if (g_temp_state[i].load(std::memory_order_acquire) == 2) ::unlink(g_temp_name[i]);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void close_keeping_errno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

std::string dir_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links from `path` to the name of the file they lead to,
// which need not exist yet (a dangling link is written through).
Status resolve_links(const std::string& path, std::string& target) {
  target = path;
  for (int depth = 0;; ++depth) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return Status::Ok();
    if (depth == 40) return Status::FromErrno(path, "cannot write", ELOOP);
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), buf, sizeof buf);
    if (n < 0) return Status::FromErrno(path, "cannot write", errno);
    if (static_cast<std::size_t>(n) == sizeof buf)
      return Status::FromErrno(path, "cannot write", ENAMETOOLONG);
    std::string link(buf, static_cast<std::size_t>(n));
    target = link.starts_with('/') ? link : dir_of(target) + "/" + link;
  }
}

// The write-back of what was written is started every this many bytes ...
constexpr std::uint64_t kWriteBackStep = 4u << 20;
// ... and the file is flushed in the background once it has this many.
constexpr std::uint64_t kFlushFrom = 8u << 20;

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Status read_file(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::FromErrno(path, "cannot open", errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    close_keeping_errno(fd);
    return Status::FromErrno(path, "cannot read", errno);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Status::FromErrno(path, "cannot read", EISDIR);
  }
  try {
    bytes.clear();
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
      bytes.reserve(static_cast<std::size_t>(st.st_size));
      map_now(bytes.data(), bytes.capacity());
    }
    char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        close_keeping_errno(fd);
        return Status::FromErrno(path, "cannot read", errno);
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return Status::FromErrno(path, "cannot read", ENOMEM);
  }
  ::close(fd);
  return Status::Ok();
}

// Flushes a file with fdatasync whenever asked, on a thread of its own, so
// that the device works on the output while more of it is produced. An
// error it meets has been taken from the file's descriptor (a later fsync
// would not report it again) and must be handed on: stop() returns it.
class AtomicWriter::Flusher {
 public:
  explicit Flusher(int fd) : fd_(fd), thread_([this] { run(); }) {}

  void ask() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      asked_ = true;
    }
    wake_.notify_one();
  }

  // No flush starts after this; one under way goes on.
  void finish_soon() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    wake_.notify_one();
  }

  int stop() {
    finish_soon();
    thread_.join();
    return error_;
  }

 private:
  void run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [this] { return asked_ || stopping_; });
      if (stopping_) return;
      asked_ = false;
      hold.unlock();
      const int e = ::fdatasync(fd_) == 0 ? 0 : errno;
      hold.lock();
      if (error_ == 0) error_ = e;
    }
  }

  const int fd_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool stopping_ = false;
  int error_ = 0;
  std::thread thread_;  // last: it starts once the rest is set up
};

AtomicWriter::AtomicWriter() = default;
AtomicWriter::~AtomicWriter() { abandon(); }

Status write_file(const std::string& path, std::string_view bytes) {
  AtomicWriter w;
  if (Status s = w.open(path); !s.ok()) return s;
  if (Status s = w.write(bytes); !s.ok()) return s;
  return w.commit();
}

Status AtomicWriter::open(const std::string& path) {
  abandon();
  path_ = path;
  if (Status s = resolve_links(path, target_); !s.ok()) return s;
  struct stat st;
  mode_t mode = new_file_mode();
  bool replacing = false;
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Status::FromErrno(path, "cannot write", EISDIR);
    if (!S_ISREG(st.st_mode))
      return Status::IoError(failure(path, "cannot write", "not a regular file"));
    mode = st.st_mode & 07777;
    replacing = true;
  } else if (errno != ENOENT) {
    return Status::FromErrno(path, "cannot write", errno);
  }
  const std::size_t slash = target_.rfind('/');
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string temp = (slash == std::string::npos ? std::string() : target_.substr(0, slash + 1)) +
                     "." + base + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Status::FromErrno(path, "cannot create a file beside it", errno);
  if (::fchmod(fd, mode) != 0) {
    const int e = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Status::FromErrno(path, "cannot create a file beside it", e);
  }
  // Keep the owner of a file we replace where we are allowed to.
  if (replacing && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
    (void)!::fchown(fd, st.st_uid, st.st_gid);
  fd_ = fd;
  temp_ = std::move(temp);
  temp_slot_ = remember_temp(temp_);
  written_ = written_back_ = 0;
  return Status::Ok();
}

Status AtomicWriter::write(std::string_view bytes) {
  if (fd_ < 0) return Status::FromErrno(path_, "cannot write", EBADF);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Status::FromErrno(path_, "cannot write", errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
    wrote(static_cast<std::size_t>(n));
  }
  return Status::Ok();
}

void AtomicWriter::wrote(std::size_t n) {
  written_ += n;
  if (fd_ < 0 || written_ - written_back_ < kWriteBackStep) return;
  // Only starts the write-back; its errors, if any, reach fsync.
  (void)::sync_file_range(fd_, static_cast<off_t>(written_back_),
                          static_cast<off_t>(written_ - written_back_), SYNC_FILE_RANGE_WRITE);
  written_back_ = written_;
  if (written_ < kFlushFrom || flusher_failed_) return;
  if (flusher_ == nullptr) {
    try {
      flusher_ = std::make_unique<Flusher>(fd_);
    } catch (const std::system_error&) {
      flusher_failed_ = true;  // no thread to be had: commit() flushes it all
      return;
    }
  }
  flusher_->ask();
}

int AtomicWriter::stop_flusher() {
  if (flusher_ == nullptr) return 0;
  const int e = flusher_->stop();
  flusher_.reset();
  return e;
}

Status AtomicWriter::commit() {
  if (fd_ < 0) return Status::FromErrno(path_, "cannot write", EBADF);
  Status s;
  // The last flush runs beside one the flusher may still be making: it
  // waits for that one's pages too, and for everything written since.
  if (flusher_ != nullptr) flusher_->finish_soon();
  const int synced = ::fsync(fd_) == 0 ? 0 : errno;
  if (const int e = stop_flusher(); e != 0) s = Status::FromErrno(path_, "cannot write", e);
  if (s.ok() && synced != 0) s = Status::FromErrno(path_, "cannot write", synced);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (s.ok() && closed != 0) s = Status::FromErrno(path_, "cannot write", errno);
  if (s.ok() && ::rename(temp_.c_str(), target_.c_str()) != 0)
    s = Status::FromErrno(path_, "cannot replace", errno);
  if (!s.ok()) {
    ::unlink(temp_.c_str());
    forget_temp(temp_slot_);
    temp_.clear();
    return s;
  }
  forget_temp(temp_slot_);  // after the rename: the name is gone either way
  temp_.clear();
  // Make the rename itself durable.
  const int dir = ::open(dir_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return s;
}

void AtomicWriter::abandon() {
  stop_flusher();
  flusher_failed_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  forget_temp(temp_slot_);
  temp_.clear();
}

void remove_temporaries_on_signal() {
  struct sigaction sa {};
  sa.sa_handler = remove_temporaries_and_end;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal the caller's parent ignores (nohup, a background job) stays ignored.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

void widen_pipe(int fd, int bytes) {
  struct stat st;
  // A failure (a limit on what pipes may hold) leaves the pipe as it is.
  if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) && ::fcntl(fd, F_GETPIPE_SZ) < bytes)
    (void)::fcntl(fd, F_SETPIPE_SZ, bytes);
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool is_regular_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace tamil::base
