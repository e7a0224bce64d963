// Glyph names as the host derives them from its fonts, both ways, and a
// font whose Differences use them: saved, read back by pdftotext and drawn
// by two renderers (the pictures stay in the test output folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "appearance/fonts/code_page_table.h"
#include "appearance/fonts/font_resources.h"
#include "appearance/traverse/font_text_encoding.h"
#include "appearance/traverse/glyph_names.h"
#include "core/files/owned_host_stream.h"
#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "tests/support/look_folder.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

TEST(GlyphNames, NamesAndCharactersBothWays) {
  verdant::testing::LiveHost();
  // `name` reads as `character`; `nameOfCharacter` is what the character reads back as.
  const struct {
    const char* name;
    char32_t character;
    const char* nameOfCharacter;
  } cases[] = {
      {"A", U'A', "A"},
      {"Aacute", U'\u00C1', "Aacute"},
      {"zdotaccent", U'\u017C', "zdotaccent"},
      {"upsilondieresistonos", U'\u03B0', "upsilondieresistonos"},
      {"Euro", U'\u20AC', "Euro"},
      {"uni20AC", U'\u20AC', "Euro"},  // the fonts' own name wins over the rule
      {"uni263A", U'\u263A', "smileface"},
      {"uni263a", U'\u263A', "smileface"},
      {"uni2FFF", U'\u2FFF', "uni2FFF"},
      {"u1F600", U'\U0001F600', "u1F600"},
      {"A.sc", U'A', "A"},
      {"uniD800", 0, ""},  // a surrogate is no character
      {"u110000", 0, ""},  // beyond the Unicode range
      {"uni263", 0, ""},
      {"notaglyphname", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnicodeOfGlyphName(c.name), c.character) << c.name;
    if (c.character != 0) {
      EXPECT_EQ(GlyphNameOfUnicode(c.character), c.nameOfCharacter) << c.name;
    }
  }
  EXPECT_EQ(GlyphNameOfUnicode(0), "");
  EXPECT_EQ(GlyphNameOfUnicode(0xDC00), "");
  // The symbol face lists its byte codes as characters; they give no names.
  EXPECT_NE(UnicodeOfGlyphName("sigma1"), U'V');
  // Old spellings stay readable when a font still carries them.
  const char32_t zdot = UnicodeOfGlyphName("Zdot");
  EXPECT_TRUE(zdot == 0 || zdot == U'\u017B') << static_cast<std::uint32_t>(zdot);
}

