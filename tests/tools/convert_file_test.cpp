// A large file converted in pieces on several threads gives exactly what
// one run over it gives, with every writer, and the same letters reported.
#include "tools/convert_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "tools/scriptify_writer.h"
#include "tools/typeset_writer.h"
#include "tools/unicode_writer.h"

namespace tamil::tools {
namespace {

// Lines that begin and end with letters, non-letters, TeX commands and
// letters without forms, so that pieces end inside runs of every kind.
std::string big_text() {
  const std::string_view pieces[] = {"ndaan ", "kaa", "\n", "12, ", "\\par\n", "\\bf{", "}",
                                     "ba ", "nduu", " \n", "\n\n", "ksha", "sri ", "zh",
                                     "\xE0\xAE\x95", "\nQ", "F", std::string_view("\0", 1),
                                     "koi", "Ti ", ".\n", "q", "z", "\r\n"};
  std::mt19937 rng(11);
  std::string text;
  while (text.size() < kParallelFrom + 3 * kPieceSize + 12345)
    text += pieces[rng() % std::size(pieces)];
  return text;
}

// `text` converted at once by writer W into `out`, its misses in `misses`.
template <class W>
void convert_at_once(const std::string& text, std::string& out, Misses& misses) {
  Output output(&out);
  W w(output);
  Input in(text);
  convert(in, w, &misses);
}

// `text` converted at once and, from a file whose first `skipped` bytes
// have been read already, in pieces: the same output and misses.
template <class W>
void expect_same(const std::string& text, std::uint64_t least_misses = 0,
                 std::size_t skipped = 0) {
  std::string whole;
  Misses whole_misses;
  convert_at_once<W>(text, whole, whole_misses);
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const std::string before(skipped, 'k');
  ASSERT_EQ(std::fwrite(before.data(), 1, skipped, f), skipped);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
  std::fflush(f);
  ::lseek(fileno(f), static_cast<off_t>(skipped), SEEK_SET);
  std::string pieces;
  Misses piece_misses;
  {
    Output out(&pieces);
    EXPECT_EQ(convert_file<W>(fileno(f), out, &piece_misses), "");
  }
  EXPECT_EQ(::lseek(fileno(f), 0, SEEK_CUR), static_cast<off_t>(skipped + text.size()));
  std::fclose(f);
  ASSERT_EQ(pieces.size(), whole.size());
  EXPECT_TRUE(pieces == whole);
  EXPECT_EQ(piece_misses.summary(), whole_misses.summary());
  EXPECT_GE(whole_misses.count(), least_misses);
}

// `text` converted at once and, from a pipe that a thread writes it into
// in pieces of random sizes, by convert_stream (the first `head` bytes
// handed over as already read): the same output and misses.
template <class W>
void expect_same_from_pipe(const std::string& text, std::uint64_t least_misses = 0,
                           std::size_t head = 0) {
  std::string whole;
  Misses whole_misses;
  convert_at_once<W>(text, whole, whole_misses);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::thread feeder([&text, head, fd = fds[1]] {
    std::mt19937 rng(5);
    for (std::size_t at = head; at < text.size();) {
      const std::size_t n = std::min<std::size_t>(text.size() - at, 1 + rng() % 200000);
      const ssize_t got = ::write(fd, text.data() + at, n);
      if (got <= 0) break;
      at += static_cast<std::size_t>(got);
    }
    ::close(fd);
  });
  std::string pieces;
  Misses piece_misses;
  {
    Output out(&pieces);
    EXPECT_EQ(convert_stream<W>(fds[0], out, &piece_misses, std::string_view(text).substr(0, head)),
              "");
  }
  feeder.join();
  ::close(fds[0]);
  ASSERT_EQ(pieces.size(), whole.size());
  EXPECT_TRUE(pieces == whole);
  EXPECT_EQ(piece_misses.summary(), whole_misses.summary());
  EXPECT_GE(whole_misses.count(), least_misses);
}

template <class... W>
void expect_same_with(const std::string& text, std::uint64_t least_misses = 0,
                      std::size_t skipped = 0) {
  (expect_same<W>(text, least_misses, skipped), ...);
}

TEST(ConvertFile, PiecesOnThreadsGiveOneRunsOutput) {
  expect_same_with<ScriptifyWriter, TypesetWriter, UnicodeWriter>(big_text(), 1000);
}

// Letters without forms only far into the file: their lines and columns
// count every line of the pieces before them.
TEST(ConvertFile, LateMissesKeepTheirPlaces) {
  std::string text;
  while (text.size() < 3 * kPieceSize) text += "kamalaa ndaan\n";
  text += "12 ba kaa\n  fa\n";
  while (text.size() < kParallelFrom + 100) text += "paaTal \\par\n";
  text += "ba";  // the last bytes, with no line feed after them
  expect_same_with<ScriptifyWriter, UnicodeWriter>(text, 3);
  // The same from a descriptor that does not stand at the start of its
  // file (standard input read from before).
  expect_same_with<TypesetWriter>(text, 3, 12345);
}

// Places where a piece may end lie further apart than several pieces: the
// blocks between them convert nothing and the one before takes it all.
TEST(ConvertFile, CutsFarApart) {
  std::string text;
  auto fill_to = [&text](std::size_t size) {
    while (text.size() < size) text += "12, ba\n";
  };
  fill_to(3 * kPieceSize + 17);
  text += "kamalaa\n";
  fill_to(kParallelFrom + 100);
  text += "ndaan";
  expect_same_with<ScriptifyWriter, TypesetWriter>(text);
  // No such place at all: the first piece is the whole file.
  text.clear();
  fill_to(kParallelFrom + 100);
  expect_same_with<TypesetWriter>(text);
}

// Lines that mostly begin with non-letters: a piece may end only before
// the rare line that begins with a letter (elsewhere the LaTeX writer's
// non-letter run goes on over the line feed).
TEST(ConvertFile, PiecesEndOnlyBeforeALetter) {
  std::string text;
  for (int line = 0; text.size() < kParallelFrom + 3 * kPieceSize; ++line)
    text += line % 5000 == 0 ? "kamalaa 12\n" : "12, ba\n";
  expect_same<TypesetWriter>(text);
}

TEST(ConvertStream, PiecesOnThreadsGiveOneRunsOutput) {
  const std::string text = big_text();
  expect_same_from_pipe<ScriptifyWriter>(text, 1000);
  expect_same_from_pipe<TypesetWriter>(text, 1000, 100);
  expect_same_from_pipe<UnicodeWriter>(text, 1000, 70000);
}

// A stream within its first piece, one just past it, and an empty one.
TEST(ConvertStream, ShortStreams) {
  const std::string text = big_text();
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, kPieceSize / 8, kPieceSize / 4 + 3000})
    expect_same_from_pipe<TypesetWriter>(text.substr(0, size), 0, size / 2);
}

// No place to end a piece for longer than a stream's piece is held: the
// rest of the stream is converted as it is read, its misses counted on
// from the pieces before.
TEST(ConvertStream, NoEndForLongerThanAPieceIsHeld) {
  std::string text;
  while (text.size() < 2 * kPieceSize) text += "kamalaa ndaan\n";
  while (text.size() < kLongestStreamPiece + 3 * kPieceSize) text += "12, paa\n";
  text += "kaa ba\n  fa\nndaan";  // the only letters without forms
  expect_same_from_pipe<TypesetWriter>(text, 2);
  // From the very first piece on.
  expect_same_from_pipe<UnicodeWriter>(text.substr(2 * kPieceSize), 2);
}

}  // namespace
}  // namespace tamil::tools
