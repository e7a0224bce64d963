// The host texts as the "SXExtra" and "CoreTool" tables serve them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"

namespace verdant {
namespace {

// Both accessors return references into the served tables, so the tests below call the same
// function pointers the host hands out.
const SXExtraTable& Texts() { return SXExtraServed().table; }
const CoreToolTable& Tool() { return CoreToolServed().table; }

// Gives a text back through the same table that made it. unique_ptr skips the deleter for a null
// text, so DestroyText is not called with one.
struct TextDeleter {
  void operator()(SXText text) const { Texts().DestroyText(text); }
};
using Text = std::unique_ptr<SXTextRec, TextDeleter>;

std::string PDFBytes(SXText text) {
  std::size_t count = 0;
  // The block is the caller's and goes back with std::free. Copying by count rather than up to a
  // zero keeps the zero bytes that the UTF-16 form contains.
  char* block = Texts().TextPDFBytes(text, &count);
  std::string bytes(block, count);
  std::free(block);
  return bytes;
}

std::u16string Units(SXText text) { return Texts().TextUnicode(text); }

TEST(HostTexts, ReadAndWriteEveryByteForm) {
  const Text text(Texts().TextFromScriptBytes("caf\xC3\xA9", 0));
  EXPECT_EQ(Units(text.get()), u"café");
  EXPECT_EQ(PDFBytes(text.get()), "caf\xE9");
  EXPECT_STREQ(Texts().TextScriptBytes(text.get(), 0), "caf\xC3\xA9");
  EXPECT_STREQ(Texts().TextEncodedBytes(text.get(), -10), "caf\xE9");
  // The count leaves out the terminator: four units give 8, and reading count + 2 = 10 bytes also
  // checks the two zero bytes that end the block.
  std::size_t count = 0;
  auto* utf16 = static_cast<char*>(Texts().TextBytes(text.get(), 0, &count));
  EXPECT_EQ(std::string(utf16, count + 2), std::string("\0c\0a\0f\0\xE9\0\0", 10));
  std::free(utf16);

  // FE FF marks the rest as big-endian UTF-16, so 04 16 becomes one unit. The written zero and the
  // literal's own zero together form a two-byte terminator.
  const Text marked(Texts().TextFromString("\xFE\xFF\x04\x16\0"));
  EXPECT_EQ(Units(marked.get()), u"\u0416");
  Texts().SetTextLanguage(marked.get(), 0x7275);  // "ru"
  // The language sits between two 00 1B escapes after the mark: 2 + 2 + 2 + 2 + 2 = 10 bytes.
  EXPECT_EQ(PDFBytes(marked.get()), std::string("\xFE\xFF\x00\x1B\x72\x75\x00\x1B\x04\x16", 10));
}

TEST(HostTexts, EditAndCompare) {
  const Text text(Texts().TextFromString("Hello %name%, %name%"));
  const Text name(Texts().TextFromString("Ana"));
  // Only the first match is replaced; the second %name% has to survive.
  Texts().ReplaceInText(text.get(), "%name%", name.get());
  EXPECT_EQ(Units(text.get()), u"Hello Ana, %name%");
  const Text find(Texts().TextFromString("a"));
  const Text with(Texts().TextFromString("aa"));
  // The replacement contains the search text, so a scan that looked again at what it had just
  // written would never end. The capital A of "Ana" is left alone because the match is
  // case-sensitive.
  Texts().ReplaceAllInText(text.get(), find.get(), with.get());
  EXPECT_EQ(Units(text.get()), u"Hello Anaa, %naame%");
  // Source and target are the same text here. Its 19 units must be doubled to 38, so the append
  // has to cope with reading from what it is growing.
  Texts().AppendText(text.get(), text.get());
  EXPECT_EQ(Units(text.get()).size(), 38u);

  const Text upper(Texts().TextFromString("ABC"));
  const Text lower(Texts().TextFromString("abc"));
  // CompareText puts 'A' before 'a', while CompareText2 treats the two as equal.
  EXPECT_LT(Texts().CompareText(upper.get(), lower.get()), 0);
  EXPECT_EQ(Texts().CompareText2(upper.get(), lower.get()), 0);
  Texts().MakeTextEmpty(upper.get());
  EXPECT_TRUE(Texts().TextIsEmpty(upper.get()));
}

TEST(HostTexts, BadInputIsAnError) {
  EXPECT_THROW(Texts().TextUnicode(nullptr), HostError);
  EXPECT_THROW(Texts().TextFromUnicode(u"a", 7), HostError);
  EXPECT_THROW(Texts().TextFromScriptBytes("a", 4242), HostError);
}

TEST(CoreToolScripts, MeasureThenConvert) {
  // A null buffer of size 0 only measures: byte 0x80 becomes U+2022, which takes 2 bytes.
  EXPECT_EQ(Tool().ScriptToUnicode("\x80", 1, -10, nullptr, 0), 2u);
  char out[4] = {};
  EXPECT_EQ(Tool().ScriptToUnicode("\x80z", 2, -10, out, 2), 4u);  // only what fits is written
  EXPECT_EQ(std::string(out, 4), std::string("\x20\x22\0\0", 4));
  bool lost = false;
  // Zhe has no byte in script -10, yet one byte is still counted for its substitute and the loss
  // is reported.
  EXPECT_EQ(Tool().UnicodeToScript("\x04\x16", 2, -10, nullptr, 0, &lost), 1u);
  EXPECT_TRUE(lost);
  EXPECT_EQ(Tool().ScriptOfUnicode("\x00\x41", 2), -10);
  EXPECT_EQ(Tool().ScriptOfUnicode("\x04\x16", 2), 0);
}

}  // namespace
}  // namespace verdant
