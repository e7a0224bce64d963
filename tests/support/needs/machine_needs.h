#pragma once
// What a test needs from the machine: a program, a file or a dictionary that a Debian package of
// packages.txt brings, or the privileges a case is about. Where it is missing the test is left
// out, printing what is missing and which package brings it; under continuous integration
// (CI=true) the test fails instead, so that a missing install never passes unseen.
//
//   TEST(Judge, ReadsWhatWeWrite) {
//     VIDADI_NEEDS(verdant::testing::HaveProgram("mutool"), "mutool", "mupdf-tools");
//     ...
//   }
//
// A test of a refusal that binds everyone but the superuser starts with
// VIDADI_RUN_UNPRIVILEGED(): run as root, it runs itself again as the user nobody.
// Every function here is for the test's own thread.

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace verdant::testing {

/// True when this run is continuous integration: the environment has CI=true.
inline bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

/// True when `name` is a program on the PATH.
inline bool HaveProgram(const std::string& name) {
  return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

/// The line a missing need prints: what is missing and the package that brings it.
inline std::string MissingNeed(const std::string& what, const std::string& package) {
  return what + " is missing (Debian package " + package + ", in packages.txt; " +
         (UnderCi() ? "CI must have it" : "scripts/setup installs it") + ")";
}

/// For one case of a table that cannot run here: under CI a failure of the test, elsewhere a
/// printed line. The caller goes on to the next case.
inline void LeaveOutCase(const std::string& why) {
  if (UnderCi())
    ADD_FAILURE() << "cannot run under CI: " << why;
  else
    std::cout << "left out: " << why << "\n";
}

/// What running the current test again as the user nobody gave.
struct UnprivilegedRun {
  std::string missing;  ///< what this machine lacks to do it; empty when it ran
  bool passed = false;  ///< the run passed its one test, not skipping it
  std::string output;   ///< what it printed
};

/// Runs the current test again in this program, as the user nobody (through runuser), with a
/// home, temporary and XDG folders of its own that are removed afterwards. Call it as root.
inline UnprivilegedRun RunThisTestAsNobody() {
  UnprivilegedRun run;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr || !HaveProgram("runuser")) {
    run.missing = "runuser and the user nobody";
    return run;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::string folder = (std::filesystem::temp_directory_path() / "vidadi-nobody-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr ||
      chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
    run.output = "cannot make a folder for the user nobody in " + folder;
    return run;
  }
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "runuser -u nobody -- env HOME='" + folder + "' TMPDIR='" + folder +
                              "' XDG_RUNTIME_DIR='" + folder + "' XDG_CONFIG_HOME='" + folder +
                              "/config' XDG_DATA_HOME='" + folder + "/data' XDG_CACHE_HOME='" +
                              folder + "/cache' '" + program + "' --gtest_filter='" + name +
                              "' 2>&1";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                 run.output.find("[  PASSED  ] 1 test") != std::string::npos &&
                 run.output.find("[  SKIPPED ]") == std::string::npos;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return run;
}

}  // namespace verdant::testing

/// Leaves the test out (elsewhere) or fails it (under CI), saying `why`: what is missing and
/// the package that brings it, or why a peer did not start. For a test body or SetUp.
#define VIDADI_MISSING(why)                                                                    \
  do {                                                                                         \
    const std::string vidadi_why_ = (why);                                                     \
    if (::verdant::testing::UnderCi()) GTEST_FAIL() << "cannot run under CI: " << vidadi_why_; \
    GTEST_SKIP() << "left out: " << vidadi_why_;                                               \
  } while (false)

/// VIDADI_MISSING when `present` is false, naming what is missing and the Debian package that
/// brings it.
#define VIDADI_NEEDS(present, what, package)                                        \
  do {                                                                              \
    if (!(present)) VIDADI_MISSING(::verdant::testing::MissingNeed(what, package)); \
  } while (false)

/// For a test of a refusal that the superuser is not subject to. Run by another user the test
/// goes on; run as root it runs again as the user nobody and ends with that run's result.
#define VIDADI_RUN_UNPRIVILEGED()                                                                 \
  do {                                                                                            \
    if (::geteuid() == 0) {                                                                       \
      const ::verdant::testing::UnprivilegedRun vidadi_run_ =                                     \
          ::verdant::testing::RunThisTestAsNobody();                                              \
      VIDADI_NEEDS(vidadi_run_.missing.empty(), vidadi_run_.missing, "util-linux");               \
      EXPECT_TRUE(vidadi_run_.passed) << "run again as the user nobody:\n" << vidadi_run_.output; \
      return;                                                                                     \
    }                                                                                             \
  } while (false)
