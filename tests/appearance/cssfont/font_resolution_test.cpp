// Resolving CSS font records to fonts of a form's default resources.
#include <gtest/gtest.h>

#include "appearance/cssfont/css_font_data.h"
#include "appearance/cssfont/document_font_catalogue.h"
#include "appearance/fonts/font_resources.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

class FontResolution : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
    zil_ = gHost.pdModel->ZilDocOfDoc(doc_);
    resources_ = GetFormDefaultResources(zil_);
  }
  void TearDown() override {
    ForgetDocumentFonts(zil_);
    gHost.pdModel->CloseDoc(doc_);
  }

  CSSFontData Record(std::int32_t script, const char* generic, std::int32_t weight,
                     bool italic) const {
    CSSFontData record(resources_);
    record.script = script;
    if (generic) record.genericFamily = A(generic);
    record.weight = weight;
    if (italic) record.style = A("italic");
    return record;
  }

  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
  ZilDoc zil_ = nullptr;
  ZilObj resources_;
};

TEST_F(FontResolution, StandardFontsFollowGenericFamilyWeightAndStyle) {
  const struct {
    const char* generic;
    std::int32_t weight;
    bool italic;
    const char* font;
  } cases[] = {
      {"monospace", 700, true, "CoBO"}, {"serif", 400, false, "TiRo"},
      {"cursive", 800, false, "TiBo"},  {"fantasy", 300, true, "TiIt"},
      {nullptr, 400, true, "HeOb"},     {"sans-serif", 700, true, "HeBO"},
  };
  for (const auto& c : cases) {
    CSSFontData record = Record(kCSSScriptRoman, c.generic, c.weight, c.italic);
    EXPECT_EQ(record.ResolveResourceFont(false), A(c.font)) << c.font;
    EXPECT_EQ(gHost.zil->ObjectType(GetFontFromResources(resources_, A(c.font))), kZilDict)
        << c.font << " is made in the resources";
  }
}

TEST_F(FontResolution, AnyScriptSearchesTheFormsFontsThenFallsBack) {
  CSSFontData strict = Record(kCSSScriptAny, nullptr, 700, false);
  EXPECT_EQ(strict.ResolveResourceFont(false), kNullAtom);
  CSSFontData lenient = Record(kCSSScriptAny, nullptr, 700, false);
  EXPECT_EQ(lenient.ResolveResourceFont(true), A("HeBo"));
  // A family that a resource font serves wins over every fallback.
  CSSFontData named = Record(kCSSScriptAny, nullptr, 700, false);
  named.families.push_back({A("Anything"), A("Mine")});
  EXPECT_EQ(named.ResolveResourceFont(true), A("Mine"));
}

TEST_F(FontResolution, FamiliesMatchResourceFontsOfTheSameWeightAndStyle) {
  // A system font's dictionary names its family in its descriptor.
  const ZilObj mono = GetFontResource(resources_, A("DejaVuSansMono"));
  ASSERT_EQ(gHost.zil->ObjectType(mono), kZilDict);
  CSSFontData probe(resources_);
  probe.MatchFont(mono);
  ASSERT_NE(probe.families.front().family, kNullAtom);
  const SXAtom family = probe.families.front().family;
  EXPECT_EQ(probe.weight, 400);
  EXPECT_FALSE(probe.genericUnknown &&
               probe.FormatFontText(Fixed::FromInt(9)).find(",") != std::string::npos)
      << "a generic family the font does not name is not printed";

  CSSFontData same = Record(kCSSScriptAny, nullptr, 400, false);
  same.families.push_back({family, kNullAtom});
  same.useNonEmbeddable = true;
  EXPECT_TRUE(same.MatchFamiliesToResources());
  EXPECT_EQ(same.GetResourceFontName(), A("DejaVuSansMono"));

  CSSFontData bolder = Record(kCSSScriptAny, nullptr, 700, false);
  bolder.families.push_back({family, kNullAtom});
  EXPECT_FALSE(bolder.MatchFamiliesToResources());

  CSSFontData embeddedOnly = Record(kCSSScriptAny, nullptr, 400, false);
  embeddedOnly.families.push_back({family, kNullAtom});
  embeddedOnly.useNonEmbeddable = false;
  EXPECT_TRUE(embeddedOnly.MatchFamiliesToResources()) << "the font travels with the document";
}

TEST_F(FontResolution, TheCatalogueFindsFormFontsByScript) {
  GetFontResource(resources_, A("TiRo"));
  GetFontResource(resources_, A("Cour"));
  const SXAtom found = FindCatalogueFontOfScript(zil_, kCSSScriptRoman);
  EXPECT_TRUE(found == A("TiRo") || found == A("Cour"));
  EXPECT_EQ(FindCatalogueFontOfScript(zil_, 25), kNullAtom);
}

}  // namespace
}  // namespace vidadi