int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// One page of text lines, each in a font of the page's resources, saved
/// and checked: qpdf finds nothing, the renderers draw without complaint.
class DrawnPage : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
    zilDoc_ = gHost.pdModel->ZilDocOfDoc(doc_);
    fonts_ = gHost.zil->NewDict(zilDoc_, false, 4);
  }
  void TearDown() override {
    if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
  }

  void AddFont(const char* key, ZilObj font) { gHost.zil->DictPut(fonts_, A(key), font); }
  void AddLine(const char* key, const std::string& codes) {
    std::string literal = "(";
    for (const char c : codes) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned char>(c));
      literal += escaped;
    }
    content_ += "/" + std::string(key) + " 20 Tf 1 0 0 1 40 " + std::to_string(y_) + " Tm " +
                literal + ") Tj\n";
    y_ -= 32;
  }

  /// Saves the page under the folder's name and answers what pdftotext reads.
  std::string SaveAndRead(const std::string& folder) {
    content_ = "BT\n" + content_ + "ET\n";
    const CHostStream source(gHost.support->OpenMemoryStream(content_.data(), content_.size()));
    const ZilObj stream =
        gHost.zil->NewStream(zilDoc_, source.get(), 0, false, gHost.zil->NewNull(),
                             gHost.zil->NewNull(), static_cast<std::int64_t>(content_.size()));
    {
      const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
      const ZilObj pageDict = gHost.pdModel->PageObject(page.get());
      gHost.zil->DictPut(pageDict, A("Contents"), stream);
      const ZilObj resources = gHost.zil->NewDict(zilDoc_, false, 1);
      gHost.zil->DictPut(resources, A("Font"), fonts_);
      gHost.zil->DictPut(pageDict, A("Resources"), resources);
    }
    const std::filesystem::path out = verdant::testing::LookFolder(folder);
    const std::string pdf = (out / "page.pdf").string();
    verdant::SaveDocument(doc_, pdf);
    gHost.pdModel->CloseDoc(doc_);
    doc_ = nullptr;

    EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
    EXPECT_EQ(ReadFile(out / "check.txt").find("WARNING"), std::string::npos);
    EXPECT_EQ(RunTool("pdftoppm -r 72 -png '" + pdf + "' '" + (out / "poppler").string() + "' > '" +
                      (out / "poppler.txt").string() + "'"),
              0);
    EXPECT_EQ(RunTool("mutool draw -q -r 72 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf +
                      "' > '" + (out / "mupdf.txt").string() + "'"),
              0);
    // Neither renderer may complain about a font.
    for (const char* log : {"poppler.txt", "mupdf.txt"})
      EXPECT_EQ(ReadFile(out / log).find("ont"), std::string::npos) << ReadFile(out / log);
    EXPECT_EQ(RunTool("pdftotext '" + pdf + "' '" + (out / "text.txt").string() + "'"), 0);
    return ReadFile(out / "text.txt");
  }

  ZilDoc zilDoc_ = nullptr;
  ZilObj fonts_;

 private:
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
  std::string content_;
  double y_ = 740;
};

TEST_F(DrawnPage, DifferencesSpelledByTheLookupRenderAndExtract) {
  // Each character takes a code from 128 on under the name the lookup gives it.
  const std::u16string characters = u"\u00C1\u017C\u20AC\u0150\u0171\u0162\u0111";
  const ZilObj differences = gHost.zil->NewArray(zilDoc_, false, 8);
  gHost.zil->ArrayPut(differences, 0, gHost.zil->NewInteger(zilDoc_, false, 128));
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::string name = GlyphNameOfUnicode(characters[i]);
    ASSERT_FALSE(name.empty());
    gHost.zil->ArrayPut(differences, static_cast<std::int32_t>(i + 1),
                        gHost.zil->NewName(zilDoc_, false, A(name.c_str())));
  }
  const ZilObj encoding = gHost.zil->NewDict(zilDoc_, false, 2);
  gHost.zil->DictPut(encoding, A("BaseEncoding"),
                     gHost.zil->NewName(zilDoc_, false, A("WinAnsiEncoding")));
  gHost.zil->DictPut(encoding, A("Differences"), differences);
  const ZilObj font = gHost.zil->NewDict(zilDoc_, true, 4);
  gHost.zil->DictPut(font, A("Type"), gHost.zil->NewName(zilDoc_, false, A("Font")));
  gHost.zil->DictPut(font, A("Subtype"), gHost.zil->NewName(zilDoc_, false, A("Type1")));
  gHost.zil->DictPut(font, A("BaseFont"), gHost.zil->NewName(zilDoc_, false, A("Times-Roman")));
  gHost.zil->DictPut(font, A("Encoding"), encoding);
  AddFont("GlNm", font);
  // The same names read back give the codes the text is written in.
  const std::string codes = EncodeTextForFont(u"Ab" + characters, FontTextEncoding::ForFont(font));
  ASSERT_EQ(codes.size(), characters.size() + 2);
  for (std::size_t i = 0; i < characters.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(codes[i + 2]), 128 + i) << i;
  AddLine("GlNm", codes);
  EXPECT_NE(SaveAndRead("vidadi_glyph_names").find("AbÁż€ŐűŢđ"), std::string::npos);
}

