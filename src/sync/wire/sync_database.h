#pragma once
// The synchronizer's catalogue (an SQLite file, schema version 1002) and
// the content file of each resource. Both the program and the plug-in
// open it; whoever finds no valid file creates it with the statements
// below, so the format is fixed here once.

#include <cstdint>
#include <memory>
#include <string>

#include "sync/wire/sql_connection.h"

namespace vidadi {

inline constexpr std::int32_t kSchemaVersion = 1002;

/// Who is told that an unusable catalogue was set aside: the file, and what
/// became of it. Standard error (the synchronizer's log) until one is set;
/// the plug-in sets its warning channel. Set once, before any open.
using CatalogueNotice = void (*)(const std::string& path, const std::string& what);
void SetCatalogueNotice(CatalogueNotice notice);

/// A connection to the catalogue (created, or recreated when its schema
/// is below 1002). The caller owns it; `oneThread` as for Connection::Open.
std::unique_ptr<Connection> OpenSynchronizerDatabase(int waitMs = kDatabaseWaitMs,
                                                     bool oneThread = false);

/// The content file of a resource, opened for reading while the catalogue
/// is locked, so that the synchronizer cannot be replacing it meanwhile;
/// the lock is given back at once (the open file keeps the bytes it had).
/// An rid without a row, or without content yet, gives no file.
class ResourceContentLock {
 public:
  explicit ResourceContentLock(std::uint32_t rid, int waitMs = kDatabaseWaitMs);
  ~ResourceContentLock();
  ResourceContentLock(const ResourceContentLock&) = delete;
  ResourceContentLock& operator=(const ResourceContentLock&) = delete;

  /// The catalogue knows the resource.
  bool known() const { return known_; }
  /// The content path ("" when the resource is unknown).
  const std::string& path() const { return path_; }
  /// The open file (-1 when none); still the lock's, closed with it.
  int fd() const { return fd_; }
  /// The whole file read from the start.
  std::string ReadAll() const;

 private:
  std::string path_;
  int fd_ = -1;
  bool known_ = false;
};

/// Writes the bytes as the resource's content in one step (a temporary
/// file renamed over the old one, under the catalogue's lock), so a
/// reader sees the old bytes or the new ones and never a part. Throws
/// PRException naming the file when it cannot.
void ReplaceResourceContent(Connection& db, std::uint32_t rid, const std::string& bytes);
/// The two halves of it: the bytes into a new file beside the content file
/// (its path answered), then that file renamed over the content file (the
/// caller holds the catalogue's lock). Both throw PRException naming the file.
std::string WriteResourceContent(std::uint32_t rid, const std::string& bytes);
void InstallResourceContent(std::uint32_t rid, const std::string& written);
/// The synchronizer's own first half, for a download waiting to be put in
/// place: one file per resource, so that one left by a program that was
/// killed is written over by the next download rather than kept for good.
/// Only the one transfer that holds the resource writes it.
std::string WriteFetchedContent(std::uint32_t rid, const std::string& bytes);
std::string FetchedContentPath(std::uint32_t rid);

}  // namespace vidadi
