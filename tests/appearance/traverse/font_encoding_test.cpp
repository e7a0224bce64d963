// How characters become the codes of fonts with different encodings.
#include <gtest/gtest.h>

#include <string>

#include "appearance/traverse/font_text_encoding.h"
#include "appearance/traverse/glyph_names.h"
#include "tests/appearance/traverse/font_dicts.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

using testing::ScratchDoc;

// Writes each byte as two uppercase digits, so that the expected codes can stand as plain text in
// the tables: the bytes 41 E9 80 become "41E980".
std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[4];
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would widen to a negative int without the cast:
    // 0xE9 would print as FFFFFFE9 and be cut to "FFF" by the four-byte buffer.
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
    out += digits;
  }
  return out;
}

class FontEncoding : public ::testing::Test {
 protected:
  // The host must run before the scratch document is made.
  const bool live_ = (verdant::testing::LiveHost(), true);
  // Members are initialised in the order of their declaration, so this one must stay below live_;
  // its constructor already calls through gHost.
  ScratchDoc scratch;
};

// Builds one font for each kind of encoding, then encodes short texts and compares the bytes. A
// character that a simple font cannot show comes out as 95, the WinAnsi bullet.
TEST_F(FontEncoding, CharactersBecomeTheCodesOfEachEncoding) {
  const ZilObj differences = scratch.Dict();
  ScratchDoc::Put(differences, "BaseEncoding", scratch.Name("WinAnsiEncoding"));
  // A number in Differences sets the next code and each name after it takes one code more: 65 is
  // uni263A, 200 is uni0416 and 201 is notaglyph, the name that gives no character.
  ScratchDoc::Put(differences, "Differences",
                  scratch.Array({scratch.Int(65), scratch.Name("uni263A"), scratch.Int(200),
                                 scratch.Name("uni0416"), scratch.Name("notaglyph")}));
  const ZilObj macBase = scratch.Dict();
  ScratchDoc::Put(macBase, "BaseEncoding", scratch.Name("MacRomanEncoding"));
  const ZilObj fonts[] = {
      scratch.SimpleFont(scratch.Name("WinAnsiEncoding")),
      scratch.SimpleFont(scratch.Name("MacRomanEncoding")),
      scratch.SimpleFont(differences),
      scratch.SimpleFont(macBase),
      scratch.SimpleFont(ZilObj{}),
      scratch.CidFont("Japan1", "UniJIS-UCS2-H"),
      scratch.CidFont("Japan1", "90ms-RKSJ-H"),
  };
  // Indexes into fonts, so the order here must match the order of that array.
  enum { kWin, kMac, kDiff, kMacBase, kPlain, kUcs2, kSjis };
  // Simple fonts give one byte a character, while kUcs2 writes each UTF-16 unit as two bytes, high
  // byte first, so U+1F600 keeps its surrogate pair as D83D DE00. In kSjis the width varies:
  // U+3042 takes 82 A0 and A takes only 41.
  const struct {
    int font;
    std::u16string text;
    const char* codes;
  } cases[] = {
      {kWin, u"A\u00E9\u20AC", "41E980"},
      {kWin, u"\u2022\u02D8\u0160", "95958A"},  // a breve WinAnsi lacks becomes its bullet
      {kMac, u"\u00E9\u2020\u02C7\u02C6", "8EA0FFF6"},
      {kDiff, u"\u263A", "41"},
      {kDiff, u"A", "95"},  // its code now shows the smiley
      {kDiff, u"\u0416\u00E9\u20AC", "C8E980"},
      {kMacBase, u"\u00C4", "80"},
      {kPlain, u"\u00E9\u2022", "E980"},
      {kUcs2, u"A\u3042", "00413042"},
      {kUcs2, u"\U0001F600", "D83DDE00"},
      {kSjis, u"\u3042A", "82A041"},
  };
  for (const auto& c : cases) {
    const FontTextEncoding encoding = FontTextEncoding::ForFont(fonts[c.font]);
    EXPECT_EQ(Hex(EncodeTextForFont(c.text, encoding)), c.codes) << c.codes;
  }
  // A code no name gives stands for nothing the text can ask for.
  const FontTextEncoding diff = FontTextEncoding::ForFont(fonts[kDiff]);
  // Stops the test here when there is no table, since the next line dereferences it.
  ASSERT_TRUE(diff.codeTable);
  EXPECT_EQ((*diff.codeTable)[201], kNoCharacter);
}

