// The names PDF and forms give fonts, read as requests the system can serve.

#include <gtest/gtest.h>

#include "host/text/layout/fallback/font_fallback.h"
#include "host/text/layout/fallback/font_request.h"

namespace verdant::text_layout {
namespace {

// Runs a table of names through RequestForName and compares the first family and the two style
// flags. Short names such as "HeBo" must resolve like the full ones, and a name with a known
// family and style must lose its suffix.
TEST(FontRequestTest, ReadsBaseFontNamesShortNamesAndStyleSuffixes) {
  struct Case {
    const char* name;
    const char* firstFamily;  // null: none, the default applies
    bool bold;
    bool italic;
  };
  const Case cases[] = {
      {"Helvetica", "Liberation Sans", false, false},
      {"Helvetica-BoldOblique", "Liberation Sans", true, true},
      {"Helv", "Liberation Sans", false, false},
      {"HeBo", "Liberation Sans", true, false},
      {"Times-Roman", "Liberation Serif", false, false},
      {"Times-Italic", "Liberation Serif", false, true},
      {"TimesNewRomanPS-BoldMT", "Liberation Serif", true, false},
      {"Arial,BoldItalic", "Liberation Sans", true, true},
      {"Cour", "Liberation Mono", false, false},
      {"DejaVu Serif", "DejaVu Serif", false, false},
      {"-Bold", "-Bold", false, false},  // a suffix alone is a name
      {"", nullptr, false, false},
  };
  for (const Case& c : cases) {
    // Both flags go in as false for each row, so a true bold or italic in the result can come from
    // the name alone: "Arial,BoldItalic" has to set both by itself.
    const FontRequest request = RequestForName(c.name, false, false);
    if (c.firstFamily == nullptr) {
      EXPECT_TRUE(request.families.empty()) << c.name;
    } else {
      // ASSERT rather than EXPECT, because front() on an empty list is undefined; a failure here
      // ends the test and leaves the later rows unchecked.
      ASSERT_FALSE(request.families.empty()) << c.name;
      EXPECT_EQ(request.families.front(), c.firstFamily) << c.name;
    }
    EXPECT_EQ(request.bold, c.bold) << c.name;
    EXPECT_EQ(request.italic, c.italic) << c.name;
  }
}

TEST(FontRequestTest, EveryRequestFindsAnEmbeddableFaceAndMissingCharactersNone) {
  // The last two names lead nowhere: one is no known family and the empty one gives an empty
  // family list, yet Match returns a reference and must still name a face with an 'A'.
  for (const char* name : {"Helvetica", "Times-Bold", "Courier", "NoSuchFamilyAtAll", ""}) {
    const ShapingFace& face = FontFallback::Instance().Match(RequestForName(name, false, false));
    EXPECT_TRUE(face.HasCharacter(U'A')) << name;
  }
  const FontRequest plain = RequestForName("Helvetica", false, false);
  // Cover answers with a pointer, so it can say that no face has the character. The Chinese
  // character must be found beyond the Helvetica request; the second code point is a private-use
  // one that is expected to give null.
  EXPECT_NE(FontFallback::Instance().Cover(plain, U'\u4E2D'), nullptr);
  EXPECT_EQ(FontFallback::Instance().Cover(plain, U'\U0010FFFD'), nullptr);
}

}  // namespace
}  // namespace verdant::text_layout
