// Preferences through the served tables: typed values that survive a new
// store, commits that replace the file whole, and a damaged file set aside.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/tables/served_tables.h"

namespace verdant {
namespace {

const VerdViewTable& View() { return VerdViewServed().table; }
const VerdViewUserInterfaceTable& Ui() { return VerdViewUserInterfaceServed().table; }

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "verdant-prefs-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    file_ = folder_ / "verdant" / "preferences";
    UsePreferenceFile(file_);
  }
  ~PreferencesTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

TEST_F(PreferencesTest, TypedValuesSurviveACommit) {
  Ui().SetPrefBool("Vidadi", "sideNotes", false);
  Ui().SetPrefInt("Vidadi", "maxPDFCommentsSize", 7);
  Ui().SetPrefDouble("Vidadi", "alwaysZoomZoom", 0.1);
  Ui().SetPrefAtom("Collab", "Server", InternAtom("WebDAV"));
  Ui().SetPrefString("Collab", "Name", "Zoë");
  const SXCabinet stored = cabinet_ops::NewCabinet();
  cabinet_ops::PutInt(stored, "count", 3);
  Ui().SetPrefCabinet("Vidadi", "Prefs", stored);
  cabinet_ops::DestroyCabinet(stored);  // the store kept a copy
  Ui().CommitPrefSection("Vidadi");
  EXPECT_TRUE(std::filesystem::exists(file_));

  // Read again by a store that starts from the file, under a comma locale.
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  UsePreferenceFile(file_);
  EXPECT_FALSE(View().GetPrefBool("Vidadi", "sideNotes", true));
  EXPECT_EQ(View().GetPrefInt("Vidadi", "maxPDFCommentsSize", -1), 7);
  EXPECT_EQ(View().GetPrefDouble("Vidadi", "alwaysZoomZoom", -1.0), 0.1);
  EXPECT_EQ(View().GetPrefAtom("Collab", "Server", kNullAtom), InternAtom("WebDAV"));
  char* name = View().GetPrefString("Collab", "Name");
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "Zoë");
  FreeBlock(name);
  const SXCabinet read = View().GetPrefCabinet("Vidadi", "Prefs");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(cabinet_ops::GetInt(read, "count", 0), 3);
  cabinet_ops::DestroyCabinet(read);
  if (previous != nullptr) std::setlocale(LC_NUMERIC, "C");

  // Missing keys, other types and removed keys answer the default.
  EXPECT_EQ(View().GetPrefDouble("Vidadi", "absent", -1.0), -1.0);
  EXPECT_EQ(View().GetPrefInt("Vidadi", "sideNotes", -1), -1);
  EXPECT_EQ(View().GetPrefCabinet("Nowhere", "Prefs"), nullptr);
  Ui().RemovePref("Vidadi", "maxPDFCommentsSize");
  EXPECT_EQ(View().GetPrefInt("Vidadi", "maxPDFCommentsSize", -1), -1);
  EXPECT_THROW(Ui().SetPrefInt(nullptr, "key", 1), HostError);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndDefaultsStand) {
  std::filesystem::create_directories(file_.parent_path());
  std::ofstream(file_) << "verdant-cabinet 1\nint \"unfinished\n";
  UsePreferenceFile(file_);
  EXPECT_EQ(View().GetPrefInt("Vidadi", "unfinished", 5), 5);
  std::filesystem::path aside = file_;
  aside += ".damaged";
  EXPECT_TRUE(std::filesystem::exists(aside));
  EXPECT_FALSE(std::filesystem::exists(file_));

  Ui().SetPrefInt("Vidadi", "fresh", 1);
  Ui().CommitPrefSection("Vidadi");
  UsePreferenceFile(file_);
  EXPECT_EQ(View().GetPrefInt("Vidadi", "fresh", 0), 1);
}

TEST_F(PreferencesTest, AFailedCommitSaysWhichFile) {
  // A file where the folder should be: the folder cannot be made.
  std::ofstream(folder_ / "verdant") << "in the way";
  UsePreferenceFile(file_);
  Ui().SetPrefBool("Vidadi", "x", true);
  try {
    Ui().CommitPrefSection("Vidadi");
    ADD_FAILURE() << "the commit claimed success";
  } catch (const HostError& error) {
    EXPECT_NE(error.detail().find(file_.string()), std::string::npos) << error.detail();
  }
}

TEST_F(PreferencesTest, ACommitWritesAFileOfItsOwnAndLeavesNoneBehind) {
  // Another program saving at the same moment writes beside the file too;
  // this commit must neither use nor remove what that one is writing.
  std::filesystem::create_directories(file_.parent_path());
  const std::filesystem::path other = file_.string() + ".new-0";
  std::ofstream(other) << "another writer's half";
  Ui().SetPrefBool("Vidadi", "x", true);
  Ui().CommitPrefSection("Vidadi");
  std::ifstream kept(other);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "another writer's half");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);  // the preferences and the other writer's file
  UsePreferenceFile(file_);
  EXPECT_TRUE(View().GetPrefBool("Vidadi", "x", false));
}

TEST_F(PreferencesTest, ACommitWithNothingChangedLeavesTheFileAlone) {
  Ui().SetPrefInt("Vidadi", "count", 1);
  Ui().CommitPrefSection("Vidadi");
  struct stat before {};
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  // Another program writes its preferences; commits that change nothing must
  // not put this store's older copy back.
  std::ofstream(file_, std::ios::trunc) << "verdant-cabinet 1\ncabinet \"Other\" {\n}\n";
  const struct {
    const char* what;
    bool fresh;  // a store that starts from the file
    int count;   // put before the commit; 0 for nothing
    bool rewritten;
  } cases[] = {{"the same store, nothing put", false, 0, false},
               {"the same store, the same value put again", false, 1, false},
               {"a store that read the file, nothing put", true, 0, false},
               {"a changed value", false, 2, true}};
  for (const auto& c : cases) {
    if (c.fresh) UsePreferenceFile(file_);
    if (c.count != 0) Ui().SetPrefInt("Vidadi", "count", c.count);
    Ui().CommitPrefSection("Vidadi");
    std::ifstream read(file_);
    const std::string text((std::istreambuf_iterator<char>(read)),
                           std::istreambuf_iterator<char>());
    struct stat after {};
    ASSERT_EQ(::stat(file_.c_str(), &after), 0) << c.what;
    EXPECT_EQ(after.st_ino != before.st_ino, c.rewritten) << c.what;
    EXPECT_NE(text.find("Other"), std::string::npos) << c.what << ": " << text;
  }
  // A file removed since is written again.
  std::filesystem::remove(file_);
  Ui().CommitPrefSection("Vidadi");
  UsePreferenceFile(file_);
  EXPECT_EQ(View().GetPrefInt("Vidadi", "count", -1), 2);
}

}  // namespace
}  // namespace verdant
