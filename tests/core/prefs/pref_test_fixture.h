#pragma once
// The preference store against the live host, with the host's preference
// file in a folder of the test's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/prefs/pref_mgr.h"
#include "host/runtime/prefs/preference_store.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"

namespace vidadi::prefs_testing {

class PrefStoreTest : public ::testing::Test {
 protected:
  PrefStoreTest() {
    verdant::testing::LiveHost();
    CVXPrefMgr::DestroyInstance();  // a store left by another test writes to its file
    // The host writes its last preference file as it ends, after this test.
    folder_ = verdant::testing::MakeFreshTempFolder("vidadi-prefs-");
    verdant::testing::RemoveAtExit(folder_);
    file_ = folder_ / "verdant" / "preferences";
    verdant::UsePreferenceFile(file_);
  }
  ~PrefStoreTest() override {
    CVXPrefMgr::DestroyInstance();
    std::filesystem::remove_all(folder_);
  }

  /// Unload and a later start: the store writes back, the host reads its
  /// file afresh, and a new store loads.
  static CVXPrefMgr& Restart(const std::filesystem::path& file) {
    EXPECT_TRUE(CVXPrefMgr::DestroyInstance());
    verdant::UsePreferenceFile(file);
    return CVXPrefMgr::Instance();
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

inline CTextStringPtr Key(const char* text) {
  return CTextStringPtr(TextString::Create(text, kTextPDF));
}

}  // namespace vidadi::prefs_testing
