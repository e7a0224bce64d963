// The system-font catalogue, the standard fonts' URW metrics and the code
// pages, through the operations the host tables serve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/text/fonts/font_ops.h"

namespace verdant {
namespace {

// Looks up installed faces by PostScript name and checks their attributes, then tests standard
// glyph widths and code-page tables. The search walks EnumerateFonts with a callback that cannot
// capture, so the wanted name and the result travel in a struct behind the data pointer. Returning
// true moves on to the next face and false ends the walk at the first match. Names are compared as
// atoms, and a name that is not installed leaves the result null.
PDSysFont FindFont(const std::string& postScriptName) {
  struct Search {
    std::string name;
    PDSysFont found = nullptr;
  } search{postScriptName};
  fonts::EnumerateFonts(
      [](PDSysFont font, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (fonts::NameAtom(font) != InternAtom(s.name)) return true;
        s.found = font;
        return false;
      },
      &search);
  return search.found;
}

TEST(SystemFonts, InstalledFacesAreListedWithTheirAttributes) {
  const struct {
    const char* name;
    const char* family;
    std::int32_t kind;
    std::int32_t weight;
    // The style adds 1 for bold and 2 for italic, so BoldItalic comes to 3.
    std::int32_t styleKind;
  } cases[] = {
      {"DejaVuSans", "DejaVu Sans", kSysFontKindTrueType, 400, 0},
      {"DejaVuSans-Bold", "DejaVu Sans", kSysFontKindTrueType, 700, 1},
      {"DejaVuSerif-Italic", "DejaVu Serif", kSysFontKindTrueType, 400, 2},
      {"NimbusSans-BoldItalic", "Nimbus Sans", kSysFontKindOpenTypeCFF, 700, 3},
  };
  for (const auto& c : cases) {
    const PDSysFont font = FindFont(c.name);
    ASSERT_NE(font, nullptr) << c.name;
    PDSysFontAttributes attributes{};
    // The record's size must be filled in before the call, since a record with a wrong size is
    // refused.
    attributes.size = sizeof attributes;
    fonts::GetAttributes(font, &attributes);
    EXPECT_EQ(attributes.fontKind, c.kind) << c.name;
    EXPECT_EQ(attributes.flags, 0u) << c.name;
    EXPECT_EQ(attributes.collection, kNullAtom) << c.name;
    EXPECT_EQ(fonts::SysFontStyleKind(font), c.styleKind) << c.name;

    FontStyleAttributes style{};
    style.size = sizeof style;
    fonts::GetSysFontAttributes(font, &style);
    EXPECT_EQ(style.weight, c.weight) << c.name;
    EXPECT_STREQ(AtomText(style.family), c.family);

    PDSysFontPlatformData* data = fonts::AcquirePlatformData(font);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->familyName, c.family);
    EXPECT_NE(data->familyId, 0u);
    // Platform data is acquired for the caller and has to be given back, separately from the font
    // itself.
    fonts::ReleasePlatformData(data);

    SXText text = NewTextObject(u"");
    fonts::SysFontName(font, text);
    // Only the length is compared. The family names are plain ASCII, so their bytes and UTF-16
    // units agree in number: 11 for "DejaVu Sans".
    EXPECT_EQ(TextOf(text, "test").units.size(), std::string(c.family).size());
    host_texts::DestroyText(text);
  }
}

TEST(SystemFonts, FacesOfOneFamilyShareTheirFamilyId) {
  PDSysFontPlatformData* regular = fonts::AcquirePlatformData(FindFont("DejaVuSans"));
  PDSysFontPlatformData* bold = fonts::AcquirePlatformData(FindFont("DejaVuSans-Bold"));
  PDSysFontPlatformData* serif = fonts::AcquirePlatformData(FindFont("DejaVuSerif"));
  // The id belongs to the family and not to the face, so regular and bold agree while the serif
  // family has another.
  EXPECT_EQ(regular->familyId, bold->familyId);
  EXPECT_NE(regular->familyId, serif->familyId);
  for (auto* data : {regular, bold, serif}) fonts::ReleasePlatformData(data);
}

TEST(SystemFonts, WrongRecordSizesAreRefused) {
  PDSysFontAttributes attributes{};
  attributes.size = 12;
  EXPECT_THROW(fonts::GetAttributes(FindFont("DejaVuSans"), &attributes), HostError);
  // The size stays 0 in this zeroed record, which is refused just as the wrong size 12 is above.
  FontStyleAttributes style{};
  EXPECT_THROW(fonts::GetSysFontAttributes(FindFont("DejaVuSans"), &style), HostError);
}

TEST(StandardFontMetrics, UrwWidthsAreThoseOfTheStandardMetrics) {
  // Widths every reader of the standard fonts' metrics knows.
  const struct {
    const char* font;
    const char* glyph;
    std::int32_t width;
  } cases[] = {
      {"Helvetica", "space", 278},       {"Helvetica", "A", 667},
      {"Helvetica", "W", 944},           {"Helvetica", "m", 833},
      {"Helvetica-Bold", "A", 722},      {"Helvetica-Oblique", "i", 222},
      {"Times-Roman", "A", 722},         {"Times-Bold", "W", 1000},
      {"Times-Italic", "m", 722},        {"Courier", "W", 600},
      {"Courier-BoldOblique", "i", 600}, {"Symbol", "alpha", 631},
      {"ZapfDingbats", "a1", 974},       {"Helvetica", "Euro", 556},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fonts::StandardGlyphWidth(InternAtom(c.font), InternAtom(c.glyph)), c.width)
        << c.font << " " << c.glyph;
  }
  // An unknown glyph in a known font answers -1, which no real width can be, while an unknown font
  // name raises an error.
  EXPECT_EQ(fonts::StandardGlyphWidth(InternAtom("Helvetica"), InternAtom("nosuchglyph")), -1);
  EXPECT_THROW(fonts::StandardGlyphWidth(InternAtom("Palatino"), InternAtom("A")), HostError);
}

TEST(CodePages, BytesMapAsTheWindowsCodePagesSay) {
  const struct {
    std::int32_t codePage;
    int code;
    // Zero stands for a byte that the code page leaves undefined, such as 0x81 in 1252 or 0xD2 in
    // 1253.
    std::uint16_t unicode;
  } cases[] = {
      {1252, 0x41, 0x0041}, {1252, 0x80, 0x20AC}, {1252, 0x81, 0},      {1252, 0x9F, 0x0178},
      {1250, 0x8A, 0x0160}, {1250, 0xA5, 0x0104}, {1251, 0xC0, 0x0410}, {1251, 0xFF, 0x044F},
      {1253, 0xC1, 0x0391}, {1253, 0xA2, 0x0386}, {1253, 0xD2, 0},      {1253, 0xF2, 0x03C2},
  };
  for (const auto& c : cases) {
    // The table is indexed by the byte itself, so it needs 256 entries. In 1251, for example, 0xC0
    // gives U+0410 and 0xFF, 63 places on, gives U+044F.
    std::uint16_t unicodes[256] = {};
    fonts::CodePageUnicodes(c.codePage, unicodes);
    EXPECT_EQ(unicodes[c.code], c.unicode) << c.codePage << " " << c.code;
  }
  std::uint16_t unicodes[256] = {};
  // A code page that is not known raises an error instead of returning a table of zeros.
  EXPECT_THROW(fonts::CodePageUnicodes(99999, unicodes), HostError);
}

}  // namespace
}  // namespace verdant
