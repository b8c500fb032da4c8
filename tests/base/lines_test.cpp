#include "base/lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/support.h"

namespace tamil::base {
namespace {

using CR = CarriageReturns;

struct Read {
  std::vector<std::string> lines;
  bool last_had_lf = false;
  Status status;
};

Read read_all(const std::string& bytes, LinePolicy policy = {}) {
  test::TempDir dir;
  const std::string path = dir.write("in", bytes);
  const int fd = ::open(path.c_str(), O_RDONLY);
  Read r;
  LineReader reader(fd, "in", policy);
  std::string_view line;
  while (reader.next(line)) {
    r.lines.emplace_back(line);
    EXPECT_EQ(reader.line_number(), r.lines.size());
    r.last_had_lf = reader.ended_with_lf();
  }
  r.status = reader.status();
  ::close(fd);
  return r;
}

struct Case {
  const char* name;
  std::string input;
  CR cr;
  std::vector<std::string> lines;
  bool last_had_lf;
};

TEST(LineReader, LineEndsAndCarriageReturns) {
  const Case kCases[] = {
      {"empty", "", CR::kDropBeforeLf, {}, false},
      {"one empty line", "\n", CR::kDropBeforeLf, {""}, true},
      {"unterminated last", "a\nb", CR::kDropBeforeLf, {"a", "b"}, false},
      {"crlf", "a\r\nb\r\n", CR::kDropBeforeLf, {"a", "b"}, true},
      {"final cr", "a\r", CR::kDropBeforeLf, {"a"}, false},
      {"inner cr kept", "a\rb\r\n", CR::kDropBeforeLf, {"a\rb"}, true},
      {"drop all", "a\rb\r\r\n\r", CR::kDropAll, {"ab", ""}, false},
      {"drop all, crlf", "a\r\nb\rc\r\n\r\n", CR::kDropAll, {"a", "bc", ""}, true},
      {"keep", "a\r\nb\r", CR::kKeep, {"a\r", "b\r"}, false},
      {"bom skipped", "\xEF\xBB\xBFkaN\n", CR::kDropBeforeLf, {"kaN"}, true},
      {"bom only at start", "a\n\xEF\xBB\xBF\n", CR::kDropBeforeLf, {"a", "\xEF\xBB\xBF"}, true},
      {"nul bytes without parity", std::string("a\0\0b\n", 5), CR::kDropBeforeLf,
       {std::string("a\0\0b", 4)}, true},
  };
  for (const Case& c : kCases) {
    Read r = read_all(c.input, {.carriage_returns = c.cr});
    EXPECT_TRUE(r.status.ok()) << c.name << ": " << r.status.message();
    EXPECT_EQ(r.lines, c.lines) << c.name;
    EXPECT_EQ(r.last_had_lf, c.last_had_lf) << c.name;
  }
}

TEST(LineReader, KeepsTheBomWhenAsked) {
  Read r = read_all("\xEF\xBB\xBFx", {.skip_utf8_bom = false});
  EXPECT_EQ(r.lines, std::vector<std::string>{"\xEF\xBB\xBFx"});
}

TEST(LineReader, LinesLongerThanTheBuffer) {
  const std::string big(200000, 'x');
  Read r = read_all("a\n" + big + "\r\n" + big);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[1], big);
  EXPECT_EQ(r.lines[2], big);
  // Many short lines that cross buffer boundaries.
  std::string many;
  for (int i = 0; i < 30000; ++i) many += std::to_string(i) + "\r\n";
  r = read_all(many);
  ASSERT_EQ(r.lines.size(), 30000u);
  EXPECT_EQ(r.lines[12345], "12345");
}

// Lines read in parts, joined again, are the lines next() gives, under
// every policy; CRs that fall at the end of a part are treated as in one.
TEST(LineReader, PartsJoinToTheLines) {
  std::string cr_at_edge(65535, 'x');  // the CR is the buffer's last byte
  std::string scattered;
  for (int i = 0; i < 300000; ++i) scattered += (i % 7919 == 0) ? '\r' : 'y';
  const std::string kInputs[] = {
      "",
      "a\r\nb\r",
      "a\rb\r\r\n\r",
      "\xEF\xBB\xBFkaN\n\n",
      cr_at_edge + "\r\nz\n",
      "q\n" + cr_at_edge + "\r",
      scattered + "\r\n" + scattered,
  };
  for (CR cr : {CR::kDropBeforeLf, CR::kDropAll, CR::kKeep}) {
    for (const std::string& input : kInputs) {
      const LinePolicy policy{.carriage_returns = cr};
      test::TempDir dir;
      const int fd = ::open(dir.write("in", input).c_str(), O_RDONLY);
      LineReader reader(fd, "in", policy);
      std::vector<std::string> lines;
      std::string_view part;
      bool new_line = true;
      while (reader.next_part(part)) {
        if (new_line) lines.emplace_back();
        lines.back().append(part);
        EXPECT_LE(part.size(), 65536u);
        EXPECT_EQ(reader.line_number(), lines.size());
        new_line = reader.part_ends_line();
      }
      EXPECT_TRUE(new_line);
      EXPECT_TRUE(reader.status().ok());
      ::close(fd);
      EXPECT_EQ(lines, read_all(input, policy).lines)
          << "policy " << static_cast<int>(cr) << ", input of " << input.size() << " bytes";
    }
  }
}

// Blocks of lines, split at their LFs (a line too long for the buffer
// taken in parts), are the lines next() gives, under every policy: blocks
// in the reader's buffer (want 0 here) or read into the caller's, of sizes
// that cut the input everywhere.
TEST(LineReader, BlocksSplitToTheLines) {
  std::string many;  // short lines across buffer boundaries, some CR LF
  for (int i = 0; i < 30000; ++i) many += std::to_string(i) + (i % 3 ? "\n" : "\r\n");
  const std::string cr_at_edge(65535, 'x');
  const std::string kInputs[] = {
      "",
      "\n",
      "a\r\nb\r",
      "a\rb\r\r\n\r",
      "\r",
      "\xEF\xBB\xBFkaN\n\n",
      "q\n" + cr_at_edge + "\r\nz\rw\n\r",
      "a\n" + std::string(200000, 'x') + "\r\nb\r\n",
      std::string(65536, 'y') + "\n" + std::string(65535, 'z') + "\n" + std::string(65537, 'w'),
      std::string(70000, '\n'),  // empty lines, more than a count by bytes holds
      many,
  };
  for (const std::size_t want : {0, 1, 100, 32768, 65536, 1 << 20}) {
    for (CR cr : {CR::kDropBeforeLf, CR::kDropAll, CR::kKeep}) {
      for (const std::string& input : kInputs) {
        const LinePolicy policy{.carriage_returns = cr};
        test::TempDir dir;
        const int fd = ::open(dir.write("in", input).c_str(), O_RDONLY);
        LineReader reader(fd, "in", policy);
        std::vector<std::string> lines;
        std::string room(LineReader::kBlockRoom, '\0');
        std::string_view block, part;
        for (;;) {
          if (want == 0) {
            if (!reader.next_lines(block)) break;
          } else {
            std::size_t size = 0;
            if (!reader.read_lines(room.data(), size, want)) break;
            block = std::string_view(room).substr(0, size);
            EXPECT_TRUE(block.empty() || block.ends_with('\n'));
            // No more than asked for (and the LF a last line is given),
            // unless no line ends within that.
            if (cr == CR::kKeep && block.size() > want + 1) {
              EXPECT_EQ(block.substr(0, want).find('\n'), std::string_view::npos)
                  << "a block of " << block.size() << " bytes for " << want;
            }
          }
          if (block.empty()) {  // a line longer than the buffer
            ASSERT_TRUE(reader.next_part(part));
            lines.emplace_back(part);
            while (!reader.part_ends_line() && reader.next_part(part)) lines.back().append(part);
          }
          while (!block.empty()) {
            const std::size_t lf = block.find('\n');
            lines.emplace_back(block.substr(0, lf));
            block.remove_prefix(lf == std::string_view::npos ? block.size() : lf + 1);
          }
          EXPECT_EQ(reader.line_number(), lines.size());
        }
        EXPECT_TRUE(reader.status().ok());
        ::close(fd);
        const Read r = read_all(input, policy);
        EXPECT_EQ(lines, r.lines) << "want " << want << ", policy " << static_cast<int>(cr)
                                  << ", input of " << input.size() << " bytes";
        EXPECT_EQ(reader.ended_with_lf(), r.last_had_lf);
      }
    }
  }
}

// From a pipe that gives a few bytes at a time, blocks read into the
// caller's room still hold whole lines only, each line once.
TEST(LineReader, BlocksFromAPipeHoldWholeLines) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string input;
  for (int i = 0; i < 3000; ++i) input += std::string(i % 17, 'a' + i % 26) + "\n";
  input += "end";
  std::thread writer([&] {
    for (std::size_t at = 0; at < input.size(); at += 7) {
      const std::size_t n = std::min<std::size_t>(7, input.size() - at);
      if (::write(fds[1], input.data() + at, n) != static_cast<ssize_t>(n)) break;
    }
    ::close(fds[1]);
  });
  LineReader reader(fds[0], "pipe");
  std::string got, room(LineReader::kBlockRoom, '\0');
  std::size_t size = 0;
  while (reader.read_lines(room.data(), size, 4096)) {
    EXPECT_TRUE(size > 0 && room[size - 1] == '\n');
    got.append(room, 0, size);
  }
  writer.join();
  ::close(fds[0]);
  EXPECT_TRUE(reader.status().ok());
  EXPECT_EQ(got, input + "\n");
  EXPECT_EQ(reader.line_number(), 3001u);
  EXPECT_FALSE(reader.ended_with_lf());
}

