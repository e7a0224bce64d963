/*
 * Carries the preference calls from C texts and plain values to the process's PreferenceStore and
 * back. A read yields a value only if it is stored with exactly the asked type; otherwise the
 * caller gets its default, or null for strings, texts and cabinets. Writes change the store in
 * memory, so CommitPrefSection has to follow before they reach the file and a notice goes out.
 */
#include "host/runtime/prefs/pref_ops.h"

#include <cstring>
#include <string>

#include "host/runtime/cabinet/cabinet.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/preference_store.h"

namespace verdant::prefs {

namespace {

// Refuses null and empty names alike with kErrBadParameter. The result views the caller's memory
// without copying it, so that memory must outlive the lookup.
std::string_view Name(const char* text, const char* what, const char* operation) {
  if (text == nullptr || *text == '\0')
    RaiseError(kErrBadParameter, std::string(operation) + ": no " + what);
  return text;
}

// Null means either that nothing is stored or that the type differs: get_if does not convert, so a
// stored integer 1 read as a bool counts as not there. The pointer leads into the store, so
// callers copy from it before the entry can change.
template <typename Value>
const Value* Read(const char* section, const char* key, const char* operation) {
  const CabinetValue* value =
      Preferences().Find(Name(section, "section", operation), Name(key, "key", operation));
  return value == nullptr ? nullptr : std::get_if<Value>(value);
}

// Copies the value out inside the guarded call, so no pointer into the store reaches the caller. A
// stored false or 0 is returned as it is; only a null from Read selects the fallback.
template <typename Value>
Value ReadOr(const char* section, const char* key, Value fallback, const char* operation) {
  return GuardHostOp(operation, [&] {
    const Value* value = Read<Value>(section, key, operation);
    return value == nullptr ? fallback : *value;
  });
}

void Write(const char* section, const char* key, CabinetValue value, const char* operation) {
  GuardHostOp(operation, [&] {
    // Moved, not copied: a value holding a cabinet owns it through a unique_ptr.
    Preferences().Put(Name(section, "section", operation), Name(key, "key", operation),
                      std::move(value));
  });
}

}  // namespace

bool GetPrefBool(const char* section, const char* key, bool defaultValue) {
  return ReadOr(section, key, defaultValue, "VerdView.GetPrefBool");
}
std::int32_t GetPrefInt(const char* section, const char* key, std::int32_t defaultValue) {
  return ReadOr(section, key, defaultValue, "VerdView.GetPrefInt");
}
SXAtom GetPrefAtom(const char* section, const char* key, SXAtom defaultValue) {
  return ReadOr(section, key, defaultValue, "VerdView.GetPrefAtom");
}
double GetPrefDouble(const char* section, const char* key, double defaultValue) {
  return ReadOr(section, key, defaultValue, "VerdView.GetPrefDouble");
}

char* GetPrefString(const char* section, const char* key) {
  return GuardHostOp("VerdView.GetPrefString", [&]() -> char* {
    const auto* value = Read<std::string>(section, key, "VerdView.GetPrefString");
    if (value == nullptr) return nullptr;
    // The extra byte is for the terminating zero: "abc" takes 4 bytes, and a stored empty string
    // gives a 1-byte block, not null.
    auto* copy = static_cast<char*>(AllocateBlock(value->size() + 1));
    std::memcpy(copy, value->c_str(), value->size() + 1);
    return copy;
  });
}

SXText GetPrefText(const char* section, const char* key) {
  return GuardHostOp("VerdView.GetPrefText", [&]() -> SXText {
    const auto* value = Read<CabinetText>(section, key, "VerdView.GetPrefText");
    return value == nullptr ? nullptr : value->Duplicate();
  });
}

SXCabinet GetPrefCabinet(const char* section, const char* key) {
  return GuardHostOp("VerdView.GetPrefCabinet", [&]() -> SXCabinet {
    const auto* value = Read<std::unique_ptr<Cabinet>>(section, key, "VerdView.GetPrefCabinet");
    if (value == nullptr) return nullptr;
    // The handle is to a separate copy whose ownership release() gives up, so changes made through
    // it do not reach the store.
    return CopyCabinet(**value).release()->handle();
  });
}

void SetPrefBool(const char* section, const char* key, bool value) {
  Write(section, key, value, "VerdViewUserInterface.SetPrefBool");
}
void SetPrefInt(const char* section, const char* key, std::int32_t value) {
  Write(section, key, value, "VerdViewUserInterface.SetPrefInt");
}
void SetPrefAtom(const char* section, const char* key, SXAtom value) {
  Write(section, key, value, "VerdViewUserInterface.SetPrefAtom");
}
void SetPrefDouble(const char* section, const char* key, double value) {
  Write(section, key, value, "VerdViewUserInterface.SetPrefDouble");
}

void SetPrefString(const char* section, const char* key, const char* value) {
  // Checked first because a std::string must not be built from null.
  if (value == nullptr)
    RaiseError(kErrBadParameter, "VerdViewUserInterface.SetPrefString: no value");
  Write(section, key, std::string(value), "VerdViewUserInterface.SetPrefString");
}

void SetPrefText(const char* section, const char* key, SXText value) {
  if (value == nullptr) RaiseError(kErrBadParameter, "VerdViewUserInterface.SetPrefText: no text");
  Write(section, key, CabinetText(value), "VerdViewUserInterface.SetPrefText");
}

void SetPrefCabinet(const char* section, const char* key, SXCabinet value) {
  const Cabinet& cabinet = Cabinet::FromHandle(value, "VerdViewUserInterface.SetPrefCabinet");
  Write(section, key, CopyCabinet(cabinet), "VerdViewUserInterface.SetPrefCabinet");
}

void RemovePref(const char* section, const char* key) {
  GuardHostOp("VerdViewUserInterface.RemovePref", [&] {
    const char* operation = "VerdViewUserInterface.RemovePref";
    Preferences().Remove(Name(section, "section", operation), Name(key, "key", operation));
  });
}

void CommitPrefSection(const char* section) {
  GuardHostOp("VerdViewUserInterface.CommitPrefSection", [&] {
    // The commit comes first, so if it raises, no notice is sent. When the store finds nothing to
    // write it returns normally, and the notice still goes out.
    Preferences().Commit(Name(section, "section", "VerdViewUserInterface.CommitPrefSection"));
    VerdNotice notice{};
    notice.number = VerdNotification::kPrefSectionDidChange;
    notice.key = InternAtom(section);
    Notify(notice);
  });
}

}  // namespace verdant::prefs
