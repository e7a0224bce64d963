#pragma once
// A batch run's console with the plug-in's warning lines taken out: they
// share standard output with the script's own lines, which are what a test
// compares. The warnings themselves are asserted where a test is about them.

#include <sstream>
#include <string>

namespace verdant::testing {

inline std::string WithoutWarnings(const std::string& out) {
  std::istringstream lines(out);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("Vidadi: ")) kept += line + "\n";
  return kept;
}

}  // namespace verdant::testing
