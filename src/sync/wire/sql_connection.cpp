/*
 * Wraps SQLite's C calls so that failed opens, prepares and steps become exceptions. A connection
 * compiles SQL into statements and keeps a set of those still alive, because closing, committing
 * and rolling back must reach each one. A query's result set has no cursor of its own: it steps
 * its statement and resets it when destroyed. So a result set must go before its statement, and a
 * statement before its connection object, though Close may come earlier.
 */
#include "sync/wire/sql_connection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "net/runtime/deferred_init.h"

namespace vidadi {

namespace {

/// The SQL function if(a, b, c): b when a is non-zero, else c.
void IfFunction(sqlite3_context* context, int count, sqlite3_value** values) {
  if (count != 3) {
    sqlite3_result_error(context, "if function requires 3 arguments", -1);
    return;
  }
  // The condition is read as an integer, so NULL and 0.5 both count as zero and pick the third
  // argument.
  sqlite3_result_value(context, sqlite3_value_int(values[0]) != 0 ? values[1] : values[2]);
}

}  // namespace

int Connection::OnBusy(void* self, int attempt) {
  // Short sleeps first: the other writer (often a thread of this process)
  // holds the lock for a millisecond or so. The wait ends at the limit.
  auto* connection = static_cast<Connection*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) connection->busySince_ = now;
  // Elapsed time decides, not the number of attempts: the first 100 sleeps take only about 10 ms
  // together, later ones 2 ms each. Answering 0 makes SQLite give up with SQLITE_BUSY.
  if (now - connection->busySince_ > std::chrono::milliseconds(connection->waitMs_)) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(attempt < 100 ? 100 : 2000));
  return 1;
}

Connection::~Connection() { Close(); }

void Connection::ThrowError(const std::string& text) const {
  // Without a handle there is no SQLite message to read, so a general code is used. Otherwise the
  // code matters to callers: the catalogue's schema check rethrows a busy or locked database
  // instead of taking it for a damaged one.
  if (db_ == nullptr) throw SQLiteException(text, SQLITE_ERROR);
  throw SQLiteException(text + ": SQLite Error='" + sqlite3_errmsg(db_) + "'",
                        sqlite3_errcode(db_));
}

void Connection::OpenFile(const std::string& path, int waitMs, bool oneThread) {
  Close();
  MakeDirectories(path);
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (oneThread ? SQLITE_OPEN_NOMUTEX : 0);
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. Its message must be copied
    // before Close frees it.
    const std::string text = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    throw SQLiteException("error opening database " + path + ": SQLite Error='" + text + "'",
                          SQLITE_CANTOPEN);
  }
  waitMs_ = waitMs;
  sqlite3_busy_handler(db_, &Connection::OnBusy, this);
  sqlite3_create_function(db_, "if", 3, SQLITE_UTF8, nullptr, &IfFunction, nullptr, nullptr);
}

void Connection::Open(const std::string& path, int waitMs, bool oneThread) {
  struct stat info {};
  // OpenFile lets SQLite create a missing file, so absence has to be noticed here.
  // OpenSynchronizerDatabase relies on this exception to go on to Create.
  if (stat(path.c_str(), &info) != 0) throw NoSuchDatabaseException("no such database " + path);
  OpenFile(path, waitMs, oneThread);
}

void Connection::Create(const std::string& path, int waitMs, bool oneThread) {
  OpenFile(path, waitMs, oneThread);
}

bool Connection::Drop(const std::string& path) {
  Close();
  return unlink(path.c_str()) == 0;
}

void Connection::Close() {
  // Statements go first, since sqlite3_close_v2 keeps the database open while any remain. Their
  // owners still hold the objects; the null pointer keeps the destructor from finalizing twice and
  // makes Reset do nothing.
  for (PreparedStatement* statement : std::set<PreparedStatement*>(statements_)) {
    sqlite3_finalize(statement->statement_);
    statement->statement_ = nullptr;
  }
  statements_.clear();
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Connection::IsValid() {
  if (db_ == nullptr) return false;
  Execute("select 1");
  return true;
}

bool Connection::InTransaction() const {
  return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

void Connection::SetAutoCommitMode(bool on, bool deferred) {
  if (db_ == nullptr) throw PRException("expected valid connection");
  // Autocommit on means no transaction is open, so equal values here mean a change is due: on=true
  // inside a transaction goes on to roll back, on=false outside one goes on to begin.
  if (on != InTransaction()) return;  // already in the asked-for mode
  if (on) {
    Execute("ROLLBACK");
    return;
  }
  // The busy time-out bounds each attempt; a database that stays locked
  // past it is reported, never waited for without end.
  Execute(deferred ? "BEGIN" : "BEGIN IMMEDIATE");
}

void Connection::Commit() {
  if (!InTransaction()) return;
  // A half-read query would keep its read lock past the commit. After the reset, a result set
  // still in use starts again at its first row.
  for (PreparedStatement* statement : statements_) statement->Reset();
  Execute("COMMIT");
}

void Connection::Rollback() {
  // Outside a transaction this does nothing at all, so no new one is begun either.
  if (!InTransaction()) return;
  for (PreparedStatement* statement : statements_) statement->Reset();
  Execute("ROLLBACK");
  SetAutoCommit(false);
}

std::int32_t Connection::Execute(const std::string& sql) {
  if (db_ == nullptr) throw PRException("expected valid connection");
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error != nullptr ? error : "";
    sqlite3_free(error);
    ThrowError("Error executing sqlite statement '" + sql + "' sqlite error '" + text + "'");
  }
  return sqlite3_changes(db_);
}

std::int32_t Connection::ExecuteBatch(const char* const* statements, std::size_t count) {
  std::int32_t changed = 0;
  // The first failure throws and leaves the earlier statements done, unless the caller opened a
  // transaction around the batch, as the catalogue's creation does.
  for (std::size_t i = 0; i < count; ++i) changed += Execute(statements[i]);
  return changed;
}

std::unique_ptr<PreparedStatement> Connection::PrepareStatement(const std::string& sql) {
  if (db_ == nullptr) throw PRException("expected valid connection");
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK)
    ThrowError("Error parsing stmt '" + sql + "'");
  std::unique_ptr<PreparedStatement> prepared(new PreparedStatement(*this, statement));
  // The caller owns the statement; the set holds a plain pointer, which the statement's destructor
  // takes out again.
  statements_.insert(prepared.get());
  return prepared;
}

