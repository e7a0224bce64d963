// The standard font table, its name mappings and the resolution of family
// names to resource names, through the live host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "appearance/fonts/family_resolution.h"
#include "appearance/fonts/sys_font_names.h"
#include "core/fonts/standard_fonts.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
// Spells the null atom as text, so the tables of cases can expect a missing result with the same
// string comparison as a name.
std::string T(SXAtom atom) { return atom == kNullAtom ? "<null>" : gHost.core->AtomText(atom); }

class StandardFonts : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(StandardFonts, TheTableHoldsTheFourteenLatinRows) {
  ASSERT_EQ(GetStandardFontCount(), 14);
  EXPECT_EQ(T(GetStandardFontResourceName(0)), "Cour");
  EXPECT_EQ(T(GetStandardFontResourceName(13)), "ZaDb");
  // The valid indexes are 0 to 13; one step outside at either end gives the null atom.
  EXPECT_EQ(GetStandardFontResourceName(14), kNullAtom);
  EXPECT_EQ(GetStandardFontResourceName(-1), kNullAtom);
  // Unloading frees the table (with the annotation factory); the next
  // lookup builds it again.
  FreeStandardFontTable();
  EXPECT_EQ(GetStandardFontCount(), 14);
  // A name lookup after the rebuild shows that the rows are back, not just their number.
  EXPECT_EQ(T(BaseFontFromResourceName(A("HeBo"))), "Helvetica-Bold");
}

