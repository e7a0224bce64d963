/*
 * Sends warnings into the channel and reads them back from the recent list, the log file and
 * standard error. Warn keeps and logs a warning during the call, while TellUser leaves the message
 * to the user for idle work, which the tests run by hand. The fixture points the log at a fresh
 * folder for each test. The recent list is not cleared, so the tests look at its end or compare
 * its size before and after. Host errors come in through handlers that add the action and the file
 * to the reason.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "host/runtime/core/event_loop.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search moves on by one character, so overlapping matches count separately: "aa" is found
  // twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class WarningChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    state_ = verdant::testing::MakeFreshTempFolder("warning-channel-");
    verdant::testing::RemoveAtExit(state_);
    ::setenv("XDG_STATE_HOME", state_.c_str(), 1);
  }
  // The time passed in lies 1000 ticks ahead, so work set for shortly after now runs without the
  // test having to wait.
  static void RunIdle() { verdant::RunPendingWork(verdant::NowTicks() + 1000); }

  fs::path state_;
};

TEST_F(WarningChannel, AWarningIsKeptAndLoggedWithWhatWhereAndWhy) {
  Warn({"read the feed", "http://server/reviews/ben.xml", "it is not XML"});
  const auto kept = RecentWarnings();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back().subject, "http://server/reviews/ben.xml");
  EXPECT_EQ(WarningLogPath(), (state_ / "verdant" / "vidadi.log").string());
  EXPECT_NE(Contents(WarningLogPath())
                .find("read the feed (http://server/reviews/ben.xml): it is not XML"),
            std::string::npos);
}

TEST_F(WarningChannel, AFailureThatRepeatsIsToldOnceAndNeverInsideTheCaller) {
  ::testing::internal::CaptureStderr();
  // The capture covers only the calls themselves, so anything told before they return would show
  // up in it.
  for (int i = 0; i < 5; ++i) TellUser({"publish the comments", "plan.pdf", "the server refused"});
  const std::string before = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(before, "the server refused"), 0u) << "told inside the caller";
  ::testing::internal::CaptureStderr();
  RunIdle();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(told, "Could not publish the comments (plan.pdf): the server refused"), 1u)
      << told;
  // Only the message to the user is merged. The log keeps a line for each of the five failures.
  EXPECT_EQ(Count(Contents(WarningLogPath()), "publish the comments (plan.pdf)"), 5u);
}

TEST_F(WarningChannel, ACancelIsNoWarning) {
  const std::size_t before = RecentWarnings().size();
  // WarnOnError returns a handler, called here directly with an error code. The first code adds
  // nothing to the list and the second adds one entry.
  WarnOnError("open the review", "plan.pdf")(0x30000001);
  EXPECT_EQ(RecentWarnings().size(), before);
  WarnOnError("open the review", "plan.pdf")(1);
  EXPECT_EQ(RecentWarnings().size(), before + 1);
}

TEST_F(WarningChannel, AReportGivenADocumentNamesItsFileAndKeepsTheReason) {
  verdant::testing::SamplePdfs samples;
  const std::string path = samples.WithPages(1);
  const PDDoc doc = gHost.forms->OpenDocFile(path.c_str());
  ASSERT_NE(doc, nullptr);
  Guarded(0, WarnOnError("check the pages", doc), [] {
    // The raise leaves the function here; the return below it gives the lambda the int type that
    // matches the fallback 0.
    RaiseHostError(kErrGeneral, "a page is torn");
    return 0;
  });
  WarnOfHostError("mend the pages", doc, [] { RaiseHostError(kErrGeneral, "no glue is left"); });
  // The document is closed before the warnings are read, so they must have taken the file name
  // when they were made.
  gHost.pdModel->CloseDoc(doc);
  const auto kept = RecentWarnings();
  ASSERT_GE(kept.size(), 2u);
  const std::string name = fs::path(path).filename().string();
  EXPECT_EQ(WarningLine(kept[kept.size() - 2]), "check the pages (" + name + "): a page is torn");
  EXPECT_EQ(WarningLine(kept.back()), "mend the pages (" + name + "): no glue is left");
}

}  // namespace
}  // namespace vidadi
