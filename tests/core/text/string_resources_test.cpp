// The plug-in's string resources, loaded through the live host.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/text_string.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

class StringResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

// The characters are copied into the returned string before the stack buffer goes away, so a
// caller never holds a pointer into it. Up to 255 bytes fit beside the terminating zero.
std::string Load(StringId id) {
  char buffer[256];
  return CopyLocalizedString(id, buffer, sizeof buffer);
}

TEST_F(StringResourcesTest, LoadsByNumber) {
  EXPECT_EQ(Load(IDS_PDF_FILES), "PDF Files");
  EXPECT_EQ(IDS_PDF_FILES, 6);
  EXPECT_EQ(IDS_SHAREDREVIEW_PREF_VERIFY_REMOVE, 1626);
  EXPECT_EQ(Load(IDS_SHAREDREVIEW_PREF_VERIFY_REMOVE), "Remove this review from the list?");
  EXPECT_EQ(Load(IDS_REAL_VERSION), "0.1.0");
  EXPECT_EQ(Load(IDS_BROWSE), "Browse\xE2\x80\xA6");  // UTF-8, the viewer's encoding

  // Four bytes hold three characters and the terminating zero, so a longer text is cut to fit and
  // still ends properly.
  char small[4];
  EXPECT_STREQ(CopyLocalizedString(IDS_CANCEL, small, sizeof small), "Can");
}

TEST_F(StringResourcesTest, EveryTextSpellsColorOneWay) {
  for (int number = 0; number < int{kStringKeyCount}; ++number) {
    char buffer[4096];
    std::string text = CopyLocalizedString(static_cast<StringId>(number), buffer, sizeof buffer);
    // The cast to unsigned char matters: tolower is undefined for negative values, and the bytes
    // of a UTF-8 ellipsis are negative where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(text.find("colour"), std::string::npos) << "string " << number << ": " << buffer;
  }
}

TEST_F(StringResourcesTest, OutOfRangeNumbersLeaveTheTextAlone) {
  CHostText text("kept", HostTextForm::kPDFText);
  for (const int number : {int{kStringKeyCount}, -1}) {  // one past the last key, and below 0
    const auto id = static_cast<StringId>(number);
    EXPECT_EQ(LoadLocalizedStringInto(id, text.get()), id);
    EXPECT_EQ(text.Compare(CHostText("kept", HostTextForm::kPDFText)), 0);
    // The buffer starts with "x", so a call that merely handed it back untouched would fail the
    // check for an empty string.
    char buffer[8] = "x";
    EXPECT_STREQ(CopyLocalizedString(id, buffer, sizeof buffer), "");
  }
  // With no text to fill, the call still returns the number it was given.
  EXPECT_EQ(LoadLocalizedStringInto(static_cast<StringId>(5), nullptr), 5);
}

TEST_F(StringResourcesTest, KeysWithoutTextLeaveTheTextEmpty) {
  // Starting from "old" shows that a missing key clears the text, whereas a number out of range
  // leaves it as it was.
  CHostText text("old", HostTextForm::kPDFText);
  LoadStringResourceByName("IDS_NO_SUCH_KEY", text.get());
  EXPECT_TRUE(text.IsEmpty());
  text = CHostText("old", HostTextForm::kPDFText);
  LoadStringResourceByIndex(static_cast<StringId>(44), text.get());  // an unused number
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(StringResourcesTest, HoldersLoadLocalizedStrings) {
  const CHostText ok(IDS_OK);
  EXPECT_EQ(ok.Compare(CHostText("OK", HostTextForm::kPDFText)), 0);
  CTextStringPtr record(LoadLocalizedTextString(IDS_YES));
  EXPECT_EQ(record->kind, kTextHostScript);
  EXPECT_STREQ(record.CStr(), "Yes");
}

}  // namespace
}  // namespace vidadi
