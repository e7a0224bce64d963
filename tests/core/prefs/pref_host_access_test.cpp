// Host preferences through the store: by section, key and type code, and by
// number with the type the host declares for it.
#include <fstream>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/core/prefs/pref_test_fixture.h"

namespace vidadi {
namespace {

using prefs_testing::Key;
using prefs_testing::PrefStoreTest;

// Exercises host preferences through CVXPrefMgr by two routes: section, key and type code, or a
// number whose type the host knows. Values go in as CAgg and are read back after the host has
// loaded its preference file again, so a match proves that they reached the file. Both routes
// return a reference to one scratch value, so a result has to be checked or copied before the next
// read. Other tests cover fallbacks, numbers that give nothing, and a write that fails at unload.
std::string Bytes(CAgg value) {
  // Cloning to one encoding lets values of different text kinds be compared as plain bytes. The
  // clone is freed on return, after its bytes have been copied into the string.
  const CTextStringPtr text(TextString::CloneAs(value.AsTextString(), kTextPDF));
  return TextString::GetBytes(text.get());
}

TEST_F(PrefStoreTest, MissingHostPreferencesReadAsTheirFallbacks) {
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  // A missing flag reads as true and a missing number as -1, so a caller cannot tell these from
  // stored values.
  EXPECT_TRUE(store.ReadHostPref("Vidadi", "absent", kHostPrefBool).AsBool());
  EXPECT_EQ(store.ReadHostPref("Vidadi", "absent", kHostPrefInt).AsInt(), -1);
  EXPECT_EQ(store.ReadHostPref("Vidadi", "absent", kHostPrefIntAlt).AsInt(), -1);
  EXPECT_EQ(store.ReadHostPref("Vidadi", "absent", kHostPrefAtom).AsAtom(), kNullAtom);
  EXPECT_EQ(store.ReadHostPref("Vidadi", "absent", kHostPrefDouble).AsDouble(), -1.0);
  EXPECT_EQ(Bytes(store.ReadHostPref("Vidadi", "absent", kHostPrefCText)), "");
  // Missing host text still has its own kind, while a missing cabinet, or a type code with no
  // reader such as 6, gives an empty value.
  EXPECT_EQ(store.ReadHostPref("Vidadi", "absent", kHostPrefHostText).GetKind(), kAggHostText);
  EXPECT_EQ(store.ReadHostPref("Vidadi", "absent", kHostPrefCabinet).GetKind(), kAggEmpty);
  EXPECT_EQ(store.ReadHostPref("Vidadi", "absent", 6).GetKind(), kAggEmpty);
}

TEST_F(PrefStoreTest, HostPreferencesRoundTripByTypeCode) {
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  const SXAtom atom = gHost.core->InternAtom("WebDAV");
  CAgg dict;
  dict.EntryByName("count") = CAgg(std::int32_t{3});
  store.WriteHostPref("Collab", "Flag", kHostPrefBool, CAgg(false));
  store.WriteHostPref("Collab", "Count", kHostPrefInt, CAgg(std::int32_t{12}));
  store.WriteHostPref("Collab", "Server", kHostPrefAtom, CAgg(atom));
  store.WriteHostPref("Collab", "Ratio", kHostPrefDouble, CAgg(0.25));
  store.WriteHostPref("Collab", "Name", kHostPrefCText, CAgg(Key("Reviewer").get()));
  // The type code decides the form, not the value passed: Name and Title are made alike, but Title
  // reads back as host text.
  store.WriteHostPref("Collab", "Title", kHostPrefHostText, CAgg(Key("Draft notes").get()));
  store.WriteHostPref("Collab", "Servers", kHostPrefCabinet, dict);
  // Writes by section and key are committed here, before the file is read again; the numbered
  // writes in the next test need no such step.
  gHost.verdViewUI->CommitPrefSection("Collab");

  verdant::UsePreferenceFile(file_);  // the host reads the file again
  EXPECT_FALSE(store.ReadHostPref("Collab", "Flag", kHostPrefBool).AsBool());
  // Written under the other integer code: both codes reach the same stored number.
  EXPECT_EQ(store.ReadHostPref("Collab", "Count", kHostPrefIntAlt).AsInt(), 12);
  EXPECT_EQ(store.ReadHostPref("Collab", "Server", kHostPrefAtom).AsAtom(), atom);
  EXPECT_EQ(store.ReadHostPref("Collab", "Ratio", kHostPrefDouble).AsDouble(), 0.25);
  EXPECT_EQ(Bytes(store.ReadHostPref("Collab", "Name", kHostPrefCText)), "Reviewer");
  CAgg& title = store.ReadHostPref("Collab", "Title", kHostPrefHostText);
  EXPECT_EQ(title.GetKind(), kAggHostText);
  EXPECT_EQ(Bytes(title), "Draft notes");
  // This read reuses the scratch value, so title no longer holds the text from here on and had to
  // be checked above.
  CAgg& servers = store.ReadHostPref("Collab", "Servers", kHostPrefCabinet);
  EXPECT_EQ(servers.GetKind(), kAggAtomDict);
  EXPECT_EQ(servers.EntryByName("count").AsInt(), 3);
}

TEST_F(PrefStoreTest, NumberedPreferencesReadAndWriteByTheirTypes) {
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  // Pop-up opacity: 16.16 at the host, a double here.
  EXPECT_EQ(store.GetHostPrefById(kVerdPrefPopupOpacity).GetKind(), kAggDouble);
  EXPECT_EQ(store.GetHostPrefById(kVerdPrefPopupOpacity).AsDouble(), 1.0);
  // In 16.16 form 0x10000 is one, so 0x18000 is 98304 / 65536 = 1.5. It is set at the host
  // directly, so the read below tests the conversion alone.
  VerdPrefValue raw{.type = kVerdPrefTypeFixed, .number = 0x18000};
  gHost.verdView->SetPrefById(kVerdPrefPopupOpacity, &raw);
  EXPECT_EQ(store.GetHostPrefById(kVerdPrefPopupOpacity).AsDouble(), 1.5);

  store.SetHostPrefById(kVerdPrefPopupOpacity, CAgg(0.75));
  store.SetHostPrefById(kVerdPrefHideCommentToolTips, CAgg(true));
  store.SetHostPrefById(kVerdPrefIdentityName, CAgg(Key("A. Reviewer").get()));
  store.SetHostPrefById(kVerdPrefPageCacheBytes, CAgg(std::int32_t{1 << 24}));
  store.SetHostPrefById(kVerdPrefDefaultLayoutMode, CAgg(std::int32_t{2}));
  ColorValue red;
  // Full red: the components are fixed-point too, and RGB leaves the fourth one at zero.
  SetColorValue(red, kColorRGB, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
  store.SetHostPrefById(kVerdPrefRequiredFieldColor, CAgg(red));

  verdant::UsePreferenceFile(file_);  // each write reached the file
  EXPECT_EQ(store.GetHostPrefById(kVerdPrefPopupOpacity).AsDouble(), 0.75);
  EXPECT_TRUE(store.GetHostPrefById(kVerdPrefHideCommentToolTips).AsBool());
  EXPECT_EQ(Bytes(store.GetHostPrefById(kVerdPrefIdentityName)), "A. Reviewer");
  EXPECT_EQ(store.GetHostPrefById(kVerdPrefPageCacheBytes).AsInt(), 1 << 24);
  EXPECT_EQ(store.GetHostPrefById(kVerdPrefDefaultLayoutMode).AsInt(), 2);
  // Kept as a copy, since the value it came from is overwritten by the next read.
  ColorValue read = store.GetHostPrefById(kVerdPrefRequiredFieldColor).AsColor();
  EXPECT_TRUE(ColorValuesEqual(&read, &red));
}

TEST_F(PrefStoreTest, NumbersWithoutAReadableTypeAreEmpty) {
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  // The list mixes plain numbers with named ones and ends at 255, the highest value the eight-bit
  // parameter can take.
  for (const int number : std::initializer_list<int>{
           24, 37, kVerdPrefSubstituteFonts, kVerdPrefDisplayUnits, kVerdPrefDefaultSaveFolder,
           kVerdPrefSigningCertificate, kVerdPrefPlatformContext, kVerdPrefIdCount, 255}) {
    EXPECT_EQ(store.GetHostPrefById(static_cast<std::uint8_t>(number)).GetKind(), kAggEmpty)
        << number;
    store.SetHostPrefById(static_cast<std::uint8_t>(number), CAgg(true));  // writes nothing
  }
  // A write that got through would have created the file, so its absence shows that none of the
  // calls above stored anything.
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(PrefStoreTest, ReadsShareTheScratchValue) {
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  CAgg& first = store.GetHostPrefById(kVerdPrefRecentFileCount);
  // Has to be checked before the next read, which replaces the 8 with a double in the same object.
  EXPECT_EQ(first.AsInt(), 8);
  CAgg& second = store.ReadHostPref("Vidadi", "absent", kHostPrefDouble);
  EXPECT_EQ(&first, &second);
  // first was not assigned again, yet its kind has changed: it names the object that the second
  // read filled.
  EXPECT_EQ(first.GetKind(), kAggDouble);
}

TEST_F(PrefStoreTest, AFailedWriteAtUnloadStillEndsTheStore) {
  // A value that differs from its default of 5 gives the unload something to write.
  CVXPrefMgr::Instance().SetValue("maxPDFCommentsSize", CAgg(std::int32_t{7}));
  std::filesystem::create_directories(folder_);
  // An ordinary file now has the name the host needs for a folder, so the preference file cannot
  // be created beneath it.
  std::ofstream(folder_ / "verdant") << "a file where the folder should be";
  EXPECT_FALSE(CVXPrefMgr::DestroyInstance());
  // The failure is reported by the result only; the instance is gone all the same, so a later
  // start gets a new store.
  EXPECT_FALSE(CVXPrefMgr::HasInstance());
}

}  // namespace
}  // namespace vidadi