TEST_F(StandardFonts, NamesMapBothWaysAndUnknownNamesPassThrough) {
  // Names without a row come back unchanged as base font and have kind kNone. Helvetica is such a
  // name: it is the base font of Helv, not a resource name, so it has no family either. KaGo keeps
  // its family because that does not depend on a row.
  const struct {
    const char* name;
    const char* baseFont;  // BaseFontFromResourceName
    StandardFontKind kind;
    const char* family;  // FamilyNameFromResourceName
  } cases[] = {
      {"Helv", "Helvetica", StandardFontKind::kLatin, "Helvetica"},
      {"TiBI", "Times-BoldItalic", StandardFontKind::kLatin, "Times"},
      {"CoOb", "Courier-Oblique", StandardFontKind::kLatin, "Courier"},
      {"Symb", "Symbol", StandardFontKind::kSymbolic, "Symbol"},
      {"ZaDb", "ZapfDingbats", StandardFontKind::kSymbolic, "ZapfDingbats"},
      {"Helvetica", "Helvetica", StandardFontKind::kNone, "<null>"},
      // Without the CJK font files their rows are absent, the names known.
      {"MHei", "MHei", StandardFontKind::kNone, "M Hei"},
      {"KaGo", "KaGo", StandardFontKind::kNone, "Heisei Kaku Go"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(T(BaseFontFromResourceName(A(c.name))), c.baseFont) << c.name;
    EXPECT_EQ(GetStandardFontKind(A(c.name)), c.kind) << c.name;
    EXPECT_EQ(T(FamilyNameFromResourceName(A(c.name))), c.family) << c.name;
  }
  EXPECT_EQ(T(ResourceNameFromBaseFont(A("Times-Roman"))), "TiRo");
  EXPECT_EQ(T(ResourceNameFromBaseFont(A("Optima"))), "Optima");
  EXPECT_TRUE(IsLatinStandardResourceName(A("HeBO")));
  EXPECT_FALSE(IsLatinStandardResourceName(A("KaGo")));
  // HyGo counts as CJK by its name, although the table holds just the Latin rows here.
  EXPECT_TRUE(IsCJKStandardResourceName(A("HyGo")));
  EXPECT_FALSE(IsCJKStandardResourceName(A("Helv")));
  // What precedes the CMap name UniCNS-UCS2-H is the CID font's name; a name with no CMap part
  // gives the null atom.
  EXPECT_EQ(T(CIDFontNameFromResourceName(A("MSung-Light-UniCNS-UCS2-H"))), "MSung-Light");
  EXPECT_EQ(CIDFontNameFromResourceName(A("Helvetica")), kNullAtom);
}

TEST_F(StandardFonts, DisplayNamesComeFromTheStrings) {
  CHostText text;
  ASSERT_TRUE(GetStandardFontDisplayName(A("HeBo"), text.get()));
  CHostText expected("Helvetica Bold", HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(text.Length(), expected.Length());
  EXPECT_FALSE(GetStandardFontDisplayName(A("Nothing"), text.get()));
}

TEST_F(StandardFonts, FamilyNamesResolveToStandardOrSystemFonts) {
  // The style picks the font within the family, so bold italic Arial is HeBO, while Symbol stays
  // Symb even in bold. The standard flag admits standard names and does not shut out system fonts:
  // DejaVu Sans is found with it set, DejaVu Serif with it cleared.
  const struct {
    const char* family;
    FontStyleVariant variant;
    bool standard;
    const char* expected;
  } cases[] = {
      {"Arial", FontStyleVariant::kBoldItalic, true, "HeBO"},
      {"Times New Roman", FontStyleVariant::kItalic, true, "TiIt"},
      {"Courier New", FontStyleVariant::kBold, true, "CoBo"},
      {"Symbol", FontStyleVariant::kBold, true, "Symb"},
      {"MHei", FontStyleVariant::kPlain, true, "MHei"},
      {"DejaVu Sans", FontStyleVariant::kBold, true, "DejaVuSans-Bold"},
      {"DejaVu Serif", FontStyleVariant::kItalic, false, "DejaVuSerif-Italic"},
      {"No Such Family", FontStyleVariant::kPlain, true, "<null>"},
  };
  for (const auto& c : cases) {
    CHostText family(c.family, HostTextForm::kUnicode, kUnicodeUTF8);
    EXPECT_EQ(T(ResourceNameFromFamilyName(family.get(), c.variant, c.standard)), c.expected)
        << c.family;
  }
  CHostText unknown("No Such Family", HostTextForm::kUnicode, kUnicodeUTF8);
  // The fallback keeps the wanted style: bold gives HeBo, not Helv. A family that is found does
  // not reach it, as the next case shows.
  EXPECT_EQ(T(ResourceNameFromFamilyNameOrDefault(unknown.get(), FontStyleVariant::kBold, true)),
            "HeBo");
  CHostText dejaVu("DejaVu Sans Mono", HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(
      T(ResourceNameFromFamilyNameOrDefault(dejaVu.get(), FontStyleVariant::kBoldItalic, true)),
      "DejaVuSansMono-BoldOblique");
}

TEST_F(StandardFonts, TheCacheKeepsSixteenFamiliesAndDropsTheOldest) {
  // Seventeen distinct successful lookups: the first one is looked up anew.
  CHostText first("Arial", HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(T(ResourceNameFromFamilyName(first.get(), FontStyleVariant::kPlain, true)), "Helv");
  // Four variants of four families make 16 entries on top of Arial, so the last of them pushes
  // Arial out. Family and style together identify an entry, and Times and Times Roman count
  // separately.
  for (int variant = 0; variant < 4; ++variant) {
    for (const char* family : {"Helvetica", "Courier", "Times", "Times Roman"}) {
      CHostText name(family, HostTextForm::kUnicode, kUnicodeUTF8);
      // A failed lookup would spoil the count, as the seventeen have to be successful ones.
      EXPECT_NE(
          ResourceNameFromFamilyName(name.get(), static_cast<FontStyleVariant>(variant), true),
          kNullAtom);
    }
  }
  // A cached result answers even with the standard flag cleared; a dropped
  // one is looked up again and, without standard names, not found.
  CHostText helvetica("Helvetica", HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(T(ResourceNameFromFamilyName(helvetica.get(), FontStyleVariant::kBoldItalic, false)),
            "HeBO");
  // Without standard names Arial can no longer become Helv, so the null atom here proves that its
  // entry has gone.
  EXPECT_EQ(ResourceNameFromFamilyName(first.get(), FontStyleVariant::kPlain, false), kNullAtom);
}

TEST_F(StandardFonts, SystemFontNamesAndUsability) {
  struct Search {
    PDSysFont found = nullptr;
  } search;
  gHost.pdSysFont->EnumerateFonts(
      [](PDSysFont font, void* data) {
        if (gHost.pdSysFont->NameAtom(font) != A("DejaVuSerif-BoldItalic")) return true;
        static_cast<Search*>(data)->found = font;
        return false;
      },
      &search);
  ASSERT_NE(search.found, nullptr);
  EXPECT_TRUE(IsSysFontUsable(search.found, kSysFontModeEmbedded));
  EXPECT_STREQ(GetSysFontMacName(search.found), "DejaVu Serif");
  CHostText name;
  GetSysFontName(search.found, name.get(), false);
  CHostText expected("DejaVu Serif Bold Italic", HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(name.Compare(expected), 0);
  // With true the style is dropped and the family is left. The same text object is used again, so
  // its earlier content has to be replaced, not added to.
  GetSysFontName(search.found, name.get(), true);
  CHostText familyOnly("DejaVu Serif", HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(name.Compare(familyOnly), 0);
}

}  // namespace
}  // namespace vidadi
