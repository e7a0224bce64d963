// Image XObjects from pixels: colour and mask split, layers stacked, sizes
// checked before anything is read; and a layered form rendered.
#include <gtest/gtest.h>

#include <vector>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/image_xobjects.h"
#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "tests/appearance/writer/drawn_page.h"

namespace vidadi::content_tests {
namespace {

// A picture of 4 x 4 pixels takes 64 bytes as alpha, red, green, blue, 48 as colour alone and 16
// as a mask or in gray; the sizes checked below follow from this.
constexpr int kSide = 4;

/// Pixels as alpha, red, green, blue; `alphaTop` for the upper half.
std::vector<std::uint8_t> Pixels(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                 std::uint8_t alphaTop, std::uint8_t alphaBottom) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Alpha comes first in each pixel, and rows run from the top, so rows 0 and 1 get `alphaTop`
      // and rows 2 and 3 `alphaBottom`.
      bytes.insert(bytes.end(), {y < kSide / 2 ? alphaTop : alphaBottom, r, g, b});
    }
  }
  return bytes;
}

using Images = DrawnPageTest;

TEST_F(Images, SplitColourAndMask) {
  const std::vector<std::uint8_t> opaque = Pixels(200, 10, 20, 255, 255);
  const CHostStream source(gHost.support->OpenMemoryStream(opaque.data(), opaque.size()));
  const ZilObj image = MakeImageWithMask(Zil(), kSide, kSide, source.get());
  ASSERT_EQ(gHost.zil->ObjectType(image), kZilStream);
  // With every alpha at 255 a mask would change nothing, so the image goes without one.
  EXPECT_FALSE(gHost.zil->DictHasKey(image, A("SMask")));
  EXPECT_FALSE(gHost.zil->DictHasKey(image, A("Type")));
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(image, A("ColorSpace"))), A("DeviceRGB"));
  const std::string rgb = StreamText(image);
  // The alpha byte of each pixel is gone from the colour data: 48 bytes remain of the 64 read.
  ASSERT_EQ(rgb.size(), 3u * kSide * kSide);
  // 200, 10, 20 are C8, 0A, 14 in hex, so this pins the channel order as well as the values.
  EXPECT_EQ(rgb.substr(0, 3), std::string("\xC8\x0A\x14", 3));

  const std::vector<std::uint8_t> half = Pixels(0, 0, 255, 128, 0);
  const CHostStream translucent(gHost.support->OpenMemoryStream(half.data(), half.size()));
  const ZilObj masked = MakeImageWithMask(Zil(), kSide, kSide, translucent.get());
  const ZilObj mask = gHost.zil->DictGet(masked, A("SMask"));
  ASSERT_EQ(gHost.zil->ObjectType(mask), kZilStream);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(mask, A("ColorSpace"))), A("DeviceGray"));
  // The mask starts with the top left pixel, whose alpha of 128 is 0x80.
  EXPECT_EQ(StreamText(mask).substr(0, 1), "\x80");
  // The stream is used up: the next image finds nothing.
  EXPECT_EQ(gHost.zil->ObjectType(MakeImageWithMask(Zil(), kSide, kSide, translucent.get())),
            kZilNull);
}

