// The review data store on the live host: how entries are scored against a
// document's identifiers, the ID string of a URL, and the merge of address
// lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/host/host_tables.h"
#include "review/collab/review_names.h"
#include "review/workflow/doc_data_store.h"
#include "review/workflow/doc_identifiers.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

DocIdentifiers Ids(const char* id, std::string permanent, std::string instance) {
  DocIdentifiers ids;
  if (id != nullptr) ids.idString = std::string(id);
  ids.permanent = std::move(permanent);
  ids.instance = std::move(instance);
  return ids;
}

class DocDataStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = verdant::testing::ProcessTempFolder("review-store-");
    fs::create_directories(folder_);
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    verdant::testing::LiveHost();
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(DocDataStoreTest, EntriesAreScoredByIDStringInstanceAndPermanentIdentifier) {
  CDocDataStore store("Test", "Scores", false);
  const std::string byIdAndInstance =
      store.FindEntryKey(Ids("DOC", "P-other", "I"), nullptr, true, nullptr);
  const std::string byBytes = store.FindEntryKey(Ids("ELSE", "P", "I"), nullptr, true, nullptr);
  struct Case {
    const char* name;
    DocIdentifiers ids;
    std::string key;
    int score;
  };
  const Case cases[] = {
      // ID string and instance (6) beat permanent and instance alone (3).
      {"id and instance win", Ids("DOC", "P", "I"), byIdAndInstance, 6},
      {"bytes only", Ids(nullptr, "P", "I"), byBytes, 3},
      {"instance only", Ids(nullptr, "", "I"), byIdAndInstance, 2},
      {"permanent only", Ids(nullptr, "P", ""), byBytes, 1},
      {"nothing shared", Ids("NONE", "X", "Y"), "", 0},
  };
  for (const Case& c : cases) {
    std::string key;
    int score = -1;
    store.FindEntry(c.ids, &key, false, &score);
    EXPECT_EQ(key, c.key) << c.name;
    EXPECT_EQ(score, c.score) << c.name;
  }

  // With only an ID string given: an entry without a permanent ID scores 5.
  const std::string bare = store.FindEntryKey(Ids("BARE", "", ""), nullptr, true, nullptr);
  int score = 0;
  std::string key;
  store.FindEntry(Ids("BARE", "", ""), &key, false, &score);
  EXPECT_EQ(key, bare);
  EXPECT_EQ(score, 5);

  // A best score of 3 (no ID string) still adds a new entry.
  const std::size_t before = store.size();
  const std::string added = store.FindEntryKey(Ids("NEW", "P", "I"), nullptr, true, nullptr);
  EXPECT_EQ(store.size(), before + 1);
  EXPECT_NE(added, byBytes);

  // Remove with minimum 3 takes only an entry that matched the ID string.
  EXPECT_FALSE(store.Remove(Ids(nullptr, "P", "I"), 3));
  EXPECT_TRUE(store.Remove(Ids("BARE", "", ""), 3));
  EXPECT_EQ(store.EntryOf(bare), nullptr);
}

TEST_F(DocDataStoreTest, EqualScoresKeepTheEarlierEntryAndIdentifierChangesAreIndexed) {
  CDocDataStore store("Test", "Ties", false);
  const std::string first = store.FindEntryKey(Ids("A", "P", ""), nullptr, true, nullptr);
  store.FindEntryKey(Ids("B", "P", ""), nullptr, true, nullptr);
  std::string key;
  store.FindEntry(Ids(nullptr, "P", ""), &key, false, nullptr);
  EXPECT_EQ(key, first);
  // An owner that rewrites an identifier makes the entry findable under it.
  store.SetIdentifiers(first, Ids("Z", "", ""));
  store.FindEntry(Ids("Z", "", ""), &key, false, nullptr);
  EXPECT_EQ(key, first);
  store.FindEntry(Ids("A", "", ""), &key, false, nullptr);
  EXPECT_EQ(key, "");
}

TEST_F(DocDataStoreTest, EntriesOutliveTheStoreInTheConfigFolder) {
  std::string key;
  {
    CDocDataStore store("Test", "Kept", false);
    key = store.FindEntryKey(Ids("KEPT", "\x01\xff", ""), nullptr, true, nullptr);
  }
  EXPECT_TRUE(fs::exists(folder_ / "verdant" / "Test" / "Kept"));
  CDocDataStore again("Test", "Kept", false);
  std::string found;
  int score = 0;
  again.FindEntry(Ids("KEPT", "\x01\xff", ""), &found, false, &score);
  EXPECT_EQ(found, key);
  EXPECT_EQ(score, 5);
  EXPECT_EQ(again.IdentifiersOf(again.EntryOf(found)).permanent, "\x01\xff");
}

TEST(DocIdentifiers, TheIDStringOfAURLIsItsCanonicalFormsDigest) {
  verdant::testing::LiveHost();
  EXPECT_EQ(CanonicalDocURL("file:///Users/a/b.pdf").value_or(""),
            "file/_/127.0.0.1/Users/a/b.pdf/_");
  EXPECT_EQ(CanonicalDocURL("FILE:///Users/a/b%20c.pdf").value_or(""),
            "file/_/127.0.0.1/Users/a/b c.pdf/_");
  EXPECT_EQ(CanonicalDocURL("http://localhost:8080/x?y=1").value_or(""),
            "http/8080/127.0.0.1/x/=y=1");
  EXPECT_FALSE(CanonicalDocURL("not a url").has_value());
  EXPECT_FALSE(CanonicalDocURL("http://" + std::string(300, 'h') + "/x").has_value());
  for (const char* text : {"", "a", "file/_/127.0.0.1/Users/a/b.pdf/_"}) {
    const std::string id = DigestToIDString(text);
    EXPECT_EQ(id.size(), 22U);
    EXPECT_EQ(
        id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
        std::string::npos);
  }
  // MD5("") = d41d8cd98f00b204e9800998ecf8427e; its first six bits from the
  // least significant end of 0xd4 are 010100 = 20 = "U".
  EXPECT_EQ(DigestToIDString("")[0], 'U');
}

TEST(MergeAddressList, OnlyNewAddressesAreAppended) {
  EXPECT_EQ(MergeAddressList("", "a@x"), "a@x");
  EXPECT_EQ(MergeAddressList("a@x;b@x", " b@x ; c@x"), "a@x;b@x;c@x");
  EXPECT_EQ(MergeAddressList("a@x", "c@x;c@x"), "a@x;c@x;c@x");
}

}  // namespace
}  // namespace vidadi
