// Redaction-code sets in their files: what a save writes, what a read
// gives back, and that a damaged file or a failed write loses nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/host/host_tables.h"
#include "dialogs/redaction_codes/redaction_code_sets.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"
#include "tests/support/needs/machine_needs.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Runs the load and save functions for code sets without the dialog and compares the files byte
// for byte. A test builds sets with NewSet or writes raw XML with Write, saves or loads them, and
// reads the result with Contents. The flags on a set steer a save: an unmodified set is not
// written, a deleted one leaves both the list and its file, and a successful save clears the
// flags. Loaded sets are handed out by reference and live on between calls, so SetUp discards them
// along with the files of the test before.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Both flags are needed for a set that has no file yet: the save then picks a path for it, writes
// it and clears them. The codes start without further attributes.
RedactionCodeSet NewSet(std::string name, std::vector<std::string> codes) {
  RedactionCodeSet set;
  set.name = std::move(name);
  for (std::string& code : codes) set.codes.push_back({std::move(code), {}});
  set.modified = set.isNew = true;
  return set;
}

class RedactionCodesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    config_ = verdant::testing::ProcessTempFolder("redaction-codes-");
    fs::create_directories(config_);
    // Set before the host starts, so that it finds the temporary folder as its configuration
    // folder from the beginning.
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    verdant::testing::LiveHost();
  }
  static void TearDownTestSuite() { fs::remove_all(config_); }
  void SetUp() override {
    // A folder that is there already gets no copies of the defaults.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    DestroyRedactionCodeSets();
  }
  static fs::path Folder() {
    std::array<char, 8> code{};
    gHost.verdView->GetLanguageCode(code.data(), code.size());
    return config_ / "verdant" / "Redaction" / code.data();
  }

  static fs::path config_;
};

fs::path RedactionCodesTest::config_;

TEST_F(RedactionCodesTest, EscapingReplacesTheAmpersandFirst) {
  // If the ampersand were replaced last, "<" would first become "&lt;" and then "&amp;lt;". The
  // "&amp;" at the end is escaped again like plain text, so a second call on the same string would
  // change it once more.
  std::string text = "a&b<c>'d\"&amp;";
  EscapeXmlText(text);
  EXPECT_EQ(text, "a&amp;b&lt;c&gt;&apos;d&quot;&amp;amp;");
}

TEST_F(RedactionCodesTest, SetsSavedAreReadBackAsTheyWere) {
  RedactionCodeSetList list;
  list.push_back(NewSet("Law <\"A\">", {"(b)(6) & more", "(b)(7)"}));
  // Attributes other than Name must survive the round trip, on the set as well as on its codes.
  list.back().attributes["Author"] = "Ann's";
  list.back().codes.front().attributes["Note"] = "kept";
  // An XML parser turns a literal tab or line break in an attribute value into a space, so these
  // must be written as character references: the newline as &#10;, the tab as &#9; and the
  // carriage return as &#13;.
  list.back().codes.push_back({"two\nlines\tand a tab\r", {{"Note", "a\nb"}}});
  list.push_back(NewSet("Second", {}));
  ASSERT_TRUE(SaveRedactionCodeSets(list));

  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, (Folder() / "redaction_set_1.xml").string());
  EXPECT_EQ(list[1].path, (Folder() / "redaction_set_2.xml").string());
  EXPECT_FALSE(list[0].modified || list[0].isNew);
  EXPECT_EQ(Contents(list[0].path),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<RedactionSet Name=\"Law &lt;&quot;A&quot;&gt;\" Author=\"Ann&apos;s\" >\n"
            "<RedactionCode Name=\"(b)(6) &amp; more\" Note=\"kept\" />\n"
            "<RedactionCode Name=\"(b)(7)\" />\n"
            "<RedactionCode Name=\"two&#10;lines&#9;and a tab&#13;\" Note=\"a&#10;b\" />\n"
            "</RedactionSet>\n");

  RedactionCodeSetList& loaded = LoadRedactionCodeSets();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].name, "Law <\"A\">");
  // The saved map holds only Author, so equality also shows that a load keeps Name out of the
  // attributes and does not store it twice.
  EXPECT_EQ(loaded[0].attributes, list[0].attributes);
  ASSERT_EQ(loaded[0].codes.size(), 3u);
  EXPECT_EQ(loaded[0].codes[0].name, "(b)(6) & more");
  EXPECT_EQ(loaded[0].codes[0].attributes.at("Note"), "kept");
  EXPECT_EQ(loaded[0].codes[2].name, "two\nlines\tand a tab\r");
  EXPECT_EQ(loaded[0].codes[2].attributes, list[0].codes[2].attributes);
  EXPECT_EQ(loaded[1].name, "Second");
}

