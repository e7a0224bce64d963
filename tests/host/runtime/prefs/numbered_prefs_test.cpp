// Numbered preferences through the served table: every number answers its
// type and default, writes survive a new store, and bad writes store nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/numbered_prefs.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/tables/served_tables.h"

namespace verdant {
namespace {

// Reads and writes preferences by number through the view table, and by section and key through
// the user interface table. The fixture points the store at a file in a new temporary folder, and
// calling UsePreferenceFile again starts a new store from that file, which is how a test proves
// that a value was really written. Text values that are read belong to the caller and are freed
// with FreeBlock.
const VerdViewTable& View() { return VerdViewServed().table; }
const VerdViewUserInterfaceTable& Ui() { return VerdViewUserInterfaceServed().table; }

class NumberedPrefsTest : public ::testing::Test {
 protected:
  NumberedPrefsTest() {
    // mkdtemp replaces the X characters in place, so it needs a writable string and not a
    // temporary or a literal.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "verdant-numbered-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    // The folder "verdant" does not exist yet; the store has to make it on the first write.
    file_ = folder_ / "verdant" / "preferences";
    UsePreferenceFile(file_);
  }
  ~NumberedPrefsTest() override { std::filesystem::remove_all(folder_); }

  // For a text preference the caller must free value.text; ReadText does this.
  static VerdPrefValue Read(VerdPrefId number) {
    VerdPrefValue value;
    View().GetPrefById(number, &value);
    return value;
  }
  static std::string ReadText(VerdPrefId number) {
    VerdPrefValue value = Read(number);
    // A null text is made visible as "(null)", so a test for "" also shows that an empty default
    // is a real string.
    std::string text = value.text == nullptr ? "(null)" : value.text;
    FreeBlock(value.text);
    return text;
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

TEST_F(NumberedPrefsTest, EveryNumberHasItsRowAndAnswersItsType) {
  const auto prefs = prefs::NumberedPrefs();
  ASSERT_EQ(prefs.size(), static_cast<std::size_t>(kVerdPrefIdCount));
  std::set<std::string> names;
  for (std::size_t i = 0; i < prefs.size(); ++i) {
    // The row's position is its number, so rows must stay in order and without gaps, including
    // those for unassigned numbers.
    EXPECT_EQ(prefs[i].id, i);
    // Values are stored under the name, so two rows sharing one would overwrite each other. The
    // insert reports false for a duplicate.
    EXPECT_TRUE(names.insert(prefs[i].name).second) << prefs[i].name;
    // A row without a type is an unassigned number and has no value to read.
    if (prefs[i].type == kVerdPrefTypeNone) continue;
    VerdPrefValue value = Read(prefs[i].id);
    EXPECT_EQ(value.type, prefs[i].type) << prefs[i].name;
    FreeBlock(value.text);
  }
}

TEST_F(NumberedPrefsTest, DefaultsFitTheViewer) {
  EXPECT_EQ(Read(kVerdPrefPopupOpacity).number, Fixed::kOne);
  EXPECT_EQ(Read(kVerdPrefHideCommentToolTips).number, 0);
  EXPECT_EQ(Read(kVerdPrefRecentFileCount).number, 8);
  // 64 << 20 is 67108864 bytes, or 64 MiB.
  EXPECT_EQ(Read(kVerdPrefPageCacheBytes).number, 64 << 20);
  EXPECT_EQ(ReadText(kVerdPrefHttpUserAgent), "verdant");
  EXPECT_EQ(ReadText(kVerdPrefIdentityName), "");
  const VerdPrefValue grid = Read(kVerdPrefGridColor);
  EXPECT_EQ(grid.color.space, 1);
  EXPECT_EQ(grid.color.components[2].raw, Fixed::kOne);
}

TEST_F(NumberedPrefsTest, WritesReachTheFileAndSurviveANewStore) {
  // In 16.16 form 0x18000 is 1.5, so a fraction has to survive the file as well.
  VerdPrefValue opacity{.type = kVerdPrefTypeFixed, .number = 0x18000};
  View().SetPrefById(kVerdPrefPopupOpacity, &opacity);
  VerdPrefValue hide{.type = kVerdPrefTypeBool, .number = 1};
  View().SetPrefById(kVerdPrefHideCommentToolTips, &hide);
  // Unsigned values travel in the signed number field: 0xFFFFFFF0 is held as -16 and cast back
  // when read, which checks that the top bit is not lost.
  VerdPrefValue cache{.type = kVerdPrefTypeUns32, .number = static_cast<std::int32_t>(0xFFFFFFF0u)};
  View().SetPrefById(kVerdPrefPageCacheBytes, &cache);
  std::string name = "Zoë";
  VerdPrefValue identity{.type = kVerdPrefTypeText, .text = name.data()};
  View().SetPrefById(kVerdPrefIdentityName, &identity);
  VerdPrefValue color{.type = kVerdPrefTypeColor};
  color.color.space = 2;
  // Raw 0x8000 is one half. The other components are left at zero, and one of them is checked
  // after reading.
  color.color.components[3] = Fixed::FromRaw(0x8000);
  View().SetPrefById(kVerdPrefRequiredFieldColor, &color);
  VerdPrefValue layout{.type = kVerdPrefTypeLayoutMode, .number = 3};
  View().SetPrefById(kVerdPrefDefaultLayoutMode, &layout);

  UsePreferenceFile(file_);  // no commit asked for: each write went to the file
  EXPECT_EQ(Read(kVerdPrefPopupOpacity).number, 0x18000);
  EXPECT_EQ(Read(kVerdPrefHideCommentToolTips).number, 1);
  EXPECT_EQ(static_cast<std::uint32_t>(Read(kVerdPrefPageCacheBytes).number), 0xFFFFFFF0u);
  EXPECT_EQ(ReadText(kVerdPrefIdentityName), "Zoë");
  const VerdPrefValue read = Read(kVerdPrefRequiredFieldColor);
  EXPECT_EQ(read.color.space, 2);
  EXPECT_EQ(read.color.components[3].raw, 0x8000);
  EXPECT_EQ(read.color.components[0].raw, 0);
  EXPECT_EQ(Read(kVerdPrefDefaultLayoutMode).number, 3);
}

TEST_F(NumberedPrefsTest, BadNumbersTypesAndValuesStoreNothing) {
  struct Case {
    int number;
    VerdPrefValue value;
  };
  std::string text = "x";
  // The color space 127 and the page mode 9 have the right type but a value out of range, and the
  // certificate is refused although its type matches and a text is given.
  const Case cases[] = {
      {24, {.type = kVerdPrefTypeNone}},                      // unassigned
      {kVerdPrefIdCount, {.type = kVerdPrefTypeBool}},        // past the end
      {kVerdPrefPopupOpacity, {.type = kVerdPrefTypeInt32}},  // wrong type
      {kVerdPrefIdentityName, {.type = kVerdPrefTypeText}},   // no text
      {kVerdPrefGridColor, {.type = kVerdPrefTypeColor, .color = {.space = 127}}},
      {kVerdPrefDefaultPageMode, {.type = kVerdPrefTypePageMode, .number = 9}},
      {kVerdPrefSigningCertificate, {.type = kVerdPrefTypeCertificate, .text = text.data()}},
  };
  for (const Case& bad : cases) {
    try {
      View().SetPrefById(static_cast<VerdPrefId>(bad.number), &bad.value);
      // Reached only when the write did not throw.
      ADD_FAILURE() << "number " << bad.number << " was accepted";
    } catch (const HostError& error) {
      EXPECT_EQ(error.code(), kErrBadParameter);
      // The message must contain the number, so that a caller can tell which preference was
      // refused.
      EXPECT_NE(error.detail().find(std::to_string(bad.number)), std::string::npos)
          << error.detail();
    }
  }
  // The fixture starts without a file, so its absence shows that none of the refused writes
  // reached the disk.
  EXPECT_FALSE(std::filesystem::exists(file_));
  try {
    const VerdPrefValue wrong{.type = kVerdPrefTypeInt32, .number = 1};
    View().SetPrefById(kVerdPrefPopupOpacity, &wrong);
  } catch (const HostError& error) {
    EXPECT_NE(error.detail().find("\"PopupOpacity\") holds a 16.16 number, not an integer"),
              std::string::npos)
        << error.detail();
  }
  EXPECT_THROW(Read(static_cast<VerdPrefId>(37)), HostError);
  EXPECT_THROW(View().GetPrefById(kVerdPrefPopupOpacity, nullptr), HostError);
}

TEST_F(NumberedPrefsTest, AStoredValueOfAnotherTypeReadsAsTheDefault) {
  // Writing by section and key goes around the type check of SetPrefById, so the stored value can
  // disagree with the row.
  Ui().SetPrefString(prefs::kNumberedPrefSection, "PopupOpacity", "half");
  // An integer is the right kind here, but 99 is outside the allowed zoom types, so the read falls
  // back to 0.
  Ui().SetPrefInt(prefs::kNumberedPrefSection, "DefaultZoomType", 99);
  Ui().SetPrefInt(prefs::kNumberedPrefSection, "GridColor", 1);
  EXPECT_EQ(Read(kVerdPrefPopupOpacity).number, Fixed::kOne);
  EXPECT_EQ(Read(kVerdPrefDefaultZoomType).number, 0);
  // Space 1 is the default grid color's space, the same value that DefaultsFitTheViewer expects.
  EXPECT_EQ(Read(kVerdPrefGridColor).color.space, 1);
}

}  // namespace
}  // namespace verdant
