// libkovapreview's C interface as a caller meets it: a job's labels as PNG images, and calls
// with wrong arguments that fail instead of crashing.
#include "preview/library/kovapreview.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// The second label sets no size and keeps 400 by 200 from the first; its P1,2 asks for two copies
// of one label.
const std::string kTwoLabels =
    "N\r\nq400\r\nQ200,24\r\nA20,20,0,3,1,1,N,\"One\"\r\nP1\r\n"
    "N\r\nA20,20,0,3,1,1,N,\"Two\"\r\nP1,2\r\n";

TEST(PreviewLibrary, GivesEachLabelAsAPngOfItsSize) {
  KovaPreviewJob* job = KovaPreviewRun(kTwoLabels.data(), kTwoLabels.size(), 300);
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(KovaPreviewLabelCount(job), 2);
  for (int index = 0; index < 2; ++index) {
    int width = 0, height = 0, copies = 0, number = 0;
    ASSERT_EQ(KovaPreviewLabelInfo(job, index, &width, &height, &copies, &number), 0);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(copies, index + 1);
    EXPECT_EQ(number, index + 1);
    size_t size = 0;
    const unsigned char* png = KovaPreviewLabelPng(job, index, &size);
    ASSERT_NE(png, nullptr);
    // 33 bytes are the 8-byte signature and the whole IHDR chunk (4 + 4 + 13 + 4), so the fixed
    // offsets read below are inside the image.
    ASSERT_GT(size, 33u);
    EXPECT_EQ(std::memcmp(png, "\x89PNG\r\n\x1a\n", 8), 0);
    // IHDR: the label's width and height, 1 bit a dot.
    EXPECT_EQ((png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19]), 400);
    EXPECT_EQ((png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23]), 200);
    EXPECT_EQ(png[24], 1);
  }
  // One copy of the first label and two of the second make 3 printed from 2 images.
  EXPECT_NE(std::string(KovaPreviewReport(job)).find("3 labels printed, 2 images"),
            std::string::npos);
  EXPECT_STREQ(KovaPreviewFaults(job), "");
  KovaPreviewFree(job);
}

TEST(PreviewLibrary, WrongArgumentsFailWithoutTouchingTheOutputs) {
  // A null pointer with a length of 5 is refused, but with length 0, as further down, it is an
  // empty job.
  EXPECT_EQ(KovaPreviewRun(nullptr, 5, 203), nullptr);
  EXPECT_EQ(KovaPreviewRun(kTwoLabels.data(), kTwoLabels.size(), 600), nullptr);

  KovaPreviewJob* empty = KovaPreviewRun(nullptr, 0, 203);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(KovaPreviewLabelCount(empty), 0);
  EXPECT_STREQ(KovaPreviewFaults(empty), "the job prints no label\n");

  KovaPreviewJob* job = KovaPreviewRun(kTwoLabels.data(), kTwoLabels.size(), 203);
  ASSERT_NE(job, nullptr);
  // The null pointer is cast so that both entries have the same type, without which the list's
  // type cannot be deduced.
  for (KovaPreviewJob* which : {job, static_cast<KovaPreviewJob*>(nullptr)})
    for (int index : {-1, 2, INT_MAX, INT_MIN}) {
      // These calls take no index, so once is enough for the null job.
      if (which == nullptr && index == -1) {
        EXPECT_EQ(KovaPreviewLabelCount(which), 0);
        EXPECT_STREQ(KovaPreviewReport(which), "");
        EXPECT_STREQ(KovaPreviewFaults(which), "");
      }
      // Marker values that must still be there after the failed calls below.
      int width = -7;
      size_t size = 7;
      EXPECT_EQ(KovaPreviewLabelInfo(which, index, &width, nullptr, nullptr, nullptr), -1);
      EXPECT_EQ(width, -7);
      EXPECT_EQ(KovaPreviewLabelPng(which, index, &size), nullptr);
      EXPECT_EQ(size, 7u);
    }
  KovaPreviewFree(job);
  KovaPreviewFree(empty);
  KovaPreviewFree(nullptr);
}

}  // namespace
