#pragma once
// QSMemberRef: a named property or method of a script object, to read,
// assign or call. A script exception raised meanwhile becomes the host
// error it carries (1 unless it says otherwise); any other failure is
// host error 1.

#include <cstdint>
#include <span>

#include "core/script/qs_held_object.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"

namespace vidadi {

/// How a call presents itself to the script.
enum class QSEventKind : std::int32_t {
  kNone = 0,      // in whatever event is current
  kExternal = 1,  // a new event of type "External", name "Exec"
};

class QSMemberRef {
 public:
  QSMemberRef(QSObjectRef engine, QSHeldObject object, CQS::Val name);
  QSMemberRef(QSMemberRef&&) = default;

  CQS::Val Get() const;
  void Set(const CQS::Val& value) const;
  /// Calls the member as a method. With argumentsAsObject the first value's
  /// object is the argument list itself.
  CQS::Val Call(std::span<const CQS::Val> arguments, QSEventKind kind = QSEventKind::kNone,
                bool argumentsAsObject = false) const;
  template <typename... Args>
  CQS::Val CallWith(QSEventKind kind, const Args&... arguments) const {
    const CQS::Val values[] = {arguments...};
    return Call(values, kind);
  }
  CQS::Val Call0(QSEventKind kind = QSEventKind::kNone) const { return Call({}, kind); }
  /// The member proxy of the object this member holds.
  QSMemberRef Member(const char* name) const;

  const CQS::Val& name() const { return name_; }

 private:
  /// Raises what the engine captured during the call, if anything.
  void RaiseCaptured() const;

  QSObjectRef engine_;
  QSHeldObject object_;
  CQS::Val name_;
};

}  // namespace vidadi
