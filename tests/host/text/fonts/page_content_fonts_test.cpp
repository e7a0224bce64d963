// Page-content fonts made from system fonts: the dictionaries a renderer
// needs, embedded files and ToUnicode maps.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host/document/objects/object_refs.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/font_ops.h"
#include "host/text/fonts/standard_font_metrics.h"
#include "host/text/fonts/sys_font_catalog.h"
#include "pdfedit_write_table.h"

namespace verdant {
namespace {

// Builds page-content fonts from installed system fonts, finishes them and inspects the resulting
// PDF dictionaries with qpdf. Each test finds a face, creates a font with chosen flags, calls
// FinishFont and only then resolves the font object to read its keys. Streams are decoded to text,
// so font files and character maps can be searched as strings. A created font is given back with
// ReleaseFont, and a CMap with ReleaseCMap.
QPDFObjectHandle DictOf(PDEFont font) {
  return ResolveObject(fonts::FontObject(font), "test").object;
}

// Decodes general-purpose filters such as Flate first, so searches work on the plain content even
// if the stream is stored compressed.
std::string StreamText(QPDFObjectHandle stream) {
  const auto data = stream.getStreamData(qpdf_dl_generalized);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

TEST(PageContentFonts, AnEmbeddedTrueTypeFontCarriesWidthsFileAndToUnicode) {
  const PDSysFont source = FindSysFontByPostScriptName("DejaVuSans");
  ASSERT_NE(source, nullptr);
  const PDEFont font = fonts::CreateFontFromSysFont(
      source, kCreateFontEmbed | kCreateFontWinAnsi | kCreateFontWidths);
  fonts::FinishFont(font, 0);
  fonts::FinishFont(font, 0);  // a second finish adds nothing
  QPDFObjectHandle dict = DictOf(font);
  EXPECT_EQ(dict.getKey("/Subtype").getName(), "/TrueType");
  EXPECT_EQ(dict.getKey("/BaseFont").getName(), "/DejaVuSans");
  EXPECT_EQ(dict.getKey("/Encoding").getName(), "/WinAnsiEncoding");
  // One width for each code from 32 to 255, which makes 224. The width of a code therefore sits at
  // its value minus 32, for 'A' at index 33.
  EXPECT_EQ(dict.getKey("/Widths").getArrayNItems(), 224);
  // 'A' (65) in DejaVu Sans is 684 of 1000.
  EXPECT_EQ(dict.getKey("/Widths").getArrayItem(65 - 32).getIntValue(), 684);
  EXPECT_TRUE(dict.getKey("/FontDescriptor").getKey("/FontFile2").isStream());
  EXPECT_TRUE(fonts::FontIsEmbedded(font));
  const std::string toUnicode = StreamText(dict.getKey("/ToUnicode"));
  // Byte 80 is the euro sign in WinAnsi, U+20AC, so this shows that the map follows the encoding
  // and not the bare byte values.
  EXPECT_NE(toUnicode.find("<80> <20AC>"), std::string::npos);
  EXPECT_NE(toUnicode.find("begincmap"), std::string::npos);
  fonts::ReleaseFont(font);
  // The handle is dead after its release, and using it must raise an error.
  EXPECT_THROW(fonts::FontObject(font), HostError);
}

TEST(PageContentFonts, AUrwStandInThatIsNotEmbeddedIsNamedAsTheStandardFont) {
  const PDSysFont source = StandardFontFace("Helvetica-Bold");
  ASSERT_NE(source, nullptr);
  const PDEFont font = fonts::CreateFontFromSysFont(source, kCreateFontWinAnsi);
  fonts::FinishFont(font, 0);
  QPDFObjectHandle dict = DictOf(font);
  EXPECT_EQ(dict.getKey("/BaseFont").getName(), "/Helvetica-Bold");
  EXPECT_EQ(dict.getKey("/Subtype").getName(), "/Type1");
  EXPECT_EQ(dict.getKey("/Widths").getArrayItem(65 - 32).getIntValue(), 722);
  EXPECT_FALSE(fonts::FontIsEmbedded(font));
  fonts::ReleaseFont(font);
}

TEST(PageContentFonts, AType1FileIsEmbeddedInItsThreeParts) {
  PDSysFont source = nullptr;
  for (PDSysFontRec* font : SystemFonts()) {
    // The kind is checked along with the name, because a face of the same name may also be
    // installed in another format.
    if (font->kind == kSysFontKindType1 && font->postScriptName == "NimbusRoman-Regular")
      source = font;
  }
  ASSERT_NE(source, nullptr);
  const PDEFont font = fonts::CreateFontFromSysFont(source, kCreateFontEmbed | kCreateFontWinAnsi);
  fonts::FinishFont(font, 0);
  QPDFObjectHandle file = DictOf(font).getKey("/FontDescriptor").getKey("/FontFile");
  ASSERT_TRUE(file.isStream());
  const std::string bytes = StreamText(file);
  const auto length1 = static_cast<std::size_t>(file.getDict().getKey("/Length1").getIntValue());
  const auto length2 = static_cast<std::size_t>(file.getDict().getKey("/Length2").getIntValue());
  const auto length3 = static_cast<std::size_t>(file.getDict().getKey("/Length3").getIntValue());
  EXPECT_EQ(length1 + length2 + length3, bytes.size());
  // The first part is the clear text up to and including "eexec" and one line-end byte. Those are
  // its last 6 bytes, so the word starts at length1 - 6.
  EXPECT_EQ(bytes.substr(length1 - 6, 5), "eexec");
  // The third part begins after the encrypted one, at length1 + length2, and holds the closing
  // cleartomark.
  EXPECT_NE(bytes.substr(length1 + length2).find("cleartomark"), std::string::npos);
  fonts::ReleaseFont(font);
}

TEST(PageContentFonts, ACidFontMapsUtf16CodesToGlyphs) {
  const PDSysFont source = FindSysFontByPostScriptName("DejaVuSerif");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(fonts::CIDCreateFlags(source, nullptr), kCreateFontEmbed);
  const PDEFont font =
      fonts::CreateCIDFontFromSysFont(source, nullptr, kNullAtom, kCreateFontEmbed);
  fonts::FinishFont(font, 0);
  QPDFObjectHandle dict = DictOf(font);
  EXPECT_EQ(dict.getKey("/Subtype").getName(), "/Type0");
  QPDFObjectHandle descendant = dict.getKey("/DescendantFonts").getArrayItem(0);
  EXPECT_EQ(descendant.getKey("/Subtype").getName(), "/CIDFontType2");
  // Identity makes each CID the glyph index itself, so the step from UTF-16 code to glyph has to
  // be made by the embedded Encoding CMap.
  EXPECT_EQ(descendant.getKey("/CIDToGIDMap").getName(), "/Identity");
  EXPECT_TRUE(descendant.getKey("/W").isArray());
  EXPECT_TRUE(descendant.getKey("/FontDescriptor").getKey("/FontFile2").isStream());
  const std::string encoding = StreamText(dict.getKey("/Encoding"));
  EXPECT_NE(encoding.find("begincidrange"), std::string::npos);
  const std::string toUnicode = StreamText(dict.getKey("/ToUnicode"));
  // Each code stands for itself: Cyrillic letters in a range of their own.
  EXPECT_TRUE(
      std::regex_search(toUnicode, std::regex("<04([0-9A-F]{2})> <04[0-9A-F]{2}> <04\\1>")));
  fonts::ReleaseFont(font);
}

TEST(PageContentFonts, CMapsAreThoseInstalled) {
  const PDECMap cmap = fonts::CMapByName(InternAtom("UniJIS-UCS2-H"));
  ASSERT_NE(cmap, nullptr);
  fonts::ReleaseCMap(cmap);
  try {
    fonts::CMapByName(InternAtom("No-Such-CMap"));
    FAIL();
  } catch (const HostError& error) {
    // The error code is checked too, so that an unrelated HostError cannot pass for a missing
    // CMap.
    EXPECT_EQ(error.code(), kErrCMapMissing);
  }
}

}  // namespace
}  // namespace verdant
