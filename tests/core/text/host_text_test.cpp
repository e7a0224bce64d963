// CHostText and SharedHostTextRef on the live host.
#include <gtest/gtest.h>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

class HostTextTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

// The cast picks the constructor that takes a host text. The null text made this way is a state of
// its own, apart from the empty text of the default constructor.
CHostText NoText() { return CHostText(static_cast<SXText>(nullptr)); }

TEST_F(HostTextTest, ThreeStatesCompareAndFind) {
  const CHostText none = NoText();
  const CHostText empty;
  const CHostText hello("hello", HostTextForm::kPDFText);
  EXPECT_EQ(none.Compare(NoText()), 0);
  // A null text sorts before an empty one, and only two null texts are equal to each other.
  EXPECT_EQ(none.Compare(empty), -1);
  EXPECT_EQ(empty.Compare(none), 1);
  EXPECT_EQ(hello.Find(empty), 0);
  EXPECT_EQ(hello.Find(CHostText("llo", HostTextForm::kPDFText)), 2);
  EXPECT_EQ(hello.Find(CHostText("xyz", HostTextForm::kPDFText)), -1);
  EXPECT_EQ(none.Find(hello), -1);
  // CompareAlt ignores case here, as the two texts differ in nothing else.
  EXPECT_EQ(CHostText("HELLO", HostTextForm::kPDFText).CompareAlt(hello), 0);

  CHostText appended = NoText();
  // Appending an empty text leaves a null text null. The first text with content creates it, and
  // the number then makes "hello7", which has length 6.
  appended.Append(empty);
  EXPECT_EQ(appended.get(), nullptr);
  appended.Append(hello);
  appended.AppendNumber(7);
  EXPECT_EQ(appended.Length(), 6);
}

TEST_F(HostTextTest, BytesInEachForm) {
  CHostText a("A", HostTextForm::kPDFText);
  std::size_t count = 0;
  // The copied bytes belong to the caller, and the block frees them at the end of the test.
  const CHostBlock marked(a.CopyBytes(&count, HostTextForm::kMarkedUTF16, 0));
  EXPECT_EQ(std::string(marked.get(), 6), std::string("\xFE\xFF\0A\0\0", 6));
  // The count covers the mark and one unit, 2 + 2 bytes. The two zeros that close the text follow
  // it but are not counted.
  EXPECT_EQ(count, 4u);

  CHostText empty;
  // An empty text gives a null pointer and not "", so a caller must look at the count or the
  // pointer before reading.
  EXPECT_EQ(empty.GetBytes(&count, HostTextForm::kPDFText), nullptr);
  EXPECT_EQ(count, 0u);

  // PDF text has no single byte for U+0416, so that form falls back to marked UTF-16: FE FF 04 16.
  // In the application's script the same character is the two bytes D0 96.
  CHostText zhe("\xD0\x96", HostTextForm::kAppScript);
  const char* pdf = zhe.GetBytes(&count, HostTextForm::kPDFText);
  EXPECT_EQ(std::string(pdf, count), std::string("\xFE\xFF\x04\x16", 4));
  EXPECT_STREQ(zhe.GetBytes(&count, HostTextForm::kAppScript), "\xD0\x96");
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(zhe.GetByteLength(HostTextForm::kUnicode, kUnicodeUTF8), 2u);
}

// Unicode bytes come in the format asked for, not always as native UTF-16.
TEST_F(HostTextTest, UnicodeBytesInTheFormatAsked) {
  CHostText text("\xD0\x96z", HostTextForm::kAppScript);
  std::size_t count = 0;
  const char* utf8 = text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(std::string(utf8, count), "\xD0\x96z");
  const char* big = text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16BE);
  // The high byte of z is zero, so the expected string gives its length, 4. No mark stands in
  // front in this form.
  EXPECT_EQ(std::string(big, count), std::string("\x04\x16\0z", 4));
  const char* native =
      text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  // The count is in bytes also for UTF-16, so half of it is the number of units.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(native), count / 2), u"\u0416z");
}

TEST_F(HostTextTest, NumbersAtomsAndWhiteSpace) {
  // Reading stops at the first character that is no digit, and a null text counts as 0.
  EXPECT_EQ(CHostText("42ab", HostTextForm::kPDFText).ToInt(), 42);
  EXPECT_EQ(NoText().ToInt(), 0);
  CHostText empty;
  EXPECT_EQ(empty.ToAtom(), kNullAtom);
  CHostText name("Markup", HostTextForm::kPDFText);
  EXPECT_EQ(name.ToAtom(), gHost.core->InternAtom("Markup"));

  CHostText blank(" \t ", HostTextForm::kPDFText);
  // With false only the ends are trimmed, and with true the inner spaces go too, as "a b" and "ab"
  // show below. When nothing is left the text becomes null and not empty.
  blank.TrimWhitespace(false);
  EXPECT_EQ(blank.get(), nullptr);
  CHostText padded(" a b ", HostTextForm::kPDFText);
  padded.TrimWhitespace(false);
  EXPECT_EQ(padded.Compare(CHostText("a b", HostTextForm::kPDFText)), 0);
  padded.TrimWhitespace(true);
  EXPECT_EQ(padded.Compare(CHostText("ab", HostTextForm::kPDFText)), 0);

  CHostText message("Open %docname% now", HostTextForm::kPDFText);
  // The percent signs belong to the placeholder and are replaced with it.
  message.ReplacePlaceholder("%docname%", CHostText("a.pdf", HostTextForm::kPDFText));
  EXPECT_EQ(message.Compare(CHostText("Open a.pdf now", HostTextForm::kPDFText)), 0);
}

TEST_F(HostTextTest, SharedTextLivesUntilTheLastHolder) {
  // One host text is handed to both references, so comparing pointers is enough to tell sharing
  // from copying.
  SXText text = gHost.sxExtra->TextFromString("shared");
  auto first = std::make_unique<SharedHostTextRef>(text, true, true);
  const SharedHostTextRef second(text, false, true);
  EXPECT_EQ(second.get(), text);  // already counted: shared, not duplicated
  first->Release();
  EXPECT_FALSE(gHost.sxExtra->TextIsEmpty(second.get()));  // still alive
}

}  // namespace
}  // namespace vidadi
