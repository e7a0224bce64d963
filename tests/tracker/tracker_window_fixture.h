#pragma once
// The tracker window's tests in the real host: a home folder of their own (data, configuration),
// the real synchronizer, which these tests start, and Apache serving their feeds. The tracker
// closes, the synchronizer is stopped, and the test's reviews and folders go after each test.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/apache_server.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"
#include "tests/support/peer_required.h"
#include "tests/tracker/tracker_session_end.h"
#include "tracker/window/tracker_module.h"

namespace vidadi {

/// The program's one QApplication, on the offscreen platform unless one is set.
inline QApplication& TrackerTestApp() {
  static int argc = 1;
  static char name[] = "tracker_window_test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static auto* app = new QApplication(argc, argv);  // Qt's statics go first
  return *app;
}

class TrackerWindowFixture : public ::testing::Test {
 protected:
  /// `folder` names the test's home under the temporary folder (made unique to the process).
  explicit TrackerWindowFixture(std::string folder) : folder_(std::move(folder)) {}

  void SetUp() override {
    home_ = verdant::testing::ProcessTempFolder(folder_ + "-");
    std::filesystem::remove_all(home_);
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
    setenv("KORVO_IDLE_SECONDS", "3", 1);
    TrackerTestApp();
    verdant::testing::LiveHost();
    StartAFreshResourceManager();
    std::string why;
    apache_ = verdant::testing::ApacheServer::Start("", why);
    if (!apache_) VIDADI_PEER_MISSING("Apache did not start: " + why);
  }
  void TearDown() override {
    tracker_module::ShowTracker({}, false);
    StopTestSynchronizer(SynchronizerLockPath());
    EndResourceManager();
    // The reviews a test recorded are its own: the registry writes them as
    // it goes, and the next test starts without them.
    ForgetTheTestsReviews();
    apache_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home_ / "data", ignored);
    std::filesystem::remove_all(home_ / "config", ignored);
  }

  /// Runs the event loop and the manager's idle work until `done` or 20 s.
  template <typename F>
  bool PumpUntil(F&& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      QApplication::processEvents();
      CResourceManager::Get()->OnIdle();
      if (done()) return true;
      usleep(20000);
    }
    return false;
  }

  std::filesystem::path home_;
  std::unique_ptr<verdant::testing::ApacheServer> apache_;

 private:
  std::string folder_;
};

}  // namespace vidadi
