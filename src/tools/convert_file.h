// Converting a whole file descriptor with one writer. A large regular file
// is cut into pieces that are converted on several threads and written in
// order; the result is byte for byte that of one run over the file.
//
// A piece ends after a line feed that a letter follows. No step of the
// engine reads past a line feed (a consonant or vowel stops before it, a
// TeX command ends with it), and the LaTeX writer, which alone keeps state
// (whether a non-letter run is open), closes an open run at the end of a
// piece just as it closes it before the letter when the file is converted
// at once. Only the first piece starts the writer and only the last ends it.
#ifndef TAMIL_TOOLS_CONVERT_FILE_H_
#define TAMIL_TOOLS_CONVERT_FILE_H_

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/cores.h"
#include "base/files.h"
#include "tools/engine.h"
#include "tools/stream.h"

namespace tamil::tools {

// Files smaller than this are converted on one thread.
inline constexpr std::size_t kParallelFrom = 8u << 20;
// Pieces are small so that the memory in flight (every piece held, with
// its output) stays small: touching fresh memory costs more than the
// per-piece work.
inline constexpr std::size_t kPieceSize = 1u << 20;
// How much more is read at a time while looking for the end of a piece.
inline constexpr std::size_t kLookFurther = 64u << 10;
// A piece of a stream that grows to this size without an end of its own
// is not held whole: from it on the stream is converted as it is read, on
// one thread.
inline constexpr std::size_t kLongestStreamPiece = 16u << 20;

// A pipe read as a stream is asked for this much room: the most a program
// without privileges may ask for by default.
inline constexpr int kPipeRoom = 1 << 20;

namespace convert_internal {

// True when a piece may begin with byte `c` after a line feed.
inline bool begins_piece(char c) {
  const ByteClass k = kByteClass[static_cast<unsigned char>(c)];
  return k != ByteClass::kOther && k != ByteClass::kBackslash;
}

// Bytes of a file from an offset on, read with pread as they are asked
// for (into memory that is not cleared first).
class FileBytes {
 public:
  void reset(int fd, std::uint64_t offset) {
    fd_ = fd;
    offset_ = offset;
    size_ = 0;
    at_end_ = false;
  }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool at_end() const { return at_end_; }
  const std::string& error() const { return error_; }
  void clear_error() { error_.clear(); }

  // Reads up to `n` more bytes; false at the end of the file or on an error.
  bool read_more(std::size_t n) {
    if (at_end_) return false;
    if (capacity_ - size_ < n) {
      // Doubled each time: a cut far away costs little copying.
      const std::size_t capacity = std::max(capacity_ * 2, size_ + n);
      std::unique_ptr<char[]> bigger(new char[capacity]);
      if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_);
      bytes_ = std::move(bigger);
      capacity_ = capacity;
    }
    for (;;) {
      const ssize_t got =
          ::pread(fd_, bytes_.get() + size_, n, static_cast<off_t>(offset_ + size_));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got < 0) error_ = std::strerror(errno);
        at_end_ = true;
        return false;
      }
      size_ += static_cast<std::size_t>(got);
      return true;
    }
  }

  // The first place at or after `from` (at least 1) where a piece may
  // begin: after a line feed, before a letter. Reads on as far as needed,
  // but not past `limit`: a result past it only says there is none up to
  // it. size() when the file ends first.
  std::size_t cut_from(std::size_t from, std::size_t limit = SIZE_MAX) {
    from = std::max<std::size_t>(from, 1);
    for (;;) {
      while (from < size_) {
        const void* nl = std::memchr(bytes_.get() + from - 1, '\n', size_ - from);
        if (nl == nullptr) break;
        const std::size_t after = static_cast<std::size_t>(static_cast<const char*>(nl) -
                                                           bytes_.get()) + 1;
        if (begins_piece(bytes_[after])) return after;
        from = after + 1;
      }
      from = std::max(from, size_);
      if (size_ > limit || !read_more(kLookFurther)) return size_;
    }
  }

 private:
  int fd_ = -1;
  std::uint64_t offset_ = 0;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool at_end_ = false;
  std::string error_;
};

