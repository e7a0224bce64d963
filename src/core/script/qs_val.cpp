#include "core/script/qs_val.h"

#include <cmath>
#include <utility>

#include "core/host/host_tables.h"
#include "core/script/qs_guarded.h"
#include "core/script/qs_member_ref.h"
#include "core/script/qs_object_ref.h"

namespace vidadi::CQS {

namespace {

const QSHFTTable& Engine() { return *gHost.qshft.table; }

/// Makes a value; an engine that gives none is host error 1.
template <typename Make>
QSHFTValue Made(Make&& make) {
  const QSHFTValue value = QSGuarded(make);
  if (value == nullptr) RaiseQSError();
  return value;
}

}  // namespace

Val::Val(QSHFTContext engine)
    : value_(Made([&] {
        const QSHFTValue value = Engine().NewValue(engine);
        Engine().InitValue(value);
        return value;
      })) {}

Val::Val(const QSObjectRef& engineOrObject) : Val(engineOrObject.engine()) {}

Val::Val(QSHFTContext engine, bool value)
    : value_(Made([&] { return Engine().NewBoolValue(engine, value); })) {}

Val::Val(QSHFTContext engine, std::int32_t value)
    : value_(Made([&] { return Engine().NewNumberValue(engine, value); })) {}

Val::Val(QSHFTContext engine, const char* text)
    : value_(Made([&] { return Engine().NewStringValue(engine, text != nullptr ? text : ""); })) {}

Val::Val(QSHFTContext engine, SXText text)
    : value_(Made([&] { return Engine().NewStringValueFromHostText(engine, text); })) {}

Val::Val(QSHFTContext engine, QSHFTObject object)
    : value_(Made([&] { return Engine().NewObjectValue(engine, object); })) {}

Val Val::Adopt(QSHFTValue value) {
  if (value == nullptr) RaiseQSError();
  return Val(value);
}

Val Val::Duplicate(QSHFTValue value) {
  return Val(Made([&] { return Engine().DuplicateValue(value); }));
}

Val::Val(const Val& other) : Val(Duplicate(other.value_)) {}

Val& Val::operator=(const Val& other) {
  Assign(other.value_);
  return *this;
}

Val::Val(Val&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}

Val& Val::operator=(Val&& other) noexcept {
  std::swap(value_, other.value_);
  return *this;
}

Val::~Val() {
  if (value_ != nullptr) QSQuietly([&] { Engine().ReleaseValue(value_); });
}

void Val::Assign(QSHFTValue raw) {
  if (raw == value_) return;
  const QSHFTValue copy = Made([&] { return Engine().DuplicateValue(raw); });
  if (value_ != nullptr) QSQuietly([&] { Engine().ReleaseValue(value_); });
  value_ = copy;
}

QSHFTContext Val::engine() const {
  return QSGuarded([&] { return Engine().GetValueEngine(value_); });
}

QSHFTValueType Val::GetType() const {
  return QSGuarded([&] { return Engine().ValueType(value_); });
}

bool Val::GetBool() const {
  return QSGuarded([&] { return Engine().ValueAsBool(value_); });
}

std::int32_t Val::GetInt() const {
  const double number = QSGuarded([&] { return Engine().ValueAsNumber(value_); });
  // Out-of-range and NaN numbers have no integer; 0 as the script's ToInt32 would say for NaN.
  if (!std::isfinite(number)) return 0;
  if (number >= 2147483647.0) return 2147483647;
  if (number <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(number);
}

CHostText Val::GetText() const {
  return CHostText::Adopt(QSGuarded([&] { return Engine().ValueAsText(value_); }));
}

std::string Val::GetStdString() const {
  char* text = QSGuarded([&] { return Engine().ValueToStringCopy(value_); });
  std::string copy = text != nullptr ? text : "";
  QSQuietly([&] { Engine().FreeEngineString(text); });
  return copy;
}

QSHeldObject Val::GetObject() const {
  const QSHFTObject object = QSGuarded([&] { return Engine().ValueAsObject(value_); });
  if (object == nullptr) RaiseQSError();
  return QSHeldObject::Adopt(object);
}

void Val::SetBool(bool value) {
  QSGuarded([&] { Engine().SetValueBool(value_, value); });
}

void Val::SetString(const char* text) {
  QSGuarded([&] { Engine().SetValueString(value_, text != nullptr ? text : ""); });
}

void Val::SetText(SXText text) {
  const Val made(engine(), text);
  Assign(made.value_);
}

QSMemberRef Val::Member(const char* name) const {
  return QSMemberRef(QSObjectRef::ForValueEngine(*this), GetObject(), Val(engine(), name));
}

std::int32_t Val::GetRaisedErrorCode() const {
  const QSHeldObject object = GetObject();
  const void* code =
      QSGuarded([&] { return Engine().GetPrivateData(object.get(), kRaisedErrorCodeKey); });
  return code != nullptr ? static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(code))
                         : kScriptEngineError;
}

void Val::RaiseAsHostError() const {
  RaiseHostError(GetRaisedErrorCode(), "the script ended with an error");
}

}  // namespace vidadi::CQS
