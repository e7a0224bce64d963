#pragma once
// A small database-access layer over SQLite: a connection, prepared
// statements and their result sets. Failures throw SQLiteException with
// the statement and SQLite's own message, or NoSuchDatabaseException.
// One thread at a time per connection; the file is shared with the other
// process through SQLite's locks, and every wait for them is bounded.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/runtime/pr_exception.h"

namespace vidadi {

class SQLiteException : public PRException {
 public:
  SQLiteException(const std::string& text, int code) : PRException(text), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

/// How long a statement waits for a database the other process holds.
inline constexpr int kDatabaseWaitMs = 10000;

class PreparedStatement;
class ResultSet;

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  /// Opens an existing file; NoSuchDatabaseException "no such database " +
  /// path when there is none. Waits for locks up to `waitMs`. `oneThread`:
  /// only ever used by the thread that opened it, so SQLite need not lock
  /// the connection around every call.
  void Open(const std::string& path, int waitMs = kDatabaseWaitMs, bool oneThread = false);
  /// Creates (or opens) the file, making its folders (0700).
  void Create(const std::string& path, int waitMs = kDatabaseWaitMs, bool oneThread = false);
  /// Closes the database and deletes the file.
  bool Drop(const std::string& path);
  /// Closes the database; the file stays.
  void Close();
  bool IsValid();

  /// false starts a transaction (immediate unless `deferred`), true ends
  /// one by rolling back. Nothing when already in that mode.
  void SetAutoCommitMode(bool on, bool deferred);
  void SetAutoCommit(bool on) { SetAutoCommitMode(on, false); }
  bool InTransaction() const;
  void Commit();
  /// Abandons the transaction and starts a new immediate one.
  void Rollback();

  /// Runs one or more statements; answers the rows the last one changed.
  std::int32_t Execute(const std::string& sql);
  std::int32_t ExecuteBatch(const char* const* statements, std::size_t count);
  std::unique_ptr<PreparedStatement> PrepareStatement(const std::string& sql);
  std::int64_t LastInsertId() const;
  sqlite3* handle() const { return db_; }

  /// Throws SQLiteException with `text` and SQLite's message.
  [[noreturn]] void ThrowError(const std::string& text) const;

 private:
  friend class PreparedStatement;
  void OpenFile(const std::string& path, int waitMs, bool oneThread);
  /// SQLite's busy handler: sleeps and asks it to retry until the limit.
  static int OnBusy(void* self, int attempt);

  sqlite3* db_ = nullptr;
  int waitMs_ = kDatabaseWaitMs;
  std::chrono::steady_clock::time_point busySince_;
  std::set<PreparedStatement*> statements_;
};

class PreparedStatement {
 public:
  ~PreparedStatement();
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  int ParameterCount() const;
  // Parameters are 0-based.
  void SetInt(int index, std::int32_t value);
  /// Bound as an integer.
  void SetByte(int index, std::int8_t value);
  void SetInt64(int index, std::int64_t value);
  void SetString(int index, const std::string& value);
  /// A blob (a copy); null bytes bind NULL.
  void SetBytes(int index, const void* bytes, std::size_t length);
  /// Steps to the end; answers the rows changed.
  std::int32_t ExecuteUpdate();
  std::unique_ptr<ResultSet> ExecuteQuery();
  void Reset();

 private:
  friend class Connection;
  friend class ResultSet;
  PreparedStatement(Connection& connection, sqlite3_stmt* statement)
      : connection_(connection), statement_(statement) {}

  Connection& connection_;
  sqlite3_stmt* statement_;
};

class ResultSet {
 public:
  ~ResultSet();
  ResultSet(const ResultSet&) = delete;
  ResultSet& operator=(const ResultSet&) = delete;

  /// True on a row; at the end resets the statement and answers false.
  bool Next();
  // Columns are 0-based; reading NULL throws "attempt to fetch null column".
  std::int32_t GetInt(int column);
  /// The integer cut to 8 bits.
  std::int8_t GetByte(int column);
  std::int64_t GetInt64(int column);
  /// Copies the column's bytes, at most `maximum`, to `buffer` + `offset`;
  /// answers how many it copied.
  std::size_t GetBytes(int column, void* buffer, std::size_t offset, std::size_t maximum);
  std::string GetString(int column);
  bool IsNull(int column);

 private:
  friend class PreparedStatement;
  explicit ResultSet(PreparedStatement& statement) : statement_(statement) {}
  void CheckNotNull(int column);

  PreparedStatement& statement_;
};

}  // namespace vidadi
