/*
 * Builds two script values that carry something extra on their object form: a string whose object
 * holds an atom, and an error object with one added property. In both, the value comes from the
 * engine first, then its object is taken and marked. A missing string is answered with null, while
 * a missing error object is raised as a host error.
 */
#include "script/marked_values.h"

#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "core/text/text_string.h"

namespace vidadi {

namespace {
/// The script error number of a general failure.
constexpr std::int32_t kGeneralScriptError = 1;
}  // namespace

QSHFTValue MakeSafeStringValue(QSHFTContext engine, const char* text) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const CTextStringPtr record(TextString::Create(text, kTextByMark));
  TextString::ConvertTo(record.get(), kTextHostScript);
  const std::string bytes(TextString::GetBytes(record.get()),
                          static_cast<std::size_t>(TextString::GetLength(record.get())));
  const QSHFTValue value = qs.NewStringValue(engine, bytes.c_str());
  if (value == nullptr) return nullptr;
  const QSHeldObject object = QSHeldObject::Adopt(qs.ValueAsObject(value));
  // Without an object the plain string goes back unmarked, so a null result means only that the
  // string itself was not made.
  if (object) {
    const SXAtom atom = gHost.core->InternAtom(bytes.c_str());
    // The atom is stored in the pointer itself, so a reader casts it back and there is nothing to
    // free.
    qs.SetPrivateData(object.get(), "SafeString",
                      reinterpret_cast<void*>(static_cast<std::uintptr_t>(atom)));
    qs.SetValueObject(value, object.get());
  }
  return value;
}

void NewScriptErrorValue(QSHFTContext engine, const char* method, const char* message,
                         std::int32_t hostErrorCode, QSHFTValue out) {
  const QSHFTTable& qs = *gHost.qshft.table;
  // The engine makes its error objects as pending exceptions; take it at once.
  qs.ThrowScriptError(engine, method, kGeneralScriptError, message);
  if (!qs.TakePendingException(engine, out))
    RaiseHostError(kErrGeneral, "the script engine gave no error object");
  const QSHeldObject error = QSHeldObject::Adopt(qs.ValueAsObject(out));
  if (!error) RaiseHostError(kErrGeneral, "the script engine gave no error object");
  const CQS::Val key(engine, "errorCode");
  const CQS::Val code(engine, std::to_string(hostErrorCode).c_str());
  qs.PutProperty(error.get(), key.handle(), code.handle());
}

}  // namespace vidadi