TEST_F(DrawnPage, CentralEuropeanCodePageLettersShow) {
  // The letters of code page 1250 whose glyph names are old spellings.
  const std::string codes = "\xAF\xBF\xD0\xF0\xD5\xF5\xDB\xFB\xDE\xFE";
  const char* const keys[] = {"WinCP1250+NimbusSans-Regular", "WinCP1250+DejaVuSans"};
  const ZilObj formResources = GetFormDefaultResources(zilDoc_);
  for (const char* key : keys) {
    const ZilObj font = GetFontResource(formResources, A(key));
    ASSERT_EQ(gHost.zil->ObjectType(font), kZilDict) << key;
    AddFont(key, font);
    AddLine(key, codes);
  }
  // Renderers that find glyphs by name draw only names the fonts carry.
  const ZilObj differences = gHost.zil->DictGet(
      gHost.zil->DictGet(GetFontResource(formResources, A(keys[0])), A("Encoding")),
      A("Differences"));
  const std::u32string letters = U"\u017B\u017C\u0110\u0111\u0150\u0151\u0170\u0171\u0162\u0163";
  std::int64_t code = 0;
  for (std::int32_t i = 0; i < gHost.zil->ElementCount(differences); ++i) {
    const ZilObj element = gHost.zil->ArrayGet(differences, i);
    if (gHost.zil->ObjectType(element) == kZilInteger) {
      code = gHost.zil->IntegerValue(element);
      continue;
    }
    const auto at = codes.find(static_cast<char>(code++));
    if (at == std::string::npos) continue;
    const char* name = gHost.core->AtomText(gHost.zil->NameValue(element));
    EXPECT_EQ(UnicodeOfGlyphName(name), letters[at]) << name;
  }
  const std::string text = SaveAndRead("vidadi_code_page_1250");
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find("ŻżĐđŐőŰűŢţ", at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, std::size(keys)) << text;
}

TEST_F(DrawnPage, SignsEveryCodePageSharesShow) {
  // No-break space, soft hyphen, micro sign and middle dot, and the macron of 1252.
  const struct {
    const char* key;
    std::string codes;
  } pages[] = {{"WinCP1250+NimbusSans-Regular", "\xA0\xAD\xB5\xB7"},
               {"WinCP1251+NimbusSans-Regular", "\xA0\xAD\xB5\xB7"},
               {"WinCP1252+NimbusSans-Regular", "\xA0\xAD\xAF\xB5\xB7"},
               {"WinCP1253+NimbusSans-Regular", "\xA0\xAD\xB5\xB7"}};
  const ZilObj formResources = GetFormDefaultResources(zilDoc_);
  for (const auto& page : pages) {
    const ZilObj font = GetFontResource(formResources, A(page.key));
    ASSERT_EQ(gHost.zil->ObjectType(font), kZilDict) << page.key;
    AddFont(page.key, font);
    AddLine(page.key, "x" + page.codes + "x");
    // Renderers that find glyphs by name draw only names the fonts carry.
    const ZilObj differences =
        gHost.zil->DictGet(gHost.zil->DictGet(font, A("Encoding")), A("Differences"));
    std::int64_t code = 0;
    for (std::int32_t i = 0; i < gHost.zil->ElementCount(differences); ++i) {
      const ZilObj element = gHost.zil->ArrayGet(differences, i);
      if (gHost.zil->ObjectType(element) == kZilInteger) {
        code = gHost.zil->IntegerValue(element);
        continue;
      }
      if (page.codes.find(static_cast<char>(code++)) == std::string::npos) continue;
      const std::string name = gHost.core->AtomText(gHost.zil->NameValue(element));
      EXPECT_EQ(GlyphNameOfUnicode(UnicodeOfGlyphName(name)), name) << page.key;
    }
  }
  const std::string text = SaveAndRead("vidadi_code_page_signs");
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find("µ·x", at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, std::size(pages)) << text;
}

}  // namespace
}  // namespace vidadi
