// The built verdant program: help, version, wrong usage, a missing plug-in.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <filesystem>

#include "tests/e2e/program_run.h"

namespace {

using verdant::e2e::RunProgram;
using verdant::e2e::VerdantProgram;

// Counts newline characters, so an unfinished last line is left out: "a\nb" gives 1. A result of 1
// therefore also proves that the message ended its line.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, VersionLoadsThePluginAndNamesBoth) {
  const auto run = RunProgram(VerdantProgram(), {"--version"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The version macro is a string literal that the preprocessor joins with its neighbours, so both
  // names must carry the one version the tests were built with.
  EXPECT_EQ(run.out, "verdant " VIDADI_TEST_VERSION "\nVidadi " VIDADI_TEST_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, HelpAndWrongUsage) {
  const auto help = RunProgram(VerdantProgram(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("verdant --help | --version"), std::string::npos);
  EXPECT_NE(help.out.find("[--password-file FILE]"), std::string::npos);
  // An unknown option, a surplus argument after a valid one, and `--console` on its own.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frobnicate"}, {"--version", "extra"}, {"--console"}}) {
    const auto run = RunProgram(VerdantProgram(), args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  }
}

TEST(CommandLine, MissingPluginIsOneLineAndStatusOne) {
  // A copy of the program in a folder tree without plugins/.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("verdant-noplugin-" + std::to_string(getpid()));
  // The process id in the name keeps test processes running at once out of each other's tree.
  std::filesystem::create_directories(root / "bin");
  std::filesystem::copy_file(VerdantProgram(), root / "bin" / "verdant",
                             std::filesystem::copy_options::overwrite_existing);
  const auto run = RunProgram(root / "bin" / "verdant", {"--version"});
  // `run` already holds the status and both outputs, so the tree can go before they are checked.
  std::filesystem::remove_all(root);
  // Status 1 tells a failed start from wrong usage, which gives 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find("Vidadi.so"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