// Where block k of a file begins. The first blocks are a quarter piece
// each, so that the first output is ready (and writing begins) soon.
constexpr std::uint64_t block_start(std::size_t k) {
  constexpr std::size_t kSmall = 4;
  return k <= kSmall ? std::uint64_t{k} * (kPieceSize / kSmall)
                     : std::uint64_t{k - kSmall + 1} * kPieceSize;
}

// One piece being converted: block k of the file, from its first cut to
// the first cut of block k + 1 (every byte to the end of the file for the
// last block); empty when no cut lies between.
struct Piece {
  ByteBuffer out;
  Misses misses;
  std::uint64_t lines = 0;  // line feeds converted
  std::string error;        // why reading failed
  bool ready = false;
};

// Bytes held in memory, in room kept from one use to the next.
struct Bytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::size_t capacity = 0;
};

// Finds where block `block` begins and ends in `bytes` (reading only near
// those places), then converts the piece between, reading it a little at
// a time so that what is read is converted while the core still has it.
template <class W>
void convert_piece(int fd, std::uint64_t origin, std::size_t block, bool last_block,
                   FileBytes& bytes, Piece& p) {
  const std::uint64_t base = block_start(block);
  const std::uint64_t next = block_start(block + 1);
  // From the byte before the block, to see whether a line feed ends there.
  const std::uint64_t from = block == 0 ? 0 : base - 1;
  const auto next_at = static_cast<std::size_t>(next - from);
  auto failed = [&] {
    p.error = bytes.error();
    bytes.clear_error();
    return !p.error.empty();
  };
  std::size_t begin = 0;
  if (block != 0) {
    // A block without a cut of its own converts nothing (the piece before
    // runs on over it), and needs no more than its own bytes read to know.
    bytes.reset(fd, origin + from);
    begin = bytes.cut_from(1, last_block ? SIZE_MAX : next_at);
    if (failed() || (begin >= bytes.size() && bytes.at_end())) return;
    if (!last_block && begin >= next_at) return;
  }
  // The piece that reaches the end of the file is the last one that is
  // not empty: it is read to the end.
  bool ends = last_block;
  std::uint64_t length = UINT64_MAX;
  if (!last_block) {
    bytes.reset(fd, origin + next - 1);
    const std::size_t cut = bytes.cut_from(1);
    if (failed()) return;
    ends = cut >= bytes.size() && bytes.at_end();
    if (!ends) length = next - 1 + cut - (from + begin);
  }
  Input in(fd, origin + from + begin, length);
  if (in.peek(0) == Input::kEnd) {
    p.error = in.error();
    return;
  }
  // Room for what the writers make of a piece (up to about 2.4 times its
  // size), so that the output does not move while it grows.
  p.out.reserve(3 * (length == UINT64_MAX ? kPieceSize : static_cast<std::size_t>(length)));
  Output out(&p.out);  // the writer writes straight into the piece's memory
  W writer(out);
  processtamil(in, writer, &p.misses, block == 0, ends);
  out.flush();
  p.error = in.error();
  p.lines = in.place().line - 1;
}


// A stream (a pipe, a terminal) read in order and handed out in pieces of
// about the size of block k (see block_start), each ending where a piece
// may begin or with the stream. Reads straight into the piece's memory;
// what is read past the end of a piece begins the next one.
class StreamPieces {
 public:
  // `head`: bytes already read from `fd`, which come first.
  StreamPieces(int fd, std::string_view head) : fd_(fd) { append(carry_, head); }

