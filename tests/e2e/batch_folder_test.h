#pragma once
// A test fixture for batch runs: a scratch folder holding a two-page input
// document "in.pdf", removed with the fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"

namespace verdant::e2e {

class BatchFolderTest : public ::testing::Test {
 protected:
  /// The folder is named for `tag`; the input's pages are `pageSide` points square.
  BatchFolderTest(const std::string& tag, int pageSide);
  ~BatchFolderTest() override;

  std::string Write(const std::string& name, const std::string& text);
  std::string Path(const std::string& name) const;
  std::string Read(const std::string& name) const;

  /// Runs `verdant --batch` with the script over one file of the folder.
  ProgramRun Batch(const std::string& script, const std::string& input,
                   std::vector<std::string> more = {});

  std::filesystem::path folder_;
};

}  // namespace verdant::e2e
