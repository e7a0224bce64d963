// The shared catalogue: created, checked and recreated; content files read
// and replaced whole; a catalogue locked by another process is waited for
// only so long.
#include "sync/wire/sync_database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "sync/wire/sync_folder.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Each test runs against a data folder of its own, emptied before and after, with the process id
// in its name so that test processes running side by side stay apart. XDG_DATA_HOME has to be set
// before a test first opens the catalogue.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("sync-db-" + std::to_string(getpid()));
    fs::remove_all(home_);
    setenv("XDG_DATA_HOME", home_.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(home_); }
  // Gives 1 when the row with gid 1 is at version 1002 or later and 0 when it is older or absent.
  // A count yields a row even when nothing matches, so -1 means the query itself gave none.
  static std::int32_t SchemaCount(Connection& db) {
    auto q = db.PrepareStatement(
        "select count(gid) from global_state where gid=1 and schema_version >= 1002");
    auto rows = q->ExecuteQuery();
    return rows->Next() ? rows->GetInt(0) : -1;
  }
  fs::path home_;
};

TEST_F(Catalogue, FirstOpenCreatesTheSchema) {
  auto db = OpenSynchronizerDatabase();
  EXPECT_TRUE(fs::exists(SynchronizerDatabasePath()));
  EXPECT_EQ(SchemaCount(*db), 1);
  // The state names are rows that come with the schema, so a fresh catalogue must already hold
  // them.
  auto states = db->PrepareStatement("select name from RESOURCE_STATES where id=3");
  auto rows = states->ExecuteQuery();
  ASSERT_TRUE(rows->Next());
  EXPECT_EQ(rows->GetString(0), "UPDATE");
}

TEST_F(Catalogue, OlderSchemaIsRecreatedNewerKept) {
  struct Case {
    int version;
    bool keepsRows;
  };
  // With 1001 the reopening finds a version below 1002 and the inserted row is gone, so the count
  // is 0. With 1003 the row survives and the count is 1.
  for (const Case c : {Case{1001, false}, Case{1003, true}}) {
    {
      // The inner block closes this connection, so the opening after it is the one that meets the
      // changed version.
      auto db = OpenSynchronizerDatabase();
      db->Execute("update global_state set schema_version=" + std::to_string(c.version));
      db->Execute("insert into resources(url, ttl, synchpriority) values('http://h/f', 60, 0)");
    }
    auto db = OpenSynchronizerDatabase();
    auto q = db->PrepareStatement("select count(*) from resources");
    auto rows = q->ExecuteQuery();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetInt(0), c.keepsRows ? 1 : 0) << c.version;
    // The result goes before its statement, and both before the delete, so no read is still under
    // way on this connection when the table is changed.
    rows.reset();
    q.reset();
    db->Execute("delete from resources");
  }
}

TEST_F(Catalogue, ContentIsReadAndReplacedWhole) {
  EXPECT_EQ(fs::path(ResourceContentPath(7)).filename(), "resource-7");
  EXPECT_EQ(fs::path(ResourceContentPath(7)).parent_path().filename(), "resources");
  auto db = OpenSynchronizerDatabase();
  {
    // No row has rid 7 yet, so the lock finds nothing to open. The block ends it before the row is
    // inserted.
    const ResourceContentLock unknown(7);
    EXPECT_FALSE(unknown.known());
    EXPECT_EQ(unknown.path(), "");
  }
  db->Execute("insert into resources(rid, url, ttl, synchpriority) values(7, 'http://h/f', 60, 0)");
  ReplaceResourceContent(*db, 7, "first");
  const ResourceContentLock reading(7);
  ASSERT_TRUE(reading.known());
  ReplaceResourceContent(*db, 7, "second, longer");
  // The open file keeps the bytes it was opened on; a new open sees the new.
  EXPECT_EQ(reading.ReadAll(), "first");
  EXPECT_EQ(ResourceContentLock(7).ReadAll(), "second, longer");
  // The reading lock holds no transaction: others may write meanwhile.
  EXPECT_NO_THROW(db->Execute("update resources set state=2 where rid=7"));
}

