// The glyph-name operations as the CoreTool table serves them: the caller's
// buffer and the errors for missing arguments.
#include <gtest/gtest.h>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/glyph_name_ops.h"

namespace verdant {
namespace {

TEST(GlyphNameOps, NamesFillTheCallersBufferAndAnswerTheirLength) {
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(fonts::GlyphNameOfUnicode(0xC1, buffer, sizeof buffer), 6u);
  EXPECT_EQ(std::string(buffer), "Aacute");
  // A short buffer keeps a cut, terminated name; the length tells what it needs.
  char small[4] = {};
  EXPECT_EQ(fonts::GlyphNameOfUnicode(0xC1, small, sizeof small), 6u);
  EXPECT_EQ(std::string(small), "Aac");
  EXPECT_EQ(fonts::GlyphNameOfUnicode(0x1F600, nullptr, 0), 6u);
  EXPECT_EQ(fonts::GlyphNameOfUnicode(0, buffer, sizeof buffer), 0u);
  EXPECT_EQ(std::string(buffer), "");
  EXPECT_EQ(fonts::UnicodeOfGlyphName("zdotaccent"), 0x17Cu);
}

TEST(GlyphNameOps, MissingArgumentsRaise) {
  EXPECT_THROW(fonts::UnicodeOfGlyphName(nullptr), HostError);
  EXPECT_THROW(fonts::GlyphNameOfUnicode(0x41, nullptr, 4), HostError);
}

}  // namespace
}  // namespace verdant
