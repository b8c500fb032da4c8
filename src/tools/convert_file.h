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
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/engine.h"
#include "tools/stream.h"

namespace tamil::tools {

// Files smaller than this are converted on one thread.
inline constexpr std::size_t kParallelFrom = 8u << 20;
inline constexpr std::size_t kPieceSize = 2u << 20;

namespace convert_internal {

// Where `bytes` may be cut: after the last line feed that a letter
// follows, looking no further back than `from`; 0 when there is none.
inline std::size_t cut_point(const std::string& bytes, std::size_t from) {
  for (std::size_t i = bytes.size(); i-- > std::max<std::size_t>(from, 1);) {
    if (bytes[i - 1] == '\n' &&
        kByteClass[static_cast<unsigned char>(bytes[i])] != ByteClass::kOther &&
        kByteClass[static_cast<unsigned char>(bytes[i])] != ByteClass::kBackslash)
      return i;
  }
  return 0;
}

struct Piece {
  std::string in;
  std::string out;
  Misses misses;
  std::uint64_t lines_before = 0;
};

template <class W>
void convert_piece(Piece& p, bool first, bool last) {
  Output out(&p.out);
  W writer(out);
  Input in(p.in);
  processtamil(in, writer, &p.misses, first, last);
}

}  // namespace convert_internal

// Converts everything `fd` holds to `out`. Returns "" or the reason a read
// failed.
template <class W>
std::string convert_file(int fd, Output& out, Misses* misses) {
  struct stat st;
  const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  if (cores < 2 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) < kParallelFrom) {
    Input in(fd);
    W writer(out);
    convert(in, writer, misses);
    return in.error();
  }
  using convert_internal::Piece;
  std::vector<Piece> pieces(cores);
  std::string carry;
  std::uint64_t lines = 0;
  bool first = true;
  bool at_end = false;
  std::string error;
  while (!at_end) {
    // Read a piece for each thread; the bytes after the last cut go on.
    std::size_t used = 0;
    for (; used < pieces.size() && !at_end; ++used) {
      Piece& p = pieces[used];
      p.in.swap(carry);
      carry.clear();
      p.out.clear();
      p.misses = Misses();
      while (!at_end) {
        const std::size_t have = p.in.size();
        p.in.resize(have + kPieceSize);
        ssize_t n = ::read(fd, p.in.data() + have, kPieceSize);
        if (n < 0 && errno == EINTR) {
          p.in.resize(have);
          continue;
        }
        p.in.resize(have + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n <= 0) {
          if (n < 0) error = std::strerror(errno);
          at_end = true;
          break;
        }
        if (const std::size_t cut = convert_internal::cut_point(p.in, have); cut > 0) {
          carry.assign(p.in, cut);
          p.in.resize(cut);
          break;
        }
      }
    }
    if (!error.empty()) return error;
    for (std::size_t i = 0; i < used; ++i) {
      pieces[i].lines_before = lines;
      lines += static_cast<std::uint64_t>(std::count(pieces[i].in.begin(), pieces[i].in.end(), '\n'));
    }
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < used; ++i) {
      const bool is_first = first && i == 0;
      const bool is_last = at_end && i + 1 == used;
      threads.emplace_back([&pieces, i, is_first, is_last] {
        convert_internal::convert_piece<W>(pieces[i], is_first, is_last);
      });
    }
    for (std::thread& t : threads) t.join();
    first = false;
    for (std::size_t i = 0; i < used; ++i) {
      out.write_large(pieces[i].out);
      if (misses != nullptr) misses->merge(pieces[i].misses, pieces[i].lines_before);
    }
  }
  return {};
}

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_CONVERT_FILE_H_
