// Threads, deferred locks, folders and exception texts of the runtime.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>

#include <filesystem>
#include <fstream>

#include "net/runtime/deferred_init.h"
#include "net/runtime/mutex_resource.h"
#include "net/runtime/pr_exception.h"
#include "net/runtime/pr_thread.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Exercises the runtime's building blocks one by one: a thread that runs a counting runnable,
// locks whose creation can be put off, folder creation, and exceptions that carry a text. The
// counter is atomic because the started thread raises it while the test owns it.
class Counting : public CRunnable {
 public:
  void Run() override { ++runs; }
  std::atomic<int> runs{0};
};

TEST(PRThread, RunsItsRunnableAndJoinsOnce) {
  Counting body;
  CPRThread thread(&body, false);
  thread.Join();  // never started: returns at once
  thread.Start();
  thread.Join();
  EXPECT_EQ(body.runs, 1);
  // Join resets the started state, which is what lets the same object start again.
  EXPECT_FALSE(thread.Started());
  thread.Start();  // again after a join: a new thread
  thread.Join();
  EXPECT_EQ(body.runs, 2);
  body.RequestStop();
  EXPECT_TRUE(body.IsStopRequested());
}

TEST(DeferredInit, LocksWaitForTheListToRun) {
  // Both pointers start at a dummy value that is never dereferenced, so the checks prove that
  // CreateLock wrote to them: a lock in one, null in the deferred one.
  PRLock* now = reinterpret_cast<PRLock*>(1);
  PRLock* later = reinterpret_cast<PRLock*>(1);
  CreateLock(&now, false);
  CreateLock(&later, true);
  EXPECT_NE(now, nullptr);
  EXPECT_EQ(later, nullptr);
  // The list fills in the lock through the address given earlier, so that variable has to stay in
  // place until the list has run.
  DeferredInitList::RunAll();
  EXPECT_NE(later, nullptr);
  CMutexResource mutex;
  mutex.Lock();
  mutex.Unlock();
  PR_DestroyLock(now);
  PR_DestroyLock(later);
}

TEST(MakeDirectories, MakesTheFoldersButNotTheName) {
  const fs::path root = fs::temp_directory_path() / ("vidadi-dirs-" + std::to_string(::getpid()));
  fs::remove_all(root);
  MakeDirectories((root / "a" / "b" / "file.db").string());
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  EXPECT_FALSE(fs::exists(root / "a" / "b" / "file.db"));
  EXPECT_EQ(fs::status(root / "a").permissions() & fs::perms::all, fs::perms::owner_all);
  // Only what stands before the last slash is made, so a closing slash turns d into a folder too.
  MakeDirectories((root / "c" / "d").string() + "/");
  EXPECT_TRUE(fs::is_directory(root / "c" / "d"));
  MakeDirectories("no-slash-here");
  EXPECT_FALSE(fs::exists("no-slash-here"));
  // A file in the way of a folder.
  std::ofstream(root / "plain") << "x";
  const std::string blocked = (root / "plain" / "x" / "y").string();
  try {
    MakeDirectories(blocked);
    ADD_FAILURE() << "made a folder inside a file";
  } catch (const PRException& error) {
    // The text names the first folder that could not be made, then the whole path asked for.
    EXPECT_EQ(std::string(error.Text()),
              "no path " + (root / "plain").string() + "/ could be created  for path " + blocked);
  }
  fs::remove_all(root);
}

TEST(PRException, TextsSurviveCatchingAsTheBase) {
  try {
    throw CInterruptedExeception();
  } catch (const CMessageException& error) {
    EXPECT_STREQ(error.Text(), "CInterruptedException");
  }
  const CMessageNoChannelException none;
  // Copying to the base slices the object, so the text has to live in the base part.
  const PRException copy = none;
  EXPECT_STREQ(copy.Text(), "CMessageNoChannelException");
}

}  // namespace
}  // namespace vidadi
