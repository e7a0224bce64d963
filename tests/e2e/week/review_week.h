#pragma once
// Reviewers for tests that play reviews among several people: each person
// is a program run of their own, with their own config, data and runtime
// folders (so their own synchronizer) and their own copies of the
// documents, saved after every run as a user saves. Also: waiting for the
// synchronizer to hold a review's feeds, and each comment's properties as
// the program reads them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/keyring_session.h"

namespace verdant::e2e {

struct Reviewer {
  const char* id;     // folder name, login name
  const char* name;   // the name comments are signed with
  const char* email;  // the review's address
};

/// A review folder as the reviewers' programs see it.
struct ReviewPlace {
  std::string url;                   // what the review records (file://, http://, smb://)
  std::filesystem::path fuseRoot;    // where an SMB share shows as a folder once mounted
  std::filesystem::path serverSide;  // where the server keeps the files
};

class ReviewWeekTest : public BatchFolderTest {
 protected:
  ReviewWeekTest(const std::string& tag, std::vector<Reviewer> people);
  ~ReviewWeekTest() override;
  void TearDown() override;

  /// Makes a document of its own (a new identifier) and gives each person a
  /// copy of it as docs/NAME.
  void Hand(const std::string& name);
  std::filesystem::path DocOf(const Reviewer& who, const std::string& name) const;

  /// Points this process's XDG folders at the person's.
  void Become(const Reviewer& who) const;
  /// Runs `script` (after the helpers and `vars`) over the person's copy of
  /// `doc`; with `save`, the copy is replaced by what the run saved.
  ProgramRun As(const Reviewer& who, const std::string& doc, const std::string& script,
                bool save = true, std::vector<std::string> more = {});
  /// Every file of the person's documents and settings, with its bytes.
  std::map<std::filesystem::path, std::string> FilesOf(const Reviewer& who) const;
  /// As(), and then the other people's documents and settings are as they
  /// were: no one's program writes another's files.
  ProgramRun AsOnly(const Reviewer& who, const std::string& doc, const std::string& script,
                    bool save = true, std::vector<std::string> more = {});
  /// Gives the person a keyring of their own (their own session bus), which
  /// their runs use from then on; false, with the reason, when none starts.
  bool GiveKeyring(const Reviewer& who, std::string& why);
  /// Keeps a login for the server in the person's own keyring, as their
  /// program keeps one the user typed.
  void StoreLogin(const Reviewer& who, const std::string& url, const std::string& account,
                  const std::string& password);
  /// Everyone sends mail through the server on this port, as themselves.
  void MailThrough(int port);
  /// Writes a preference cabinet entry for the person ("Mail" settings).
  void AddPreferences(const Reviewer& who, const std::string& cabinetText);

  /// The comments of a saved file, one line of properties each, sorted,
  /// read by a program of a person who takes part in no review.
  std::string Saved(const std::filesystem::path& file);
  /// The same lines for the comments by one person (signed with their
  /// login name, their name, or "name <address>" as reviews sign).
  static std::string ByAuthor(const std::string& dump, const Reviewer& author);
  /// How many lines are by this person.
  static int CountBy(const std::string& dump, const Reviewer& author);
  /// The name reviews sign the person's comments with: "name <address>".
  static std::string ReviewName(const Reviewer& who);
  /// How many lines are signed exactly `author`.
  static int CountSignedAs(const std::string& dump, const std::string& author);

  /// The person's synchronizer holds the feeds of `of` in the place as the
  /// server has them now.
  void WaitForFeeds(const Reviewer& who, const ReviewPlace& place,
                    const std::vector<const Reviewer*>& of, const std::string& doc);
  /// The person's feed on the server holds `containing`.
  void WaitForUpload(const ReviewPlace& place, const Reviewer& who, const std::string& containing,
                     int seconds = 30);
  /// Asks the person's synchronizer to send or fetch a resource again.
  void Kick(const Reviewer& who, const std::string& url, const std::string& doc);
  /// The folder's URL as the synchronizer has it: an SMB share's folder is
  /// its mount's local folder.
  static std::string SyncURLOf(const ReviewPlace& place);
  /// The feed's name in a review folder ("ann.at.example.org.xml").
  static std::string FeedName(const Reviewer& who);
  std::string ServerFeed(const ReviewPlace& place, const Reviewer& who) const;
  /// The synchronizer's process, from its lock file; -1 when none.
  pid_t SynchronizerOf(const Reviewer& who) const;
  void EndSynchronizer(const Reviewer& who) const;

  /// What the person's synchronizer knows of one feed.
  struct FeedFacts {
    int items = -1;   // in its cached copy
    int unread = -1;  // as the tracker counts them
  };
  FeedFacts FactsOf(const Reviewer& who, const std::string& url) const;

  std::filesystem::path HomeOf(const Reviewer& who) const;

  std::vector<Reviewer> people_;
  /// Each person's own session bus, for those given a keyring.
  std::map<std::string, std::string> buses_;
  std::vector<std::unique_ptr<verdant::testing::KeyringSession>> keyrings_;
  std::string home_;  // the test's own HOME, put back at the end
  /// Set before a run: the review's variables for the scripts.
  std::string vars_;
  static const char* const kHelpers;
};

}  // namespace verdant::e2e
