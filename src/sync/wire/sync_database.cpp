#include "sync/wire/sync_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "sync/wire/sync_folder.h"

namespace vidadi {

namespace {

constexpr std::array<const char*, 20> kCreationStatements{
    "create table global_state(gid integer not null primary key, notification_state text not "
    "null default '3600', notification_enabled integer not null default 1, schema_version integer "
    "not null)",
    "insert into global_state(gid, schema_version ) values(1,1002)",
    "create table resources(rid integer not null primary key autoincrement, url text(512) not "
    "null unique, state integer not null default 0, lastsynchronized integer default 0, ttl "
    "integer not null, ttloverride integer default null, skiphours integer default 0, skipdays "
    "integer default 0, synchpriority integer not null, synchretries integer default 0, flags "
    "integer default 0, contentsize integer default 0, cursyncetag text(128), cursynclastmodified "
    "text(128) default NULL, cursynccontentsize integer default -1, cursynctotalsynced integer "
    "default -1, responsecode integer default 0, lock integer default 0 )",
    "create index resources_synchpriority on resources(synchpriority)",
    "create index resources_state on resources(state)",
    "create index resources_responsecode on resources(responsecode)",
    "create index resources_url on resources(url)",
    "create table response_headers(id integer not null primary key autoincrement, rid integer not "
    "null, name text(64), value text(128) )",
    "create index response_headers_rid on response_headers(rid)",
    "create table resources_items(id integer not null primary key autoincrement, rid integer not "
    "null, hash text(128), guid text(512), last_modified text(64), ordinal integer not null, read "
    "integer default(0) )",
    "create index resources_items_rid on resources_items(rid)",
    "create table dependencies(id integer not null primary key autoincrement, rid integer not "
    "null, did integer not null )",
    "create index rid on dependencies(rid)",
    "create unique index rid_did on dependencies(rid,did)",
    "create table RESOURCE_STATES(id INT NOT NULL, name VARCHAR(16), PRIMARY KEY(id) )",
    "insert into RESOURCE_STATES (id,name) values (0,'SUSPEND') ",
    "insert into RESOURCE_STATES (id,name) values (1,'CREATE') ",
    "insert into RESOURCE_STATES (id,name) values (2,'REQUEST') ",
    "insert into RESOURCE_STATES (id,name) values (3,'UPDATE') ",
    "insert into RESOURCE_STATES (id,name) values (4,'DELETE') ",
};

std::mutex& OpenLock() {
  static std::mutex lock;
  return lock;
}

bool SchemaValid(Connection& db, std::string& why) {
  try {
    auto query = db.PrepareStatement(
        "select count(gid) from global_state where gid=1 and schema_version >= 1002");
    auto rows = query->ExecuteQuery();
    if (rows->Next() && !rows->IsNull(0) && rows->GetInt(0) == 1) return true;
    why = "it is of an older kind";
  } catch (const SQLiteException& e) {
    // Busy: another process holds it (making it, perhaps); that is no damage.
    if (e.code() == SQLITE_BUSY || e.code() == SQLITE_LOCKED) throw;
    why = e.what();  // no table at all, or not a database
  }
  return false;
}

bool SchemaValid(Connection& db) {
  std::string ignored;  // asked again after a create: nothing to report
  return SchemaValid(db, ignored);
}

std::atomic<CatalogueNotice> gNotice{nullptr};

void Tell(const std::string& path, const std::string& what) {
  if (const CatalogueNotice notice = gNotice.load()) {
    notice(path, what);
    return;
  }
  std::fprintf(stderr, "the synchronizer's catalogue %s %s\n", path.c_str(), what.c_str());
}

/// The file's identity, to tell it from one another process made in its place.
ino_t FileIdentity(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

/// A catalogue that cannot be used is set aside beside the new one (with
/// its log), never deleted: its subscriptions and read states may yet be
/// recovered from it. An empty file holds nothing and just goes.
void SetAsideDamaged(const std::string& path, ino_t opened, const std::string& why) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || info.st_ino != opened) return;  // replaced meanwhile
  if (info.st_size == 0) {
    unlink(path.c_str());
    return;
  }
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string kept = path + ".damaged-" + stamp;
  for (int n = 2; access(kept.c_str(), F_OK) == 0; ++n)
    kept = path + ".damaged-" + stamp + "-" + std::to_string(n);
  if (rename(path.c_str(), kept.c_str()) != 0) {
    Tell(path, "cannot be used (" + why + ") nor set aside (" + std::strerror(errno) +
                   "); a new one is begun");
    unlink(path.c_str());
    return;
  }
  for (const char* part : {"-wal", "-shm"}) {
    const std::string from = path + part;
    if (access(from.c_str(), F_OK) == 0 && rename(from.c_str(), (kept + part).c_str()) != 0)
      unlink(from.c_str());
  }
  Tell(path, "cannot be used (" + why + "); it is kept as " + kept +
                 " and a new one begun: subscriptions and read states start afresh");
}

/// Commits that wait for no disk flush and readers that never block the
/// writer: a download is many small transactions. (The log mode is kept
/// in the file; a database busy elsewhere keeps its mode for now.)
void UseWriteAheadLog(Connection& db) {
  try {
    db.Execute("PRAGMA synchronous=NORMAL");
    auto mode = db.PrepareStatement("PRAGMA journal_mode");
    auto rows = mode->ExecuteQuery();
    const bool wal = rows->Next() && rows->GetString(0) == "wal";
    rows.reset();
    mode.reset();
    if (!wal) db.Execute("PRAGMA journal_mode=WAL");
  } catch (const SQLiteException&) {
    // busy: the next open tries again; the default mode works as well
  }
}

}  // namespace