TEST_F(Catalogue, ALockedCatalogueIsWaitedForBoundedly) {
  auto holder = OpenSynchronizerDatabase();
  holder->SetAutoCommit(false);
  // The insert stays uncommitted, so the holder keeps the write lock throughout the other
  // connection's attempt.
  holder->Execute("insert into resources(url, ttl, synchpriority) values('http://h/g', 60, 0)");
  const auto start = std::chrono::steady_clock::now();
  // Opening and starting a transaction are both inside the block, so the test accepts the refusal
  // from either. The five seconds are far above the wait of 200 asked for, which leaves room for a
  // slow machine.
  EXPECT_THROW(
      {
        auto other = OpenSynchronizerDatabase(200);
        other->SetAutoCommit(false);
      },
      SQLiteException);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  holder->Commit();
}

TEST_F(Catalogue, ACrashedWriterLeavesNoLockBehind) {
  // The temporary connection closes at the end of this statement, so no open SQLite connection is
  // carried across the fork.
  OpenSynchronizerDatabase();  // made before the child starts
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    auto db = OpenSynchronizerDatabase();
    db->SetAutoCommit(false);
    db->Execute("insert into resources(url, ttl, synchpriority) values('http://h/lost', 60, 0)");
    (void)!write(ready[1], "x", 1);
    raise(SIGKILL);  // dies holding the write lock, mid-transaction
  }
  char byte;
  // The byte is sent after the insert, so once it arrives the child is known to have had its
  // transaction open.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  int status = 0;
  // Waiting here makes sure the child is dead, and its file locks released by the system, before
  // the catalogue is opened again.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto db = OpenSynchronizerDatabase(2000);
  db->SetAutoCommit(false);  // the lock went with the process
  auto q = db->PrepareStatement("select count(*) from resources where url='http://h/lost'");
  auto rows = q->ExecuteQuery();
  ASSERT_TRUE(rows->Next());
  EXPECT_EQ(rows->GetInt(0), 0);  // its transaction was rolled back
  rows.reset();
  q.reset();
  db->Commit();
  close(ready[0]);
  close(ready[1]);
}

TEST_F(Catalogue, SqlLayerDetails) {
  auto db = OpenSynchronizerDatabase();
  // Parameters and columns both count from 0. The second column takes the else branch and so is
  // NULL.
  auto q = db->PrepareStatement("select if(?, 'yes', 'no'), if(0, 'a', NULL)");
  q->SetInt(0, 1);
  auto rows = q->ExecuteQuery();
  ASSERT_TRUE(rows->Next());
  EXPECT_EQ(rows->GetString(0), "yes");
  EXPECT_TRUE(rows->IsNull(1));
  // A NULL is refused and not read as 0, so callers have to ask IsNull first.
  EXPECT_THROW(rows->GetInt(1), SQLiteException);
  EXPECT_FALSE(rows->Next());
  EXPECT_THROW(db->Execute("select if(1, 2)"), SQLiteException);
  db->SetAutoCommit(false);
  db->SetAutoCommit(false);  // a second call starts nothing
  EXPECT_TRUE(db->InTransaction());
  // With auto-commit off, Rollback ends one transaction and begins the next, while the Commit
  // below leaves none open.
  db->Rollback();
  EXPECT_TRUE(db->InTransaction());  // a new transaction stands
  db->Commit();
  EXPECT_FALSE(db->InTransaction());

  // Blobs come back whole or cut to what the caller has room for; bytes
  // are integers cut to 8 bits.
  auto blob = db->PrepareStatement("select ?, ?, ?");
  EXPECT_EQ(blob->ParameterCount(), 3);
  // The zero in fourth place shows that the length given decides how much is stored, not a
  // terminator.
  const char bytes[8] = {1, 2, 3, 0, 5, 6, 7, 8};
  blob->SetBytes(0, bytes, sizeof bytes);
  blob->SetBytes(1, nullptr, 0);
  blob->SetByte(2, -3);
  auto got = blob->ExecuteQuery();
  ASSERT_TRUE(got->Next());
  char into[20] = {};
  // The third argument is the offset in the caller's buffer and the fourth the room there: bytes
  // 1, 2, 3, 0 land at into[2] to into[5]. With room for 16 the next call returns 8, the blob's
  // whole size.
  EXPECT_EQ(got->GetBytes(0, into, 2, 4), 4u);
  EXPECT_EQ(std::string(into + 2, 4), std::string(bytes, 4));
  EXPECT_EQ(got->GetBytes(0, into, 0, 16), 8u);
  EXPECT_EQ(std::string(into, 8), std::string(bytes, 8));
  EXPECT_TRUE(got->IsNull(1));
  EXPECT_THROW(got->GetBytes(1, into, 0, 16), SQLiteException);
  EXPECT_EQ(got->GetByte(2), -3);
}

}  // namespace
}  // namespace vidadi
