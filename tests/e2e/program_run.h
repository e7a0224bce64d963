#pragma once
// Runs a program and collects its exit status and output.

#include <filesystem>
#include <string>
#include <vector>

namespace verdant::e2e {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
  long peakKiB = 0;  // the largest resident memory the program reached
};

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args);

/// The built program: bin/verdant in the build folder.
std::filesystem::path VerdantProgram();

}  // namespace verdant::e2e
