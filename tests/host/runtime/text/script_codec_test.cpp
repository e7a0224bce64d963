// Conversions between Unicode, PDF text strings and the host scripts.
#include <gtest/gtest.h>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/pdf_doc_encoding.h"
#include "host/runtime/text/pdf_text_string.h"
#include "host/runtime/text/script_codec.h"

namespace verdant {
namespace {

TEST(PDFDocEncoding, MapsTheBytesThatDifferFromLatin1) {
  struct Case {
    unsigned char byte;
    char16_t unit;
  };
  // Each byte is checked in both directions, except 0x9F: it decodes to U+FFFD, the replacement
  // character, which identifies no single byte to go back to.
  for (const Case c : {Case{0x41, u'A'}, Case{0x18, 0x02D8}, Case{0x80, 0x2022}, Case{0x92, 0x2122},
                       Case{0xA0, 0x20AC}, Case{0xE9, 0x00E9}, Case{0x9F, 0xFFFD}}) {
    EXPECT_EQ(PDFDocToUnicode(c.byte), c.unit) << int(c.byte);
    if (c.unit != 0xFFFD) {
      EXPECT_EQ(UnicodeToPDFDoc(c.unit), c.byte) << int(c.byte);
    }
  }
  EXPECT_FALSE(UnicodeToPDFDoc(0x0416));  // Cyrillic Zhe has no byte
  bool lost = false;
  // The Zhe is replaced by '?' and sets lost, while the euro sign survives as 0xA0, the place it
  // has in this encoding.
  EXPECT_EQ(EncodePDFDoc(u"a\u0416\u20AC", lost), "a?\xA0");
  EXPECT_TRUE(lost);
}

TEST(ScriptCodec, ConvertsUTF8AndLegacyScripts) {
  EXPECT_EQ(DecodeScript("caf\xC3\xA9", kScriptUTF8), u"café");
  EXPECT_EQ(DecodeScript("\x82\xA0", 1), u"\u3042");  // hiragana a in Shift_JIS
  bool lost = false;
  EXPECT_EQ(EncodeScript(u"\u3042", 1, lost), "\x82\xA0");
  EXPECT_FALSE(lost);
  // The hiragana that script 1 could hold has no byte in script 7, so a '?' takes its place and
  // lost, false until now, becomes true.
  EXPECT_EQ(EncodeScript(u"a\u3042", 7, lost), "a?");  // not in Cyrillic
  EXPECT_TRUE(lost);
  // 0xFF can never begin a UTF-8 sequence; it decodes to the replacement character instead of
  // raising an error.
  EXPECT_EQ(DecodeScript("\xFF", kScriptUTF8), u"\uFFFD");
}

TEST(ScriptCodec, UnknownScriptIsAnErrorNamingTheScript) {
  try {
    DecodeScript("a", 9999);
    // Reached only when DecodeScript returns normally, which would otherwise let the test pass
    // without checking anything.
    FAIL() << "no error raised";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrBadParameter);
    EXPECT_NE(error.detail().find("9999"), std::string::npos);
  }
}

TEST(PDFTextString, LanguageEscapeAndMarkRoundTrip) {
  // The length is given because the bytes contain zeros: mark 2, escape 2, "en" and "US" 4, escape
  // 2, and the letter A 2 make 12.
  const std::string escaped("\xFE\xFF\x00\x1B\x65\x6E\x55\x53\x00\x1B\x00\x41", 12);
  const DecodedPDFText decoded = DecodePDFText(escaped);
  EXPECT_EQ(decoded.units, u"A");
  EXPECT_EQ(decoded.language, 0x656E);
  EXPECT_EQ(decoded.country, 0x5553);
  EXPECT_EQ(EncodePDFText(u"A", 0x656E, 0x5553), escaped);
  // Single bytes are preferred while every unit has one, so the bullet becomes 0x80. One Zhe is
  // enough to move the text to marked UTF-16, and zero language and country write no escape.
  EXPECT_EQ(EncodePDFText(u"A\u2022", 0, 0), "A\x80");
  EXPECT_EQ(EncodePDFText(u"\u0416", 0, 0), std::string("\xFE\xFF\x04\x16", 4));
  // Text that would read back as a mark goes as UTF-16.
  EXPECT_EQ(DecodePDFText(EncodePDFText(u"\u00FE\u00FFx", 0, 0)).units, u"\u00FE\u00FFx");
}

}  // namespace
}  // namespace verdant