void SetCatalogueNotice(CatalogueNotice notice) { gNotice = notice; }

std::unique_ptr<Connection> OpenSynchronizerDatabase(int waitMs, bool oneThread) {
  const std::lock_guard<std::mutex> hold(OpenLock());
  const std::string path = SynchronizerDatabasePath();
  auto db = std::make_unique<Connection>();
  try {
    const ino_t opened = FileIdentity(path);
    db->Open(path, waitMs, oneThread);
    // Checked on every open: the other process may have recreated it.
    if (std::string why; !SchemaValid(*db, why)) {
      db->Close();
      SetAsideDamaged(path, opened, why);
      throw NoSuchDatabaseException("Invalid schema, recreate database");
    }
  } catch (const NoSuchDatabaseException&) {
    db->Create(path, waitMs, oneThread);
    db->SetAutoCommit(false);
    // Another process may have made it between our check and our lock.
    if (!SchemaValid(*db)) db->ExecuteBatch(kCreationStatements.data(), kCreationStatements.size());
    db->Commit();
  }
  UseWriteAheadLog(*db);
  return db;
}

ResourceContentLock::ResourceContentLock(std::uint32_t rid, int waitMs) {
  auto db = OpenSynchronizerDatabase(waitMs);
  db->SetAutoCommit(false);
  auto query = db->PrepareStatement("select lock from resources where rid=?");
  query->SetInt(0, static_cast<std::int32_t>(rid));
  {
    auto rows = query->ExecuteQuery();
    known_ = rows->Next();
  }
  if (known_) {
    path_ = ResourceContentPath(rid);
    fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  }
  query.reset();
  db->Commit();
}

ResourceContentLock::~ResourceContentLock() {
  if (fd_ >= 0) close(fd_);
}

std::string ResourceContentLock::ReadAll() const {
  std::string bytes;
  if (fd_ < 0) return bytes;
  char block[65536];
  off_t at = 0;
  for (;;) {
    const ssize_t got = pread(fd_, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
    at += got;
  }
  return bytes;
}

namespace {

/// Writes the bytes to the open file and closes it; a file that could not
/// be written whole is removed.
void WriteWhole(int fd, const std::string& temporary, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const std::string why = std::strerror(errno);
      close(fd);
      unlink(temporary.c_str());
      throw PRException("cannot write " + temporary + ": " + why);
    }
    done += static_cast<std::size_t>(written);
  }
  if (close(fd) != 0) {
    const std::string why = std::strerror(errno);
    unlink(temporary.c_str());
    throw PRException("cannot write " + temporary + ": " + why);
  }
}

}  // namespace

std::string WriteResourceContent(std::uint32_t rid, const std::string& bytes) {
  // A name of its own: the plug-in and the synchronizer may both be writing.
  std::string temporary = ResourceContentPath(rid) + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) throw PRException("cannot write " + temporary + ": " + std::strerror(errno));
  WriteWhole(fd, temporary, bytes);
  return temporary;
}

std::string FetchedContentPath(std::uint32_t rid) { return ResourceContentPath(rid) + ".fetched"; }

std::string WriteFetchedContent(std::uint32_t rid, const std::string& bytes) {
  const std::string fetched = FetchedContentPath(rid);
  const int fd = open(fetched.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw PRException("cannot write " + fetched + ": " + std::strerror(errno));
  // Its blocks taken now, on the downloading thread: renamed over the old
  // copy, a file still waiting for them would be written out by the rename
  // itself, under the catalogue's lock. Where the file system cannot, the
  // write takes them as usual.
  if (!bytes.empty()) (void)!fallocate(fd, 0, 0, static_cast<off_t>(bytes.size()));
  WriteWhole(fd, fetched, bytes);
  return fetched;
}

void InstallResourceContent(std::uint32_t rid, const std::string& written) {
  const std::string path = ResourceContentPath(rid);
  if (rename(written.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    unlink(written.c_str());
    throw PRException("cannot replace " + path + ": " + why);
  }
}

void ReplaceResourceContent(Connection& db, std::uint32_t rid, const std::string& bytes) {
  const std::string written = WriteResourceContent(rid, bytes);
  const bool own = !db.InTransaction();
  try {
    if (own) db.SetAutoCommit(false);
    InstallResourceContent(rid, written);
  } catch (...) {
    unlink(written.c_str());
    if (own && db.InTransaction()) db.SetAutoCommit(true);
    throw;
  }
  if (own) db.Commit();
}

}  // namespace vidadi
