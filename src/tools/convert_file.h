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
#include <deque>
#include <future>
#include <memory>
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
  std::uint64_t lines = 0;  // line feeds in `in`
};

template <class W>
void convert_piece(Piece& p, bool first, bool last) {
  Output out(&p.out);
  W writer(out);
  Input in(p.in);
  processtamil(in, writer, &p.misses, first, last);
  p.lines = static_cast<std::uint64_t>(std::count(p.in.begin(), p.in.end(), '\n'));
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
  // Up to `cores` pieces are converted at once while the next is read and
  // the oldest written.
  std::deque<std::pair<std::unique_ptr<Piece>, std::future<void>>> flight;
  // Pieces written are used again: their buffers keep their memory.
  std::vector<std::unique_ptr<Piece>> spare;
  std::uint64_t lines = 0;
  auto finish_oldest = [&] {
    auto& [piece, done] = flight.front();
    done.get();
    out.write_large(piece->out);
    if (misses != nullptr) misses->merge(piece->misses, lines);
    lines += piece->lines;
    piece->out.clear();
    piece->misses = Misses();
    spare.push_back(std::move(piece));
    flight.pop_front();
  };
  std::string carry;
  std::string error;
  bool first = true;
  bool at_end = false;
  while (!at_end) {
    std::unique_ptr<Piece> piece;
    if (spare.empty()) {
      piece = std::make_unique<Piece>();
    } else {
      piece = std::move(spare.back());
      spare.pop_back();
    }
    piece->in.swap(carry);
    carry.clear();
    while (!at_end) {
      const std::size_t have = piece->in.size();
      piece->in.resize(have + kPieceSize);
      const ssize_t n = ::read(fd, piece->in.data() + have, kPieceSize);
      piece->in.resize(have + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) error = std::strerror(errno);
        at_end = true;
        break;
      }
      // The bytes after the last cut go on to the next piece.
      if (const std::size_t cut = convert_internal::cut_point(piece->in, have); cut > 0) {
        carry.assign(piece->in, cut);
        piece->in.resize(cut);
        break;
      }
    }
    if (!error.empty()) break;
    Piece* p = piece.get();
    const bool is_first = first, is_last = at_end;
    first = false;
    flight.emplace_back(std::move(piece), std::async(std::launch::async, [p, is_first, is_last] {
                          convert_internal::convert_piece<W>(*p, is_first, is_last);
                        }));
    if (flight.size() >= cores) finish_oldest();
  }
  while (!flight.empty()) finish_oldest();
  return error;
}

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_CONVERT_FILE_H_
