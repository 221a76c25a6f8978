// kova send's mapped pieces of a file: the bytes of the piece asked for, nothing for what
// cannot be mapped, and a file cut short under its mapping ends kova with a message instead of
// a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "kova_tool.h"
#include "mapped_file.h"

namespace kovapreview::test {
namespace {

class MappedFile : public KovaTool {
 protected:
  std::FILE* open(const std::string& name, const std::string& bytes) {
    spill(in_dir(name), bytes);
    return std::fopen(in_dir(name).c_str(), "rb");
  }
};

TEST_F(MappedFile, APieceHoldsTheFilesBytesFromItsOffset) {
  const std::string bytes = std::string(5000, 'a') + std::string(5000, 'b');
  std::FILE* file = open("job.prn", bytes);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(kova::regular_file_size(file), bytes.size());
  // An offset of the system's page size and one beyond it.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  for (const size_t offset : {size_t{0}, page}) {
    const auto piece = kova::MappedPiece::map(file, offset, bytes.size() - offset);
    ASSERT_TRUE(piece);
    EXPECT_EQ(std::string(piece->bytes().data(), piece->bytes().size()), bytes.substr(offset));
  }
  EXPECT_FALSE(kova::MappedPiece::map(file, 0, 0));
  std::fclose(file);
  // A pipe is not mapped: it is read.
  std::FILE* pipe = popen("printf x", "r");
  EXPECT_FALSE(kova::regular_file_size(pipe));
  pclose(pipe);
}

TEST_F(MappedFile, AFileCutShortUnderItsMappingEndsKovaWithAMessage) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::FILE* file = open("job.prn", std::string(4 * page, 'x'));
  ASSERT_NE(file, nullptr);
  const std::string path = in_dir("job.prn");
  EXPECT_EXIT(
      {
        const kova::CutShortGuard guard("cannot read job.prn: it was cut short while being sent");
        const auto piece = kova::MappedPiece::map(file, 0, 4 * page);
        if (!piece || truncate(path.c_str(), 0) != 0) std::_Exit(2);
        volatile char last = piece->bytes()[4 * page - 1];
        (void)last;
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "kova: cannot read job.prn: it was cut short while being sent");
  std::fclose(file);
}

}  // namespace
}  // namespace kovapreview::test
