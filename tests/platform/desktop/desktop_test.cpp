// The busy cursor around long operations, the tick count, and the
// clipboard's picture read back as rows of opaque pixels.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>

#include <vector>

#include "core/host/host_tables.h"
#include "host/desktop/busy_state.h"
#include "platform/desktop/busy_cursor.h"
#include "platform/desktop/clipboard_picture.h"
#include "tests/support/viewer_driver.h"
#include "verd_cursors.h"

namespace vidadi {
namespace {

class DesktopTest : public ::testing::Test {
 protected:
  verdant::testing::ViewerDriver viewer;  // the application and the live host
};

TEST_F(DesktopTest, BusyCursorShowsWhileItLastsAndPutsTheCursorBack) {
  // A known cursor is set first, so that the checks below can tell whether it was put back.
  const VerdCursor move = gHost.verdView->GetCursor(kVerdCursorMove);
  gHost.verdView->SetCursor(move);
  BusyCursorState never;
  BusyCursorState::End(never);  // without a Begin: nothing
  EXPECT_EQ(verdant::desktop::BusyDepth(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    // Two nested scopes must end as one: after both are gone no override cursor may be left over.
    const StBusyCursor outer;
    const StBusyCursor inner;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The cursor is changed while busy, yet the move cursor is expected afterwards: the end
    // restores what was saved at the start, not the latest one set.
    gHost.verdView->SetCursor(gHost.verdView->GetCursor(kVerdCursorCrosshair));
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(gHost.verdView->GetCurrentCursor(), move);

  VerdCursor saved = nullptr;
  // Unlike the scoped form, this call hands the previous cursor to the caller and leaves the wait
  // cursor showing.
  ShowWaitCursor(saved);
  EXPECT_EQ(saved, move);
  EXPECT_EQ(gHost.verdView->GetCurrentCursor(), gHost.verdView->GetCursor(kVerdCursorWait));
}

TEST_F(DesktopTest, TicksAreScaledBySixteenIntoTwoWords) {
  std::uint32_t high = 0, low = 0;
  // (2^28 + 1) * 16 is 2^32 + 16, which no longer fits in 32 bits: the high word gets 1 and the
  // low word 16.
  ScaleTickCount((1u << 28) + 1, high, low);
  EXPECT_EQ(high, 1u);
  EXPECT_EQ(low, 16u);
  const std::uint32_t before = gHost.verdView->TickCount();
  GetScaledTickCount(high, low);
  EXPECT_GE((std::uint64_t{high} << 32 | low), std::uint64_t{before} * 16);
}

TEST_F(DesktopTest, TextOnTheClipboardIsNoPicture) {
  QGuiApplication::clipboard()->setText("words");
  // Starting from 7 shows who writes: the size call must set both to -1, while the stream call
  // below must leave the width alone.
  std::int32_t width = 7, height = 7;
  EXPECT_FALSE(ClipboardHasPicture());
  ClipboardPictureSize(width, height);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
  width = height = 7;
  EXPECT_EQ(ClipboardPictureStream(width, height), nullptr);
  EXPECT_EQ(width, 7);
}

TEST_F(DesktopTest, APictureStreamsAsOpaqueRowsInByteOrder) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 128));
  // The format is not premultiplied, so the colour of this fully transparent pixel is kept and can
  // be checked below.
  image.setPixel(2, 1, qRgba(200, 100, 50, 0));
  QGuiApplication::clipboard()->setImage(image);
  std::int32_t width = 0, height = 0;
  ClipboardPictureSize(width, height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);

  const SXStream stream = ClipboardPictureStream(width, height);
  ASSERT_NE(stream, nullptr);
  std::vector<unsigned char> bytes(64);
  const std::size_t read = gHost.support->ReadFile(bytes.data(), 1, bytes.size(), stream);
  gHost.support->CloseStream(stream);
  // Three by two pixels at four bytes each make 24, fewer than the 64 asked for.
  ASSERT_EQ(read, 24u);
  for (std::size_t pixel = 0; pixel < 6; ++pixel) EXPECT_EQ(bytes[pixel * 4], 255) << pixel;
  EXPECT_EQ((std::vector<unsigned char>(bytes.begin() + 1, bytes.begin() + 4)),
            (std::vector<unsigned char>{10, 20, 30}));
  // Pixel (2, 1) is number 1 * 3 + 2 = 5, so its alpha is at byte 20 and its colour at 21 to 23.
  EXPECT_EQ((std::vector<unsigned char>(bytes.begin() + 21, bytes.begin() + 24)),
            (std::vector<unsigned char>{200, 100, 50}));
}

TEST(PictureStreams, ReadsStopAtRowEndsAndMarkAlphaFromTheRowStart) {
  // Two rows of two pixels, with two bytes of padding after each.
  std::vector<unsigned char> rows(20, 7);
  // Each row takes 10 bytes, of which the first 8 are pixels.
  PictureStreamState state{rows.data(), rows.data(), 10, 8, 2, 1};
  unsigned char out[16] = {};
  ASSERT_EQ(PictureStreamRead(out, 3, &state), 3);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[1], 7);
  // Three bytes of the row are gone, so this read covers bytes 3 to 7: the first pixel's last
  // colour byte, then the alpha at byte 4. Alpha places count from the row's start, not from the
  // read's.
  ASSERT_EQ(PictureStreamRead(out, 5, &state), 5);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[1], 255);  // the second pixel's alpha
  // The next read starts the second row, past the padding.
  rows[10] = 1;
  rows[11] = 2;
  // Sixteen bytes are asked for but 8 come, as the row ends there. The 1 stored in the alpha place
  // is read as 255, and the 2 after it comes through unchanged.
  ASSERT_EQ(PictureStreamRead(out, 16, &state), 8);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(PictureStreamRead(out, 16, &state), 0);
}

}  // namespace
}  // namespace vidadi
