// The plug-in's end when the host has already ended the application engine
// at quit and a second engine still runs (as a feed panel's may): the store
// kinds' script objects are let go while their engine lives, and none is
// given back to an engine that has ended. A wrong order reads freed memory of
// the script engine, which only valgrind sees, so the case runs under it in a
// process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "review/collab/collab_mgr.h"
#include "tests/e2e/program_run.h"
#include "tests/support/live_host.h"
#include "tests/support/needs/machine_needs.h"

namespace vidadi {
namespace {

constexpr const char* kScenario = "CollabExit.DISABLED_UnloadAfterTheAppEngineEnded";

/// Registers a kind from the application engine while a second engine runs.
const char* const kRegisterKind =
    "Collab.addVidadItore('ExitKind', 'Exit kind', {create: function () { return null; }});";

TEST(CollabExit, DISABLED_UnloadAfterTheAppEngineEnded) {
  verdant::testing::LiveHostSession& host = verdant::testing::LiveHost();
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext app = qs.GetAppEngine();
  const QSHFTContext other = qs.NewContext();  // kept past the plug-in's end
  ASSERT_NE(other, nullptr);
  const QSHFTValue result = qs.NewValue(app);
  ASSERT_TRUE(qs.RunScript(app, kRegisterKind, "exit.js", 1, nullptr, nullptr, result));
  qs.ReleaseValue(result);
  ASSERT_NE(CVXCollabMgr::Get()->StoreKinds().Find("ExitKind"), nullptr);
  // Quit (the application engine ends last of the quit's handlers), then the term steps.
  host.ShutDown();
  qs.ReleaseContext(other);  // the host's own, after the plug-in's end
}

#if !defined(__SANITIZE_ADDRESS__)
constexpr int kValgrindFound = 97;

std::string FirstReport(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const std::size_t at = all.find("Invalid");
  return at == std::string::npos ? all.substr(0, 4000) : all.substr(at, 4000);
}
#endif

TEST(CollabExit, TheUnloadGivesNoScriptObjectBackToAnEndedEngine) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::vector<std::string> scenario{self, std::string("--gtest_filter=") + kScenario,
                                          "--gtest_also_run_disabled_tests"};
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime cannot run under valgrind: the case runs under them alone.
  const verdant::e2e::ProgramRun run = verdant::e2e::RunProgram(
      self, std::vector<std::string>(scenario.begin() + 1, scenario.end()));
  const std::string report = run.err;
#else
  VIDADI_NEEDS(verdant::testing::HaveProgram("valgrind"), "valgrind", "valgrind");
  const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                    ("collab-exit-" + std::to_string(::getpid()) + ".log");
  // The engine's machine code (made once a script loops, as the engine's
  // own set-up does) is beyond what valgrind follows: the case runs in the
  // engine's interpreter, which reaches the same objects.
  std::vector<std::string> args{"JSC_useJIT=false", "/usr/bin/valgrind",
                                "--error-exitcode=" + std::to_string(kValgrindFound),
                                "--errors-for-leak-kinds=none", "--log-file=" + log.string()};
  args.insert(args.end(), scenario.begin(), scenario.end());
  const verdant::e2e::ProgramRun run = verdant::e2e::RunProgram("/usr/bin/env", args);
  const std::string report = FirstReport(log);
  std::filesystem::remove(log);
#endif
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out << run.err;
  EXPECT_EQ(run.status, 0) << report;
}

}  // namespace
}  // namespace vidadi
