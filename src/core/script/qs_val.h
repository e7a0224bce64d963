#pragma once
// CQS::Val: one script-engine value, owned. Every engine failure while
// making or reading it raises host error 1.

#include <cstdint>
#include <string>

#include "core/script/qs_held_object.h"
#include "core/text/host_text.h"
#include "qshft_table.h"

namespace vidadi {

class QSMemberRef;
class QSObjectRef;

namespace CQS {

/// The private data under which a script error carries a host error code.
inline constexpr const char* kRaisedErrorCodeKey = "SXRaiseERRORCODE";

class Val {
 public:
  /// The engine's empty value.
  explicit Val(QSHFTContext engine);
  explicit Val(const QSObjectRef& engineOrObject);
  Val(QSHFTContext engine, bool value);
  Val(QSHFTContext engine, std::int32_t value);
  /// A string from UTF-8 text (null makes "").
  Val(QSHFTContext engine, const char* text);
  Val(QSHFTContext engine, SXText text);
  /// Refers to the object (null: the null value).
  Val(QSHFTContext engine, QSHFTObject object);
  /// Takes over a value handle unchanged.
  static Val Adopt(QSHFTValue value);
  /// Holds a duplicate of a value handle.
  static Val Duplicate(QSHFTValue value);
  Val(const Val& other);
  Val& operator=(const Val& other);
  Val(Val&& other) noexcept;
  Val& operator=(Val&& other) noexcept;
  virtual ~Val();

  /// Holds a duplicate of another handle (nothing when it is this one).
  void Assign(QSHFTValue raw);

  QSHFTValue handle() const { return value_; }
  QSHFTContext engine() const;

  QSHFTValueType GetType() const;
  bool GetBool() const;
  std::int32_t GetInt() const;
  CHostText GetText() const;
  std::string GetStdString() const;
  /// The object held; host error 1 when the value holds none.
  QSHeldObject GetObject() const;

  void SetBool(bool value);
  /// Null stores "".
  void SetString(const char* text);
  void SetText(SXText text);

  /// The named property or method of the object held (host error 1 when
  /// the value holds no object).
  QSMemberRef Member(const char* name) const;

  /// The host error a script exception stands for: the code under
  /// "SXRaiseERRORCODE" of the exception object, else 1.
  std::int32_t GetRaisedErrorCode() const;
  [[noreturn]] void RaiseAsHostError() const;

 private:
  explicit Val(QSHFTValue adopted) : value_(adopted) {}
  QSHFTValue value_ = nullptr;
};

}  // namespace CQS
}  // namespace vidadi