  enum class Next { kNone, kPiece, kLast, kLong };
  // Fills `bytes` (replaced) with piece `k`: kPiece, or kLast when the
  // stream ends with it; kNone when nothing is left. kLong for a piece that
  // reached kLongestStreamPiece without an end: its bytes are kept as the
  // head of rest(). A read that fails ends the stream after what was read
  // before it: error() says why.
  Next next(std::size_t k, Bytes& bytes) {
    bytes.size = 0;
    append(bytes, {carry_.data.get(), carry_.size});
    carry_.size = 0;
    const std::size_t want = static_cast<std::size_t>(block_start(k + 1) - block_start(k));
    std::size_t from = 1;  // where the search for a cut goes on
    for (;;) {
      if (bytes.size > want) {
        from = std::max(from, want);
        while (from < bytes.size) {
          const void* nl = std::memchr(bytes.data.get() + from - 1, '\n', bytes.size - from);
          if (nl == nullptr) break;
          const std::size_t after =
              static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data.get()) + 1;
          if (begins_piece(bytes.data[after])) {
            append(carry_, {bytes.data.get() + after, bytes.size - after});
            bytes.size = after;
            return Next::kPiece;
          }
          from = after + 1;
        }
        from = std::max(from, bytes.size);
      }
      if (bytes.size >= kLongestStreamPiece) {
        std::swap(carry_, bytes);
        return Next::kLong;
      }
      if (at_end_ || !read_into(bytes, std::max(want + 1, bytes.size + kLookFurther)))
        return bytes.size > 0 ? Next::kLast : Next::kNone;
    }
  }

  // The bytes read past the last piece handed out; after kLong, those of
  // that piece. The rest of the stream follows them.
  std::string_view rest_head() const { return {carry_.data.get(), carry_.size}; }
  int fd() const { return fd_; }

  const std::string& error() const { return error_; }

 private:
  static void reserve(Bytes& b, std::size_t n) {
    if (n <= b.capacity) return;
    const std::size_t capacity = std::max(b.capacity * 2, n);
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (b.size > 0) std::memcpy(bigger.get(), b.data.get(), b.size);
    b.data = std::move(bigger);
    b.capacity = capacity;
  }
  static void append(Bytes& b, std::string_view s) {
    reserve(b, b.size + s.size());
    if (!s.empty()) std::memcpy(b.data.get() + b.size, s.data(), s.size());
    b.size += s.size();
  }

  // Reads until `b` holds `upto` bytes or the stream ends; false when
  // nothing more came.
  bool read_into(Bytes& b, std::size_t upto) {
    reserve(b, upto);
    const std::size_t had = b.size;
    while (b.size < upto) {
      const ssize_t got = ::read(fd_, b.data.get() + b.size, upto - b.size);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got < 0) error_ = std::strerror(errno);
        at_end_ = true;
        break;
      }
      b.size += static_cast<std::size_t>(got);
    }
    return b.size > had;
  }

  int fd_;
  Bytes carry_;
  bool at_end_ = false;
  std::string error_;
};

// Converts piece `k` of a text held in memory.
template <class W>
void convert_bytes(std::string_view bytes, std::size_t k, bool last, Piece& p) {
  Input in(bytes);
  p.out.reserve(3 * bytes.size());
  Output out(&p.out);
  W writer(out);
  processtamil(in, writer, &p.misses, k == 0, last);
  out.flush();
  p.lines = in.place().line - 1;
}

