// Reading the plug-in's strings files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/string_table.h"

namespace verdant {
namespace {

// Gives each test a folder that carries its name, with the "strings" subfolder in place because
// opening an ofstream does not create directories. The folder is removed after the test, passed or
// failed.
class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("strings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "strings");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // The temporary stream closes at the end of the statement, so the content is on disk before
  // anything reads it. Opening truncates, so a second Write replaces the first.
  void Write(const std::string& content) { std::ofstream(StringFileOf(folder_)) << content; }

  std::filesystem::path folder_;
};

TEST_F(StringTableTest, ReadsKeysTextsAndEscapes) {
  // The file itself holds a backslash and n, then two backslashes and a blank. The parser turns
  // these into a line break and one backslash and drops the blanks around keys and values.
  Write("# comment\nIDS_A = One; two\nIDS_B=Line\\nbreak \\\\ \nIDS_EMPTY =\n\n");
  EXPECT_EQ(FindResourceString(folder_, "IDS_A"), "One; two");
  EXPECT_EQ(FindResourceString(folder_, "IDS_B"), "Line\nbreak \\");
  // An empty value is found and empty; a missing key or a missing file gives nullopt instead.
  EXPECT_EQ(FindResourceString(folder_, "IDS_EMPTY"), "");
  EXPECT_EQ(FindResourceString(folder_, "IDS_MISSING"), std::nullopt);
  EXPECT_EQ(FindResourceString(folder_ / "nowhere", "IDS_A"), std::nullopt);
}

TEST_F(StringTableTest, MalformedLinesNameTheFileAndLine) {
  // The three contents fail for different reasons: a line without an equals sign, a key given
  // twice, and an unknown escape.
  for (const char* content :
       {"IDS_A = a\nnot a key\n", "IDS_A = a\nIDS_A = b\n", "IDS_A = \\q\n"}) {
    Write(content);
    try {
      ParseStringFile(StringFileOf(folder_));
      FAIL() << content;
    } catch (const HostError& error) {
      EXPECT_EQ(error.code(), kErrBadParameter);
      EXPECT_NE(error.detail().find("en.txt:"), std::string::npos) << error.detail();
    }
  }
}

TEST(ShippedStrings, EveryLineOfTheEnglishFileParses) {
  // Parsing raises an error at the first malformed line, so reaching the lookups already shows
  // that the whole file is well formed.
  const auto strings = ParseStringFile(std::filesystem::path(VIDADI_BUILD_DIR) / "share" /
                                       "vidadi" / "strings" / "en.txt");
  EXPECT_EQ(strings.at("IDS_OK"), "OK");
  EXPECT_EQ(strings.at("IDS_REAL_VERSION"), "0.1.0");
}

}  // namespace
}  // namespace verdant
