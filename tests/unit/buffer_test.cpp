// Command buffers that grow large: the block's pages are made present a piece at a time ahead
// of the content, which must never change what the buffer holds or where it may write.
#include "core/buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "label/element_commands.h"
#include "support/library_fixture.h"

namespace winkova::test {
namespace {

using BufferTest = LibraryTest;

// Far past the size from which pages are made present ahead (a few MiB).
constexpr size_t kLarge = size_t{24} << 20;

// Each way the library writes into a buffer, taken to kLarge bytes, against the same bytes
// appended to a string. Under the sanitizers a write behind the block's end is caught.
TEST_F(BufferTest, LargeBuffersHoldWhatEachWriterPutThere) {
  const std::string piece = "A100,50,0,3,1,1,N,\"Lot 2024-11-07 / Batch A17 / 1\"\r\n";
  struct Case {
    const char* name;
    void (*write)(Buffer&, const std::string&);
  };
  const Case cases[] = {
      {"in place (spare and keep)",
       [](Buffer& b, const std::string&) {
         append_text_element(b, 100, 50, 0, 3, 1, 1, 'N', "Lot 2024-11-07 / Batch A17 / 1",
                             Quoting::kByteForByte);
       }},
      {"append", [](Buffer& b, const std::string& p) { ASSERT_EQ(append(b, p), 0); }},
      {"extend", [](Buffer& b, const std::string& p) {
         char* out = extend(b, p.size());
         ASSERT_NE(out, nullptr);
         p.copy(out, p.size());
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer;
    std::string expected;
    while (expected.size() < kLarge) {
      c.write(buffer, piece);
      expected += piece;
    }
    ASSERT_EQ(prepend(buffer, "N\r\n"), 0);
    expected.insert(0, "N\r\n");
    EXPECT_TRUE(buffer.view() == expected);
  }
}

// A large block exchanged with a small one, replaced, truncated and cleared: each buffer keeps
// writing within its own block and holds what it should.
TEST_F(BufferTest, LargeBlocksSwappedAndReusedStayWithinTheirBlock) {
  const std::string piece(4096 + 7, 'x');
  Buffer large, small;
  std::string expected_large;
  while (expected_large.size() < kLarge) {
    ASSERT_EQ(append(large, piece), 0);
    expected_large += piece;
  }
  ASSERT_EQ(append(small, "small"), 0);
  swap(large, small);
  EXPECT_EQ(large.view(), "small");
  std::string expected_small = "small";
  for (int i = 0; i < 64; ++i) {
    append_text_element(large, 7, 8, 0, 3, 1, 1, 'N', "s", Quoting::kByteForByte);
    expected_small += "A7,8,0,3,1,1,N,\"s\"\r\n";
  }
  EXPECT_EQ(large.view(), expected_small);
  EXPECT_TRUE(small.view() == expected_large);

  small.truncate(10);
  EXPECT_EQ(small.view(), expected_large.substr(0, 10));
  small.clear();
  std::string again;
  while (again.size() < kLarge + piece.size()) {
    append_text_element(small, 1, 2, 0, 3, 1, 1, 'N', piece, Quoting::kByteForByte);
    again += "A1,2,0,3,1,1,N,\"" + piece + "\"\r\n";
  }
  EXPECT_TRUE(small.view() == again);
  ASSERT_EQ(small.assign("short"), 0);
  EXPECT_EQ(small.view(), "short");
}

// A large buffer that may not grow further keeps its content whole and reports the failure.
TEST_F(BufferTest, GrowthRefusedAtALargeSizeKeepsTheContent) {
  const std::string piece(1000, 'y');
  Buffer buffer;
  while (buffer.length() < kLarge) ASSERT_EQ(append(buffer, piece), 0);
  const uint32_t length = buffer.length();
  testing::set_buffer_limit(length + piece.size() / 2);
  EXPECT_EQ(append(buffer, piece), kBufferGrowthFailed);
  EXPECT_EQ(buffer.length(), length);
  EXPECT_EQ(buffer.view().substr(length - piece.size()), piece);
  testing::set_buffer_limit(SIZE_MAX);
}

}  // namespace
}  // namespace winkova::test