// Converts pieces 0, 1, ... on `threads` threads (this one among them)
// and writes them to `out` in order. `convert(k, state, piece)` converts
// piece k (state: a `State` of the calling thread's own) and returns false
// when there is no piece k: the input ended before it. `blocks` bounds the
// count of pieces when it is known. Whichever thread finishes the piece
// next in order writes it (and those after it that are done), so that
// converting and writing go on at once; at most two pieces more than there
// are threads are held at a time. Returns "" or the first piece's error;
// `lines` is set to the count of line feeds in the pieces written.
template <class State, class Convert>
std::string convert_in_order(unsigned threads, std::size_t blocks, Output& out, Misses* misses,
                             std::uint64_t& lines, Convert convert) {
  std::vector<Piece> pieces(threads + 2);
  std::mutex lock;
  std::condition_variable moved;
  std::size_t next_block = 0;  // the next block to convert
  std::size_t next_out = 0;    // the next block to write
  bool writing = false;        // a thread is writing pieces
  bool stop = false;           // a read or a write failed
  lines = 0;                   // line feeds of the pieces written
  std::string error;

  auto work = [&] {
    State state;
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      moved.wait(hold, [&] {
        return stop || next_block >= blocks || next_block < next_out + pieces.size();
      });
      if (stop || next_block >= blocks) return;
      const std::size_t k = next_block++;
      Piece& p = pieces[k % pieces.size()];
      hold.unlock();
      const bool exists = convert(k, state, p);
      hold.lock();
      if (!exists) {
        blocks = std::min(blocks, k);
        moved.notify_all();
        continue;
      }
      p.ready = true;
      if (writing || k != next_out) continue;  // the thread writing takes it in turn
      writing = true;
      while (!stop && next_out < blocks && pieces[next_out % pieces.size()].ready) {
        Piece& w = pieces[next_out % pieces.size()];
        hold.unlock();
        bool failed = !w.error.empty();
        if (failed) {
          error = w.error;
        } else {
          out.write_large(w.out.view());
          if (misses != nullptr) misses->merge(w.misses, lines);
          lines += w.lines;
          failed = !out.error().empty();
        }
        w.out.clear();
        w.misses = Misses();
        w.lines = 0;
        hold.lock();
        w.ready = false;
        ++next_out;
        stop = stop || failed;
        moved.notify_all();
      }
      writing = false;
    }
  };

  std::vector<std::thread> others;
  for (unsigned i = 1; i < threads; ++i) {
    try {
      others.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads: this one works too
    }
  }
  work();
  for (std::thread& t : others) t.join();
  return error;
}

// The threads the converters use: one per core they may run on, up to 8.
inline unsigned converter_threads() {
  return std::max(1u, std::min(8u, base::available_cores()));
}

}  // namespace convert_internal

// Converts what a stream `fd` (not a regular file) holds to `out`, `head`
// being bytes already read from it. Returns "" or the reason a read
// failed; the bytes read before it are converted all the same, as one run
// over the stream would. One thread reads the stream in pieces that the
// others convert (see convert_in_order); a stream that ends within its
// first piece is converted on this thread.
template <class W>
std::string convert_stream(int fd, Output& out, Misses* misses, std::string_view head = {}) {
  using convert_internal::Bytes;
  using Next = convert_internal::StreamPieces::Next;
  base::widen_pipe(fd, kPipeRoom);
  convert_internal::StreamPieces stream(fd, head);
  // The rest of the stream from piece k on, converted as it is read.
  auto convert_rest = [&](std::size_t k, std::string_view bytes, bool read_on,
                          std::uint64_t lines_before) {
    Input in(read_on ? stream.fd() : -1, bytes);
    W writer(out);
    Misses here;
    processtamil(in, writer, &here, k == 0, true);
    if (misses != nullptr) misses->merge(here, lines_before);
    return in.error().empty() ? stream.error() : in.error();
  };
  Bytes first;
  const Next got = stream.next(0, first);
  if (got == Next::kNone) return stream.error();
  if (got == Next::kLast) return convert_rest(0, {first.data.get(), first.size}, false, 0);
  if (got == Next::kLong) return convert_rest(0, stream.rest_head(), true, 0);
  // One thread reads the stream, into a ring of pieces, while the others
  // convert them: reading without pause keeps the writer of the stream
  // from waiting on a full pipe.
  const unsigned threads = convert_internal::converter_threads();
  struct Read {
    Bytes bytes;
    Next kind = Next::kNone;
    bool held = false;  // read, and not yet converted
  };
  std::vector<Read> ring(threads + 3);
  std::mutex lock;
  std::condition_variable moved;
  std::size_t read = 1;       // pieces read (piece 0 is `first`)
  bool read_all = false;      // the stream has ended, or the reading stopped
  bool stop_reading = false;  // the conversion has ended
  std::size_t long_piece = 0;  // the piece that came out kLong, if any
  std::swap(ring[0].bytes, first);
  ring[0].kind = Next::kPiece;
  ring[0].held = true;
  auto read_stream = [&] {
    for (std::size_t k = 1;; ++k) {
      Read& r = ring[k % ring.size()];
      {
        std::unique_lock<std::mutex> hold(lock);
        moved.wait(hold, [&] { return !r.held || stop_reading; });
        if (stop_reading) break;
      }
      const Next n = stream.next(k, r.bytes);  // a free slot: no other thread looks at it
      std::lock_guard<std::mutex> hold(lock);
      r.kind = n;
      r.held = n == Next::kPiece || n == Next::kLast;
      if (n == Next::kLong) long_piece = k;
      read = k + 1;
      moved.notify_all();
      if (n != Next::kPiece) break;
    }
    std::lock_guard<std::mutex> hold(lock);
    read_all = true;
    moved.notify_all();
  };
  std::thread reader;
  try {
    reader = std::thread(read_stream);
  } catch (const std::system_error&) {
    // No thread to read with: the rest converted as it is read.
    std::string head_bytes(ring[0].bytes.data.get(), ring[0].bytes.size);
    head_bytes.append(stream.rest_head());
    return convert_rest(0, head_bytes, true, 0);
  }
  std::uint64_t lines = 0;
  std::string error = convert_internal::convert_in_order<char>(
      threads, SIZE_MAX, out, misses, lines, [&](std::size_t k, char&, convert_internal::Piece& p) {
        Read& r = ring[k % ring.size()];
        {
          std::unique_lock<std::mutex> hold(lock);
          moved.wait(hold, [&] { return read > k || read_all; });
          if (k >= read || !r.held) return false;
        }
        convert_internal::convert_bytes<W>({r.bytes.data.get(), r.bytes.size}, k,
                                           r.kind == Next::kLast, p);
        std::lock_guard<std::mutex> hold(lock);
        r.held = false;
        moved.notify_all();
        return true;
      });
  {
    std::lock_guard<std::mutex> hold(lock);
    stop_reading = true;
    moved.notify_all();
  }
  reader.join();
  if (error.empty() && long_piece != 0)
    return convert_rest(long_piece, stream.rest_head(), true, lines);
  return error.empty() ? stream.error() : error;
}

