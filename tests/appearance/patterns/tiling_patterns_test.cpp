// Tiling patterns and pattern colour spaces kept in the form default
// resources, and a writer that fills with them, rendered.
#include <gtest/gtest.h>

#include "appearance/fonts/font_resources.h"
#include "appearance/patterns/tiling_patterns.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"
#include "tests/appearance/writer/drawn_page.h"

namespace vidadi::content_tests {
namespace {

using TilingPatterns = DrawnPageTest;

// Keeps tiling patterns and pattern colour spaces in the form default resources and fills with
// them. CreateTilingPattern and GetPatternColorSpace add entries by name to the dictionary that
// GetFormDefaultResources returns, and a later request gives back the same object. A
// CContentStreamWriter then refers to them by name, and WritePageContents carries them into the
// page's own resources, where the second test compares the objects and looks at the pixels.
TEST_F(TilingPatterns, MadeOnceAndFoundAgain) {
  const ZilObj resources = GetFormDefaultResources(Zil());
  EXPECT_EQ(gHost.zil->ObjectType(CreateTilingPattern(resources, A("zigzag"))), kZilNull);
  // A name that is not known must leave no trace, not even an empty Pattern dictionary.
  EXPECT_FALSE(gHost.zil->DictHasKey(resources, A("Pattern")));

  const ZilObj hatch = CreateTilingPattern(resources, A("vhatch"));
  ASSERT_EQ(gHost.zil->ObjectType(hatch), kZilStream);
  EXPECT_EQ(gHost.zil->CompareObjects(FindTilingPattern(resources, A("vhatch")), hatch), 0);
  // Compared to the character, so the double space after i and the one at the end count. The path
  // is a single upright stroke from (1, -2) to (1, 4).
  EXPECT_EQ(StreamText(hatch), "q 1 i  1 J 1 j 0.25 w 10 M []0 d 1 -2 m 1 4 l S Q ");
  // Paint type 2 is an uncoloured pattern in PDF: its stream sets no colour, and each fill
  // supplies one along with the pattern's name.
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(hatch, A("PaintType"))), 2);
  EXPECT_FALSE(gHost.zil->DictHasKey(hatch, A("Filter")));
  const ZilObj squiggly = CreateTilingPattern(resources, A("squiggly"));
  FixedRect box{};
  ReadRectEntry(squiggly, A("BBox"), box);
  EXPECT_EQ(box, (FixedRect{F(0), F(12), F(10), F(0)}));
  // The box is 12 high and the step 13, which leaves one point between the rows of tiles.
  EXPECT_EQ(gHost.zil->FixedValueOf(gHost.zil->DictGet(squiggly, A("YStep"))), F(13));

  const ZilObj gray = GetPatternColorSpace(resources, A("DeviceGray"));
  EXPECT_EQ(gHost.zil->CompareObjects(GetPatternColorSpace(resources, A("DeviceGray")), gray), 0);
  EXPECT_EQ(gHost.zil->ElementCount(gHost.zil->DictGet(resources, A("ColorSpace"))), 1);
  // A pattern colour space is an array of the name Pattern and the space beneath it, so element 1
  // is the one asked for.
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->ArrayGet(gray, 1)), A("DeviceGray"));
  // The form dictionary gained its field list with the resources.
  const ZilObj form = gHost.zil->DictGet(gHost.zil->DocRoot(Zil()), A("AcroForm"));
  EXPECT_EQ(gHost.zil->ObjectType(gHost.zil->DictGet(form, A("Fields"))), kZilArray);
}

TEST_F(TilingPatterns, FillsRender) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const ZilObj defaults = GetFormDefaultResources(Zil());
  CContentStreamWriter writer;
  const SXAtom space = PatternColorSpaceName(A("DeviceRGB"));
  writer.AddColorSpaceResource(space, kNullAtom, GetPatternColorSpace(defaults, A("DeviceRGB")));
  ColorValue red;
  SetColorValue(red, kColorRGB, F(0.8), F(0), F(0), Fixed{});
  const char* names[] = {"squiggly", "nehatch", "hhatch"};
  for (int i = 0; i < 3; ++i) {
    // The null object leaves it to the writer to supply the pattern by its name; this test makes
    // none itself.
    writer.AddPatternResource(A(names[i]), kNullAtom, gHost.zil->NewNull());
    // The pattern colour space has to be current before the pattern colour is set, since the three
    // components of red are read in the DeviceRGB beneath it.
    writer.SetFillColorSpace(space);
    writer.SetFillPatternColor(A(names[i]), red);
    // The squares start at x = 100, 250 and 400 and are 120 wide, which leaves 30 points between
    // them.
    writer.Rect(F(100 + 150 * i), F(500), F(120), F(120));
    writer.Fill();
  }
  writer.WritePageContents(page.get());
  // The page names the same pattern objects that the default resources hold.
  const ZilObj patterns = gHost.zil->DictGet(
      gHost.zil->DictGet(gHost.pdModel->PageObject(page.get()), A("Resources")), A("Pattern"));
  EXPECT_EQ(gHost.zil->CompareObjects(gHost.zil->DictGet(patterns, A("squiggly")),
                                      FindTilingPattern(defaults, A("squiggly"))),
            0);

  const std::string pdf = SaveChecked("patterns");
  const Picture picture = RenderPage(pdf, 1, Folder());
  ASSERT_EQ(picture.height, 792);
  for (int i = 0; i < 3; ++i) {
    int tinted = 0, paper = 0;
    // The samples stay 10 points inside each square, clear of its edges: 100 by 100 pixels, so the
    // 2000 asked for below is a fifth of them.
    for (int y = 792 - 610; y < 792 - 510; ++y) {
      for (int x = 110 + 150 * i; x < 210 + 150 * i; ++x) {
        const std::uint32_t c = picture.At(x, y);
        // The margin of 16 keeps greyish pixels from counting as tinted.
        if ((c >> 16) > (c & 0xFF) + 16) ++tinted;  // red over blue: the fill's colour
        if (c == 0xFFFFFF) ++paper;
      }
    }
    // Fine hatches tint every pixel at this resolution; the wave leaves paper.
    EXPECT_GT(tinted, 2000) << names[i];
    if (i == 0) {
      EXPECT_GT(paper, 2000);
    }
  }
}

}  // namespace
}  // namespace vidadi::content_tests
