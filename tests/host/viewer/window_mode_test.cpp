// The window modes of the program, as a person starts them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/program_run.h"

namespace verdant {
namespace {

/// Runs the program with no display of any kind.
e2e::ProgramRun RunWithoutDisplay(const std::vector<std::string>& args) {
  // The program inherits this process's environment, so the variables are removed here and put
  // back after the run for later tests. One that was not set stays unset.
  std::vector<std::pair<std::string, std::string>> kept;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    // The value is copied before unsetenv, after which the pointer from getenv may no longer be
    // good.
    if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
    unsetenv(name);
  }
  e2e::ProgramRun run = e2e::RunProgram(e2e::VerdantProgram(), args);
  for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
  return run;
}

TEST(WindowMode, WithoutADisplayItSaysSoAndPointsToBatch) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"some.pdf"}}) {
    const e2e::ProgramRun run = RunWithoutDisplay(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--batch"), std::string::npos) << run.err;
    // One newline in all: the message is a single line, with no other output on the error stream.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(WindowMode, WrongConsoleUseIsAUsageError) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--console", "script.js"},
                                               std::vector<std::string>{"--zoom", "a.pdf"}}) {
    const e2e::ProgramRun run = e2e::RunProgram(e2e::VerdantProgram(), args);
    // Status 2 sets wrong usage apart from the missing display, which exits with 1.
    EXPECT_EQ(run.status, 2) << run.err;
  }
}

}  // namespace
}  // namespace verdant