std::int64_t Connection::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

PreparedStatement::~PreparedStatement() {
  if (statement_ != nullptr) sqlite3_finalize(statement_);
  connection_.statements_.erase(this);
}

int PreparedStatement::ParameterCount() const { return sqlite3_bind_parameter_count(statement_); }

// SQLite counts parameters from 1, hence the added one in each setter. Bind only while the
// statement is reset; bound values survive a reset, so a rerun needs only the changed ones set.
void PreparedStatement::SetInt(int index, std::int32_t value) {
  sqlite3_bind_int(statement_, index + 1, value);
}
void PreparedStatement::SetByte(int index, std::int8_t value) {
  sqlite3_bind_int(statement_, index + 1, value);
}
void PreparedStatement::SetBytes(int index, const void* bytes, std::size_t length) {
  if (bytes == nullptr) {
    sqlite3_bind_null(statement_, index + 1);
    return;
  }
  // A non-null pointer with length 0 binds an empty blob, which is not NULL.
  sqlite3_bind_blob64(statement_, index + 1, bytes, length, SQLITE_TRANSIENT);
}
void PreparedStatement::SetInt64(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index + 1, value);
}
void PreparedStatement::SetString(int index, const std::string& value) {
  sqlite3_bind_text(statement_, index + 1, value.data(), static_cast<int>(value.size()),
                    SQLITE_TRANSIENT);
}

std::int32_t PreparedStatement::ExecuteUpdate() {
  const int result = sqlite3_step(statement_);
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    // Resetting a failed statement reports the same error again, so ThrowError still finds its
    // code and message.
    sqlite3_reset(statement_);
    connection_.ThrowError("Error executing update");
  }
  sqlite3_reset(statement_);
  return sqlite3_changes(connection_.db_);
}

std::unique_ptr<ResultSet> PreparedStatement::ExecuteQuery() {
  // Nothing runs yet; the first Next takes the first step. Two result sets of one statement would
  // move the same cursor.
  return std::unique_ptr<ResultSet>(new ResultSet(*this));
}

void PreparedStatement::Reset() {
  if (statement_ != nullptr) sqlite3_reset(statement_);
}

ResultSet::~ResultSet() { statement_.Reset(); }

bool ResultSet::Next() {
  const int result = sqlite3_step(statement_.statement_);
  if (result == SQLITE_ROW) return true;
  // The reset gives up the read lock as soon as the rows end. Another call to Next would run the
  // query afresh.
  sqlite3_reset(statement_.statement_);
  if (result == SQLITE_DONE) return false;
  statement_.connection_.ThrowError("Error stepping prepared statement");
}

void ResultSet::CheckNotNull(int column) {
  if (IsNull(column)) throw SQLiteException("attempt to fetch null column", 1);
}

std::int32_t ResultSet::GetInt(int column) {
  CheckNotNull(column);
  return sqlite3_column_int(statement_.statement_, column);
}
std::int8_t ResultSet::GetByte(int column) {
  CheckNotNull(column);
  return static_cast<std::int8_t>(sqlite3_column_int(statement_.statement_, column));
}
std::size_t ResultSet::GetBytes(int column, void* buffer, std::size_t offset, std::size_t maximum) {
  CheckNotNull(column);
  const void* bytes = sqlite3_column_blob(statement_.statement_, column);
  const int count = sqlite3_column_bytes(statement_.statement_, column);
  // The offset moves only the place in the buffer; copying starts at the column's first byte. With
  // 10 bytes stored, offset 2 and maximum 4, bytes 0 to 3 land at buffer positions 2 to 5 and the
  // answer is 4. An empty blob comes as a null pointer, so nothing is copied then.
  const std::size_t copied = std::min(count > 0 ? static_cast<std::size_t>(count) : 0, maximum);
  if (copied > 0) std::memcpy(static_cast<char*>(buffer) + offset, bytes, copied);
  return copied;
}
std::int64_t ResultSet::GetInt64(int column) {
  CheckNotNull(column);
  return sqlite3_column_int64(statement_.statement_, column);
}
std::string ResultSet::GetString(int column) {
  CheckNotNull(column);
  // Fetched before the length is asked for, since this call may convert the value to text and the
  // length must be that of the text.
  const auto* text = sqlite3_column_text(statement_.statement_, column);
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_.statement_, column)));
}
bool ResultSet::IsNull(int column) {
  return sqlite3_column_type(statement_.statement_, column) == SQLITE_NULL;
}

}  // namespace vidadi
