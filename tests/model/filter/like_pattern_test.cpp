// Like-patterns and the colour model of the filter.
#include <gtest/gtest.h>

#include <string>

#include "model/filter/like_pattern.h"
#include "model/filter/rgb_to_hsv.h"

namespace vidadi {
namespace {

TEST(LikePattern, WildcardsEscapesAndCase) {
  struct Case {
    std::u16string text;
    std::u16string pattern;
    bool matches;
  };
  const Case cases[] = {
      {u"J. Smith", u"%smith", true},
      {u"J. Smith", u"%smit", false},
      {u"a%", u"a\\%", true},
      {u"ab", u"a\\%", false},
      {u"x", u"_", true},
      {u"", u"_", false},
      {u"", u"", true},
      {u"abc", u"a%c", true},
      {u"abc", u"%%", true},
      {u"ABC", u"a_c", true},
      {u"a", u"a\\", false},
      {u"\u00C9t\u00E9", u"\u00E9T\u00C9", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchLikePattern(c.text.data(), static_cast<std::int32_t>(c.text.size()),
                               c.pattern.data(), static_cast<std::int32_t>(c.pattern.size()), true),
              c.matches)
        << std::string(c.pattern.begin(), c.pattern.end());
  }
  const std::u16string upper = u"ABC";
  const std::u16string lower = u"abc";
  EXPECT_FALSE(MatchLikePattern(upper.data(), 3, lower.data(), 3, false));
}

TEST(RGBToHSV, HueSaturationAndValue) {
  struct Case {
    float r, g, b, h, s, v;
  };
  const Case cases[] = {{1, 0, 0, 0, 1, 1},   {0, 1, 0, 120, 1, 1},
                        {0, 0, 1, 240, 1, 1}, {1, 0, 1, 300, 1, 1},
                        {0, 0, 0, -1, 0, 0},  {0.5f, 0.5f, 0.5f, -1, 0, 0.5f}};
  for (const Case& c : cases) {
    const HSV hsv = RGBToHSV(c.r, c.g, c.b);
    EXPECT_FLOAT_EQ(hsv.h, c.h);
    EXPECT_FLOAT_EQ(hsv.s, c.s);
    EXPECT_FLOAT_EQ(hsv.v, c.v);
  }
}

}  // namespace
}  // namespace vidadi