// Converts everything `fd` holds from where it stands to `out`. Returns ""
// or the reason a read failed.
//
// A large regular file is read in blocks by several threads, each reading
// and converting its own piece (a little at a time: see convert_piece), and
// written in order (see convert_in_order). A stream is converted by
// convert_stream.
template <class W>
std::string convert_file(int fd, Output& out, Misses* misses) {
  struct stat st;
  const unsigned cores = convert_internal::converter_threads();
  if (cores >= 2 && ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode))
    return convert_stream<W>(fd, out, misses);
  // The file is read from where its descriptor stands (standard input may
  // have been read from before).
  off_t origin = -1;
  if (cores < 2 || ::fstat(fd, &st) != 0 || (origin = ::lseek(fd, 0, SEEK_CUR)) < 0 ||
      st.st_size - origin < 0 || static_cast<std::uint64_t>(st.st_size - origin) < kParallelFrom) {
    Input in(fd);
    W writer(out);
    convert(in, writer, misses);
    return in.error();
  }
  const auto size = static_cast<std::uint64_t>(st.st_size - origin);
  std::size_t blocks = 1;
  while (convert_internal::block_start(blocks) < size) ++blocks;
  std::uint64_t lines = 0;
  std::string error = convert_internal::convert_in_order<convert_internal::FileBytes>(
      cores, blocks, out, misses, lines,
      [&](std::size_t k, convert_internal::FileBytes& bytes, convert_internal::Piece& p) {
        convert_internal::convert_piece<W>(fd, static_cast<std::uint64_t>(origin), k,
                                           k + 1 == blocks, bytes, p);
        return true;
      });
  // As a reader would, leave the descriptor at the end of what was read.
  if (error.empty()) ::lseek(fd, 0, SEEK_END);
  return error;
}

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_CONVERT_FILE_H_
