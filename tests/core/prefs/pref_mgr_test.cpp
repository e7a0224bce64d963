// The plug-in's own preferences: defaults, what reaches the preference file
// at unload and comes back at the next start, observers, the model's keys,
// and a damaged preference file.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/prefs/annot_model_options.h"
#include "plugin/init_sequence.h"
#include "tests/core/prefs/pref_test_fixture.h"

namespace vidadi {
namespace {

using prefs_testing::Key;
using prefs_testing::PrefStoreTest;

// Checks the plug-in's own preferences from the store's creation to its unload. At creation
// CVXPrefMgr lays the stored "Vidadi"/"Prefs" cabinet over the built-in defaults and passes three
// keys to the model options. SetValue changes the value in memory and tells observers, and
// DestroyInstance writes back just what differs from the defaults. Stored cabinets and model
// options must therefore be in place before the first Instance() call, and a stored result can be
// judged only after the store has ended or restarted. This table lists the flags that are on by
// default.
constexpr const char* kBoolTrue[] = {"autoOpenNotes",        "alwaysUseIdent",
                                     "transparencyOK",       "sideNotes",
                                     "odmaEnabled",          "confirmEBRMerge",
                                     "commentPanelOnImport", "openToolbarsForReviews",
                                     "showMarkupModifiers",  "sendFinalApprovalEmail"};
// These flags are off by default; both tables are checked for the kind as well as the value, since
// a missing entry could also read as false.
constexpr const char* kBoolFalse[] = {"autoOpenOther",         "printNotesOpaque",
                                      "noisyVidadi",           "copyTextToDrawAnnot",
                                      "copyTextToMarkupAnnot", "emptyContentToolTip"};

/// The stored "Vidadi"/"Prefs" cabinet as a value; empty when none is stored.
CAgg StoredPrefs() {
  CAgg value;
  const SXCabinet stored = gHost.verdView->GetPrefCabinet("Vidadi", "Prefs");
  // With nothing stored there is no cabinet to destroy, and the value stays empty.
  if (stored == nullptr) return value;
  value.AssignCabinet(stored);
  // The cabinet is this caller's to destroy. The value is returned afterwards, so it must hold the
  // entries itself by then.
  gHost.sxExtra->DestroyCabinet(stored);
  return value;
}

TEST_F(PrefStoreTest, NothingStoredGivesTheDefaultsAndStoresNothing) {
  // A stale entry that only repeats a default goes at unload.
  const SXCabinet stale = gHost.sxExtra->NewCabinet();
  gHost.sxExtra->CabinetPutBool(stale, "sideNotes", true);
  // Stored before the first Instance() call, because the store reads the cabinet when it is
  // created.
  gHost.verdViewUI->SetPrefCabinet("Vidadi", "Prefs", stale);
  gHost.sxExtra->DestroyCabinet(stale);

  CVXPrefMgr& store = CVXPrefMgr::Instance();
  for (const char* key : kBoolTrue) {
    CAgg& value = store.GetValue(key);
    EXPECT_EQ(value.GetKind(), kAggBool) << key;
    EXPECT_TRUE(value.AsBool()) << key;
  }
  for (const char* key : kBoolFalse) {
    CAgg& value = store.GetValue(key);
    EXPECT_EQ(value.GetKind(), kAggBool) << key;
    EXPECT_FALSE(value.AsBool()) << key;
  }
  EXPECT_EQ(store.GetValue("alwaysZoomZoom").GetKind(), kAggDouble);
  EXPECT_EQ(store.GetValue("alwaysZoomZoom").AsDouble(), 1.0);
  EXPECT_EQ(store.GetValue("maxPDFCommentsSize").GetKind(), kAggInt);
  EXPECT_EQ(store.GetValue("maxPDFCommentsSize").AsInt(), 5);
  // Its default is a host text, whereas the URL key below has no default and so no kind yet.
  EXPECT_EQ(store.GetValue("lastViewedStampCategory").GetKind(), kAggHostText);
  EXPECT_EQ(store.GetValue("lastBBRURL").GetKind(), kAggEmpty);  // made empty on asking

  // "sideNotes" off and on again equals its default: nothing is stored.
  store.SetValue("sideNotes", CAgg(false));
  store.SetValue("sideNotes", CAgg(true));
  EXPECT_TRUE(CVXPrefMgr::DestroyInstance());
  // Checked twice: first what the host holds in memory, then what it finds when it reads the file
  // again.
  EXPECT_EQ(StoredPrefs().GetKind(), kAggEmpty);
  verdant::UsePreferenceFile(file_);
  EXPECT_EQ(StoredPrefs().GetKind(), kAggEmpty);
}

TEST_F(PrefStoreTest, ChangesSurviveARestartThroughTheFile) {
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  store.SetValue("maxPDFCommentsSize", CAgg(std::int32_t{7}));
  store.SetValue("lastBBRURL", CAgg(Key("https://review.vidadi.example/x").get()));
  store.SetValue("autoOpenNotes", CAgg(false));

  // The old store has ended here, so only again may be used below; store refers to an object that
  // is gone.
  CVXPrefMgr& again = Restart(file_);
  EXPECT_EQ(again.GetValue("maxPDFCommentsSize").AsInt(), 7);
  EXPECT_FALSE(again.GetValue("autoOpenNotes").AsBool());
  const CTextStringPtr url(
      TextString::CloneAs(again.GetValue("lastBBRURL").AsTextString(), kTextPDF));
  EXPECT_STREQ(TextString::GetBytes(url.get()), "https://review.vidadi.example/x");
  EXPECT_TRUE(again.GetValue("sideNotes").AsBool());
  EXPECT_EQ(again.GetValue("alwaysZoomZoom").AsDouble(), 1.0);

  // Only the changes were stored.
  CAgg stored = StoredPrefs();
  // The three are maxPDFCommentsSize, lastBBRURL and autoOpenNotes. Reading sideNotes and
  // alwaysZoomZoom above did not add them.
  EXPECT_EQ(stored.AsStringDict().size(), 3u);
}

// Writes each call down as text, so one comparison checks which setters ran, with what value and
// in what order.
struct RecordingOptions : AnnotModelOptions {
  std::vector<std::string> calls;
  void SetTransparencyOK(bool on) override {
    calls.push_back(std::string("transparency ") + (on ? "1" : "0"));
  }
  void SetSideNotes(bool on) override {
    calls.push_back(std::string("sideNotes ") + (on ? "1" : "0"));
  }
  void SetPrintCommentPopups(bool on) override {
    calls.push_back(std::string("popups ") + (on ? "1" : "0"));
  }
};

TEST_F(PrefStoreTest, TheModelTakesItsKeysAtCreationAndOnEveryWrite) {
  const SXCabinet stored = gHost.sxExtra->NewCabinet();
  gHost.sxExtra->CabinetPutBool(stored, "printCommentPopups", true);  // no default of its own
  // Goes against the default of true, so a 0 in the first call shows that the stored value wins.
  gHost.sxExtra->CabinetPutBool(stored, "transparencyOK", false);
  gHost.verdViewUI->SetPrefCabinet("Vidadi", "Prefs", stored);
  gHost.sxExtra->DestroyCabinet(stored);

  RecordingOptions options;
  // Must come before Instance(), as the first calls are made while the store is being created.
  CVXPrefMgr::SetModelOptions(&options);
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  // The 0 and the last 1 come from the cabinet, the middle 1 from the default of sideNotes.
  EXPECT_EQ(options.calls, (std::vector<std::string>{"transparency 0", "sideNotes 1", "popups 1"}));

  options.calls.clear();
  store.SetValue("sideNotes", CAgg(false));
  // Not one of the model's keys, so it adds no call to the list.
  store.SetValue("autoOpenOther", CAgg(true));
  EXPECT_EQ(options.calls, (std::vector<std::string>{"sideNotes 0"}));
  // options is a local and the store lives on after the test body, so the pointer has to be taken
  // back.
  CVXPrefMgr::SetModelOptions(nullptr);
}

// Records the three kinds of notice in one list, which keeps their order. With removeOnNotice set,
// it unregisters itself at its first value notice.
struct RecordingObserver : CVXPrefMgr::CVXPrefMgrObserver {
  std::vector<std::string> seen;
  CVXPrefMgr* removeOnNotice = nullptr;
  void OnValueChanged(const TextString* key) override {
    seen.push_back(std::string("value ") + TextString::GetBytes(key));
    // Runs while the store is still telling its observers, so that walk has to survive losing the
    // entry it is at.
    if (removeOnNotice != nullptr) removeOnNotice->RemoveObserver(this);
  }
  void OnHostPrefByIdChanged(std::uint8_t number) override {
    seen.push_back("number " + std::to_string(number));
  }
  void OnHostPrefChanged(const char* section, const char* key, std::int16_t type) override {
    seen.push_back(std::string("host ") + section + "/" + key + " " + std::to_string(type));
  }
};

TEST_F(PrefStoreTest, ObserversHearEveryWriteOnce) {
  CVXPrefMgr& store = CVXPrefMgr::Instance();
  RecordingObserver first;
  RecordingObserver leaving;
  leaving.removeOnNotice = &store;
  store.AddObserver(&first);
  store.AddObserver(&first);  // a set: told once
  store.AddObserver(&leaving);

  store.SetValue("noisyVidadi", CAgg(true));
  store.SetHostPrefById(kVerdPrefHideCommentToolTips, CAgg(true));
  // Observers are told of the call, not of its success: a number or type code that stores nothing
  // is announced too.
  store.SetHostPrefById(200, CAgg(true));  // no such number: only told
  store.WriteHostPref("Vidadi", "StampsPaletteInvisible", kHostPrefBool, CAgg(true));
  store.WriteHostPref("Vidadi", "Nothing", 7, CAgg(true));  // unknown type code: only told
  store.RemoveObserver(&first);
  // By now both observers are out, so this second write must appear in neither list.
  store.SetValue("noisyVidadi", CAgg(false));

  // Five writes give five notices although first was added twice. The numbers are the raw ones:
  // 140 is the tool-tip preference, and the 0 after the section and key is the Boolean type code.
  EXPECT_EQ(first.seen, (std::vector<std::string>{"value noisyVidadi", "number 140", "number 200",
                                                  "host Vidadi/StampsPaletteInvisible 0",
                                                  "host Vidadi/Nothing 7"}));
  // It left during the first notice, so it hears none of the four writes that follow.
  EXPECT_EQ(leaving.seen, (std::vector<std::string>{"value noisyVidadi"}));
  EXPECT_TRUE(store.GetValue("noisyVidadi").GetKind() == kAggBool);
}

TEST_F(PrefStoreTest, ADamagedPreferenceFileIsSetAsideAndTheDefaultsStand) {
  std::filesystem::create_directories(file_.parent_path());
  // The text breaks off inside an entry with both braces still open, so it cannot be read as a
  // whole cabinet.
  std::ofstream(file_) << "verdant-cabinet 1\nsection \"Vidadi\" {\ncabinet \"Prefs\" {\nint";
  verdant::UsePreferenceFile(file_);

  CVXPrefMgr& store = CVXPrefMgr::Instance();
  EXPECT_EQ(store.GetValue("maxPDFCommentsSize").AsInt(), 5);
  std::filesystem::path aside = file_;
  // Adds to the full file name instead of replacing its extension.
  aside += ".damaged";
  EXPECT_TRUE(std::filesystem::exists(aside));

  // The next write makes a sound file again.
  store.SetValue("maxPDFCommentsSize", CAgg(std::int32_t{9}));
  // Restarting reads the file anew, so the 9 shows that it can be parsed again.
  EXPECT_EQ(Restart(file_).GetValue("maxPDFCommentsSize").AsInt(), 9);
}

TEST_F(PrefStoreTest, TheUnloadStepWritesThePreferencesBack) {
  CVXPrefMgr::Instance().SetValue("odmaEnabled", CAgg(false));
  // The list is kept in a variable because the iterator below points into it until the step has
  // run.
  const auto steps = TermSteps();
  const auto step = std::find_if(steps.begin(), steps.end(), [](const SequenceStep& s) {
    return std::string(s.name) == "CVXPrefMgr::DestroyInstance";
  });
  // Stops the test if no step has that name; the end iterator must not be followed below.
  ASSERT_NE(step, steps.end());
  // Runs the step as the unload sequence would, instead of calling DestroyInstance directly, so
  // its entry in the list is tested too.
  EXPECT_TRUE(step->run());
  EXPECT_FALSE(CVXPrefMgr::HasInstance());
  verdant::UsePreferenceFile(file_);
  // Instance() makes a new store here, and its default for this key is true, so false can only
  // have come from the file.
  EXPECT_FALSE(CVXPrefMgr::Instance().GetValue("odmaEnabled").AsBool());
}

}  // namespace
}  // namespace vidadi
