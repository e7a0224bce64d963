/*
 * Keeps one JavaScript value alive for host code by protecting it, and ties the holder to its
 * engine. The holder signs on when made and off when destroyed; if it is orphaned first, its null
 * engine makes ValueOf refuse it and the destructor do nothing.
 */
#include "host/script/script_value.h"

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/script/script_engine.h"

QSHFTValueRec::QSHFTValueRec(verdant::ScriptEngine& owner, JSValueRef initial)
    : engine(&owner), value(initial != nullptr ? initial : JSValueMakeUndefined(owner.context())) {
  JSValueProtect(engine->context(), value);
  engine->Adopt(this);
}

QSHFTValueRec::~QSHFTValueRec() {
  if (engine == nullptr) return;
  JSValueUnprotect(engine->context(), value);
  engine->Forget(this);
}

void QSHFTValueRec::Set(JSValueRef next) {
  // Protecting first matters when next is the value already held: its count goes 1, 2, 1 and does
  // not touch zero.
  JSValueProtect(engine->context(), next);
  JSValueUnprotect(engine->context(), value);
  value = next;
}

void QSHFTValueRec::Orphan() {
  JSValueUnprotect(engine->context(), value);
  engine = nullptr;
  value = nullptr;
}

namespace verdant {

QSHFTValueRec& ValueOf(QSHFTValue value, const char* operation) {
  if (value == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no value given");
  if (value->engine == nullptr)
    RaiseError(kErrBadParameter,
               std::string(operation) + ": the value's script engine has been closed");
  return *value;
}

QSHFTValue NewValueHolder(ScriptEngine& engine, JSValueRef initial) {
  return new QSHFTValueRec(engine, initial);
}

}  // namespace verdant