TEST_F(RedactionCodesTest, AFileOfTwoSetsKeepsItsWrapperWhenOneIsDeleted) {
  fs::create_directories(Folder());
  const fs::path file = Folder() / "both.xml";
  // Only two sets and one code count here. The code outside a set, the code without a name, the
  // nested set and the nameless set with its code are all passed over, which leaves One with "a"
  // and an empty Two.
  Write(file,
        "<RedactSpec><RedactionCode Name=\"stray\"/>"
        "<RedactionSet Name=\"One\"><RedactionCode Name=\"a\"/><RedactionCode/>"
        "<RedactionSet Name=\"nested\"/></RedactionSet>"
        "<RedactionSet><RedactionCode Name=\"orphan\"/></RedactionSet>"
        "<RedactionSet Name=\"Two\"/></RedactSpec>");
  RedactionCodeSetList& list = LoadRedactionCodeSets();
  ASSERT_EQ(list.size(), 2u);
  ASSERT_EQ(list[0].codes.size(), 1u);
  EXPECT_EQ(list[0].codes[0].name, "a");
  EXPECT_TRUE(list[1].codes.empty());

  // A deletion is a change as well, so both flags are set, as for any set that the save has to
  // deal with.
  list[1].deleted = list[1].modified = true;
  ASSERT_TRUE(SaveRedactionCodeSets(list));
  ASSERT_EQ(list.size(), 1u);
  // The wrapper stays although one set is left, and the parts passed over by the load are not
  // written back.
  EXPECT_EQ(Contents(file),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RedactSpec>\n"
            "<RedactionSet Name=\"One\" >\n<RedactionCode Name=\"a\" />\n</RedactionSet>\n"
            "</RedactSpec>\n");

  // With its last set gone the file is removed, not left behind as an empty wrapper.
  list[0].deleted = list[0].modified = true;
  ASSERT_TRUE(SaveRedactionCodeSets(list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(RedactionCodesTest, ADamagedFileIsReportedAndLeftAsItIs) {
  fs::create_directories(Folder());
  const fs::path file = Folder() / "damaged.xml";
  // Ends in the middle of an attribute value: the first code is complete, the second is not.
  const std::string damaged =
      "<RedactionSet Name=\"Kept\"><RedactionCode Name=\"first\"/><RedactionCode Name=\"x";
  Write(file, damaged);

  RedactionCodeSetList list;
  std::string problem;
  // True although the file is damaged, since it could be opened and partly read; the fault is told
  // only through the problem text. A missing file gives false below, so a caller has to look at
  // both.
  EXPECT_TRUE(ReadRedactionCodeSetFile(file.string(), list, &problem));
  EXPECT_NE(problem.find("damaged.xml"), std::string::npos) << problem;
  ASSERT_EQ(list.size(), 1u);  // what came before the fault
  EXPECT_EQ(list[0].codes.size(), 1u);

  // The set read from the damaged file is not marked modified. Writing it would replace the file
  // with the part that could be read.
  ASSERT_TRUE(SaveRedactionCodeSets(list));  // nothing changed: nothing written
  EXPECT_EQ(Contents(file), damaged);

  problem.clear();
  EXPECT_FALSE(ReadRedactionCodeSetFile((Folder() / "missing.xml").string(), list, &problem));
  EXPECT_FALSE(problem.empty());
}

TEST_F(RedactionCodesTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
  VIDADI_RUN_UNPRIVILEGED();  // permissions do not bind the superuser
  RedactionCodeSetList list;
  list.push_back(NewSet("Stored", {"a"}));
  ASSERT_TRUE(SaveRedactionCodeSets(list));
  const std::string before = Contents(list[0].path);

  list[0].name = "Renamed";
  list[0].modified = true;
  // Takes away the right to create or replace entries in the folder. The file itself stays
  // writable, so the expected failure rests on the save needing a new entry there.
  chmod(Folder().c_str(), 0500);
  const bool saved = SaveRedactionCodeSets(list);
  // Given back before any expectation, so that a failing check cannot leave a folder whose files
  // cannot be removed.
  chmod(Folder().c_str(), 0700);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Contents(list[0].path), before);
  EXPECT_TRUE(list[0].modified);  // the next save tries again
  // The same list is saved again without being touched: the flag kept from the failed attempt is
  // enough to get the new name written.
  ASSERT_TRUE(SaveRedactionCodeSets(list));
  EXPECT_NE(Contents(list[0].path).find("Renamed"), std::string::npos);
}

}  // namespace
}  // namespace vidadi
