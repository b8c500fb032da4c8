// The converters' buffered streams.
#include "tools/stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tools/engine.h"
#include "tools/unicode_writer.h"

namespace tamil::tools {
namespace {

// With flush_before_reading, what was converted so far is written out
// before the input waits for more: a line typed on a terminal is answered
// before the next one is typed.
TEST(Stream, FlushBeforeReadingWritesOutWhatCameBefore) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string sink;
  Output out(&sink);
  Input in(fds[0]);
  in.flush_before_reading(&out);

  ASSERT_EQ(::write(fds[1], "ab", 2), 2);
  EXPECT_EQ(in.get(), 'a');
  out.charout('A');
  EXPECT_EQ(in.get(), 'b');
  EXPECT_EQ(sink, "");  // nothing read from the descriptor since

  ASSERT_EQ(::write(fds[1], "c", 1), 1);
  EXPECT_EQ(in.get(), 'c');
  EXPECT_EQ(sink, "A");  // flushed before that read
  ::close(fds[1]);
  out.charout('C');
  EXPECT_EQ(in.get(), Input::kEnd);
  EXPECT_EQ(sink, "AC");
  ::close(fds[0]);
}

// Without it the output is written only in large pieces.
TEST(Stream, OutputIsBufferedByDefault) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string sink;
  Output out(&sink);
  Input in(fds[0]);
  ASSERT_EQ(::write(fds[1], "kal\n", 4), 4);
  ::close(fds[1]);
  UnicodeWriter writer(out);
  convert(in, writer);
  EXPECT_EQ(sink, "");
  out.flush();
  EXPECT_EQ(sink, "\xe0\xae\x95\xe0\xae\xb2\xe0\xaf\x8d\n");  // கல்
  ::close(fds[0]);
}

// Writing straight into a ByteBuffer moves its memory whenever it grows:
// every way of writing must go on at the new place, and a later Output
// appends to what is held.
TEST(Stream, ByteBufferGrowsUnderEveryKindOfWrite) {
  ByteBuffer buffer;
  buffer.reserve(64);
  std::string expected;
  {
    Output out(&buffer);
    const char form[Output::kSlack] = "ndaan";
    const std::string run(70000, 'b');
    for (int i = 0; expected.size() < (3u << 20); ++i) {
      switch (i % 5) {
        case 0:
          out.charout('a');
          expected += 'a';
          break;
        case 1:
          out.strout("kaa ");
          expected += "kaa ";
          break;
        case 2:
          out.put_short(form, 5);
          expected += "ndaan";
          break;
        case 3: {
          char* o = out.free_space();
          std::memcpy(o, "xyz", 3);
          out.written_to(o + 3);
          expected += "xyz";
          break;
        }
        case 4:
          if (i % 20000 == 4) {
            out.write_large(run);
            expected += run;
          }
          break;
      }
    }
    EXPECT_TRUE(out.flush());
    EXPECT_TRUE(buffer.view() == expected);
  }
  {
    Output out(&buffer);
    out.strout("end");
  }
  EXPECT_TRUE(buffer.view() == expected + "end");
  buffer.clear();
  EXPECT_EQ(buffer.size(), 0u);
}

}  // namespace
}  // namespace tamil::tools