TEST(LineReader, RefusesUtf16) {
  const std::string kUtf16[] = {
      "\xFF\xFEk\0a\0",                       // little-endian mark
      "\xFE\xFF\0k\0a",                       // big-endian mark
      std::string("k\0a\0N\0\n\0", 8),        // ASCII in UTF-16LE, no mark
      std::string("\0k\0a", 4),               // UTF-16BE, no mark
      std::string("\x95\x0B\x0A\x00", 4),     // Tamil letter and LF, UTF-16LE
  };
  for (const std::string& input : kUtf16) {
    Read r = read_all(input);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.status.kind(), Status::Kind::kEncoding);
    EXPECT_EQ(r.status.message(),
              "in: cannot read: the text is UTF-16, not UTF-8; convert it with: "
              "iconv -f UTF-16 -t UTF-8 in > in.utf8");
  }
  // 8-bit text holding a NUL byte is read as it is.
  const std::string k8bit[] = {
      std::string("\t\0 \nkaa\n", 8),
      std::string("ka\0ka\n", 6),
      std::string("\xA4\xA5m\r\xB8\x03\x33\x80\0\xC6", 10),
  };
  for (const std::string& input : k8bit) {
    Read r = read_all(input);
    EXPECT_TRUE(r.status.ok()) << r.status.message();
    EXPECT_FALSE(r.lines.empty());
  }
  Read r = read_all("\xFF\xFEx", {.refuse_utf16 = false});
  EXPECT_TRUE(r.status.ok());
  EXPECT_EQ(r.lines, std::vector<std::string>{"\xFF\xFEx"});
}

TEST(LineReader, ReadErrorIsNotTheEnd) {
  test::TempDir dir;
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd, "folder");
  std::string_view line;
  EXPECT_FALSE(reader.next(line));
  EXPECT_EQ(reader.status().message(), "folder: cannot read: Is a directory");
  ::close(fd);
}

TEST(LineReader, ErrorAfterLinesCarriesTheLineNumber) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "one\ntwo\n", 8), 8);
  ::close(fds[1]);
  LineReader reader(fds[0], "pipe");
  std::string_view line;
  ASSERT_TRUE(reader.next(line));
  ASSERT_TRUE(reader.next(line));
  ::close(fds[0]);  // the next read fails with EBADF
  EXPECT_FALSE(reader.next(line));
  EXPECT_EQ(reader.status().message(), "pipe:3: cannot read: Bad file descriptor");
}

}  // namespace
}  // namespace tamil::base