// The flags are separate from the kind: UniJIS-UCS2-H encodes as Unicode yet leaves unicodeCMap
// false, and of the two KSC names only KSCms-UHC-H sets kscCMap.
TEST_F(FontEncoding, FontsReportTheirCollectionsAndCMaps) {
  const struct {
    const char* ordering;
    const char* cmap;
    FontCollection collection;
    std::int32_t script;
    bool unicodeCMap, kscCMap;
    FontEncodingKind kind;
  } cases[] = {
      {"Korea1", "UniKS-UCS2-H", FontCollection::kKorean, kFontScriptKorean, true, false,
       FontEncodingKind::kUnicode},
      {"Korea1", "KSCms-UHC-H", FontCollection::kKorean, kFontScriptKorean, false, true,
       FontEncodingKind::kCodes},
      {"Korea1", "KSC-H", FontCollection::kKorean, kFontScriptKorean, false, false,
       FontEncodingKind::kCodes},
      {"GB1", "UniGB-UTF16-H", FontCollection::kSimplifiedChinese, kFontScriptSimplifiedChinese,
       true, false, FontEncodingKind::kUnicode},
      {"Japan1", "UniJIS-UCS2-H", FontCollection::kJapanese, kFontScriptJapanese, false, false,
       FontEncodingKind::kUnicode},
      {"Identity", "Identity-H", FontCollection::kOther, kFontScriptUnicode, false, false,
       FontEncodingKind::kUnicode},
  };
  for (const auto& c : cases) {
    const FontTextEncoding e = FontTextEncoding::ForFont(scratch.CidFont(c.ordering, c.cmap));
    EXPECT_EQ(e.collection, c.collection) << c.cmap;
    EXPECT_EQ(e.script, c.script) << c.cmap;
    EXPECT_EQ(e.unicodeCMap, c.unicodeCMap) << c.cmap;
    EXPECT_EQ(e.kscCMap, c.kscCMap) << c.cmap;
    EXPECT_EQ(e.kind, c.kind) << c.cmap;
  }
  // A null object in place of a font still gives a usable encoding, of Unicode kind and with no
  // particular collection.
  const FontTextEncoding none = FontTextEncoding::ForFont(ZilObj{});
  EXPECT_EQ(none.kind, FontEncodingKind::kUnicode);
  EXPECT_EQ(none.collection, FontCollection::kOther);
}

// Both encodings are made before either is used, so a code table shared between fonts would show
// up as the second font's glyph in the first one's result.
TEST_F(FontEncoding, TwoFontsKeepTheirOwnDifferences) {
  const auto fontWith = [&](const char* glyph) {
    const ZilObj encoding = scratch.Dict();
    ScratchDoc::Put(encoding, "Differences", scratch.Array({scratch.Int(66), scratch.Name(glyph)}));
    return FontTextEncoding::ForFont(scratch.SimpleFont(encoding));
  };
  // Each font puts its own letter at code 66, which is hex 42, and lacks the other's. The same two
  // letters therefore give 42 95 with the first font and 95 42 with the second.
  const FontTextEncoding first = fontWith("uni0416");
  const FontTextEncoding second = fontWith("uni0436");
  EXPECT_EQ(Hex(EncodeTextForFont(u"\u0416\u0436", first)), "4295");
  EXPECT_EQ(Hex(EncodeTextForFont(u"\u0416\u0436", second)), "9542");
}

// The digits after "uni" may be in either case, but three of them are too few, and such a name
// gives 0 just as an unknown one does.
TEST_F(FontEncoding, GlyphNamesGiveTheirCharacters) {
  const struct {
    const char* name;
    char16_t value;
  } cases[] = {{"A", u'A'},         {"space", u' '},        {"eacute", u'\u00E9'},
               {"Euro", u'\u20AC'}, {"uni263A", u'\u263A'}, {"uni263a", u'\u263A'},
               {"uni263", 0},       {"bogus", 0},           {"quotesingle", u'\''}};
  for (const auto& c : cases) EXPECT_EQ(UnicodeOfGlyphName(c.name), c.value) << c.name;
}

}  // namespace
}  // namespace vidadi