TEST_F(Images, SizesAreCheckedBeforeReading) {
  const std::vector<std::uint8_t> bytes = Pixels(1, 2, 3, 255, 255);
  // The sizes are a zero, a negative, a product of 2^40 pixels, and 2147483647 x 2 = 4294967294,
  // which no signed 32-bit integer holds. Each must be refused by itself, whatever the stream has
  // to offer.
  const struct {
    std::int32_t width, height;
  } bad[] = {{0, 4}, {4, -1}, {1 << 20, 1 << 20}, {std::numeric_limits<std::int32_t>::max(), 2}};
  for (const auto& size : bad) {
    const CHostStream source(gHost.support->OpenMemoryStream(bytes.data(), bytes.size()));
    EXPECT_EQ(
        CatchHostError([&] { MakeImageWithMask(Zil(), size.width, size.height, source.get()); }),
        kErrBadParameter)
        << size.width << " x " << size.height;
    EXPECT_EQ(CatchHostError([&] { MakeRGBImage(Zil(), size.width, size.height, source.get()); }),
              kErrBadParameter);
  }
  // Fewer bytes than the image needs: the host names the stream and refuses.
  const CHostStream shortSource(gHost.support->OpenMemoryStream(bytes.data(), 5));
  // Gray needs 4 x 4 = 16 bytes and the stream has 5. Only the fact of an error is checked, not
  // its code.
  EXPECT_NE(CatchHostError([&] { MakeGrayImage(Zil(), kSide, kSide, shortSource.get()); }), 0);
}

TEST_F(Images, LayeredFormRendersEachLayerOverTheLast) {
  std::vector<std::uint8_t> layers = Pixels(230, 20, 20, 255, 255);   // red, opaque
  const std::vector<std::uint8_t> top = Pixels(20, 20, 230, 255, 0);  // blue over the top half
  // Both pictures stand one after the other in a single stream of 128 bytes. No layer count is
  // passed on, so the two layers come from what the stream holds.
  layers.insert(layers.end(), top.begin(), top.end());
  const CHostStream source(gHost.support->OpenMemoryStream(layers.data(), layers.size()));
  const ZilObj form = MakeLayeredImageForm(Zil(), kSide, kSide, source.get());
  ASSERT_EQ(gHost.zil->ObjectType(form), kZilStream);
  // Later operators paint over earlier ones, so Layer1, the blue picture, lies on top.
  EXPECT_EQ(StreamText(form), "/Layer0 Do\n/Layer1 Do\n");
  const ZilObj xobjects =
      gHost.zil->DictGet(gHost.zil->DictGet(form, A("Resources")), A("XObject"));
  EXPECT_FALSE(gHost.zil->DictHasKey(gHost.zil->DictGet(xobjects, A("Layer0")), A("SMask")));
  // The blue picture has alpha 0 in its lower half; without the mask it would hide the red there.
  EXPECT_TRUE(gHost.zil->DictHasKey(gHost.zil->DictGet(xobjects, A("Layer1")), A("SMask")));

  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  CContentStreamWriter writer;
  // The name given here must be the one painted below, or the page would refer to a resource it
  // lacks.
  writer.AddXObjectResource(A("Pic"), kNullAtom, form);
  writer.SaveGState();
  // An image fills the unit square, so this scales it to 200 points and moves it to (100,
  // 300)-(300, 500). The halves meet at y = 400, and the samples below sit at 450 and 350, well
  // inside each.
  writer.ConcatMatrix({F(200), F(0), F(0), F(200), F(100), F(300)});
  writer.PaintXObject(A("Pic"), true);
  writer.RestoreGState();
  writer.WritePageContents(page.get());
  const std::string pdf = SaveChecked("layers");
  const Picture picture = RenderPage(pdf, 1, Folder());
  // The flips below from page to picture coordinates rely on this height: y = 450 is pixel row
  // 342.
  ASSERT_EQ(picture.height, 792);
  // Image rows run top down: the blue layer covers the upper half.
  const std::uint32_t upper = picture.At(200, 792 - 450);
  const std::uint32_t lower = picture.At(200, 792 - 350);
  // The limits leave room for the renderer's colour handling: the blue channel was drawn as 230
  // (0xE6) and need only exceed 0xC0.
  EXPECT_GT(upper & 0xFF, 0xC0u) << std::hex << upper;
  EXPECT_GT(lower >> 16, 0xC0u) << std::hex << lower;
  // Little blue here shows that the top layer's transparent half let the red through unmixed.
  EXPECT_LT(lower & 0xFF, 0x60u) << std::hex << lower;
}

}  // namespace
}  // namespace vidadi::content_tests
