#pragma once
// One call of a Collab member: the engine, the object it was called on,
// its arguments read by position or from one object of named arguments,
// the result, and the member's own error reports. Members are plain
// functions over a CollabCall; CollabMember rows register them.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// Script error numbers the members raise.
enum CollabError : std::int32_t {
  kCollabErrGeneral = 1,   // a needed private object is missing
  kCollabErrNotFound = 5,  // the review, document or folder named is not there
  kCollabErrHostError = 12,
  kCollabErrRefused = 11,  // calling context or document test refused
  kCollabErrFailed = 14,
};

/// How an argument is read.
enum class ArgKind {
  kString,  // a script string (UTF-8 inside)
  kBool,
  kObject,
  kValue,  // any value
};

struct ArgSpec {
  const char* name;
  ArgKind kind;
  bool optional = true;
};

class CollabCall {
 public:
  CollabCall(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
             const char* member)
      : engine_(engine), self_(self), args_(args), result_(result), member_(member) {}
  ~CollabCall();
  CollabCall(const CollabCall&) = delete;
  CollabCall& operator=(const CollabCall&) = delete;

  QSHFTContext engine() const { return engine_; }
  QSHFTObject self() const { return self_; }
  QSHFTValue result() const { return result_; }
  const char* member() const { return member_; }

  /// Reads the arguments; false after reporting the parser's error.
  bool Parse(std::initializer_list<ArgSpec> specs);
  /// Whether argument i was given (not undefined).
  bool Has(std::size_t i) const;
  std::optional<std::string> String(std::size_t i) const;
  bool Bool(std::size_t i, bool defaultValue) const;
  /// The object of argument i (not held beyond the call), or null.
  QSHFTObject Object(std::size_t i) const;
  QSHFTValue Value(std::size_t i) const;

  /// The document behind an object: its "PDDoc" private data, or null.
  static PDDoc DocOf(QSHFTObject object);
  /// The document of the object called.
  PDDoc SelfDoc() const { return DocOf(self_); }

  /// True when the current event is ("Batch","Exec") or ("Console","Exec"),
  /// and with `appEvents` also ("App","Init") or ("App","Calculate").
  bool IsPrivileged(bool appEvents = false) const;
  /// Whether the script runs as a batch run's script and `doc` is the run's
  /// own document (shown in no window, yet the run's viewer document).
  bool IsBatchRunDoc(PDDoc doc) const;
  /// Reports error 11 unless privileged; answers whether it may go on.
  bool RequirePrivilege(bool appEvents = false);

  /// Ends the call with a script error; answers false for the callback.
  bool Fail(std::int32_t number, const char* message = nullptr);

  void SetBool(bool value);
  void SetString(const std::string& utf8);
  void SetInt(std::int32_t value);
  void SetObject(QSHFTObject object);

 private:
  QSHFTContext engine_;
  QSHFTObject self_;
  QSHFTObject args_;
  QSHFTValue result_;
  const char* member_;
  std::vector<QSHFTValue> values_;
  std::vector<ArgKind> kinds_;
};

/// A member of a Collab object: a method, a read-only property, or a
/// property scripts read and write.
struct CollabMember {
  const char* name;
  bool (*method)(CollabCall& call) = nullptr;
  bool (*getter)(CollabCall& call) = nullptr;
  /// The new value is call.Value(0).
  bool (*setter)(CollabCall& call) = nullptr;
};

/// Adds the members to a script object (rows must outlive the engine).
void AddCollabMembers(QSHFTObject object, const CollabMember* rows, std::size_t count);

/// The string of a script value, or nothing for undefined and null.
std::optional<std::string> StringOfValue(QSHFTValue value);

}  // namespace vidadi
