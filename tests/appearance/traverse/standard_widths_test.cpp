// Standard fonts named only by their base font measure with the host's
// metrics of the face that stands in for them.
#include <gtest/gtest.h>

#include "appearance/traverse/text_wrapping.h"
#include "tests/appearance/traverse/font_dicts.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

using testing::ScratchDoc;

TEST(StandardWidths, BaseFontsWithoutWidthsMeasureAsTheirFaces) {
  verdant::testing::LiveHost();
  const ScratchDoc scratch;
  const ZilObj helvetica = scratch.SimpleFont(scratch.Name("WinAnsiEncoding"));
  // Helvetica's advances: A 667, space 278, i 222.
  EXPECT_NEAR(MeasureTextWidth(u"A i", helvetica, true).ToDouble(), 1.167, 1e-4);
  const ZilObj courier = scratch.SimpleFont(scratch.Name("WinAnsiEncoding"));
  ScratchDoc::Put(courier, "BaseFont", scratch.Name("Courier"));
  EXPECT_NEAR(MeasureTextWidth(u"Wi\u00E9", courier, true).ToDouble(), 1.8, 1e-4);
  // A base font the host does not know measures a character an em.
  const ZilObj unknown = scratch.SimpleFont(ZilObj{});
  ScratchDoc::Put(unknown, "BaseFont", scratch.Name("NoSuchFont"));
  EXPECT_EQ(MeasureTextWidth(u"ab", unknown, true), Fixed::FromInt(2));
}

}  // namespace
}  // namespace vidadi
