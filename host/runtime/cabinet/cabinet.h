#pragma once
// A host cabinet: typed entries under Unicode keys, kept in insertion order.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "host/runtime/cabinet/cabinet_text.h"
#include "verd_cabinet.h"

namespace verdant {

class Cabinet;

/// A pointer stored under a type name; its release runs when the entry goes.
struct CabinetPointer {
  void* pointer = nullptr;
  std::string typeName;
  SXCabinetPointerRelease release = nullptr;

  CabinetPointer(void* p, std::string type, SXCabinetPointerRelease r);
  CabinetPointer(CabinetPointer&& other) noexcept;
  CabinetPointer& operator=(CabinetPointer&& other) noexcept;
  ~CabinetPointer();
};

struct CabinetNull {};

/// One entry's value; the alternative order follows nothing but taste, the
/// reported type comes from TypeOf.
using CabinetValue =
    std::variant<CabinetNull, bool, std::int32_t, std::uint32_t, SXAtom, double, std::string,
                 CabinetText, CabinetPointer, std::unique_ptr<Cabinet>>;

SXCabinetEntryType TypeOf(const CabinetValue& value);

class Cabinet {
 public:
  struct Entry {
    std::string key;
    CabinetValue value;
  };

  Cabinet();
  ~Cabinet();
  Cabinet(const Cabinet&) = delete;
  Cabinet& operator=(const Cabinet&) = delete;

  /// Stores a value, replacing an entry of the same key where it stands.
  void Put(std::string_view key, CabinetValue value);
  bool Remove(std::string_view key);
  /// The entry's value, or null when the key is missing.
  const CabinetValue* Find(std::string_view key) const;
  CabinetValue* Find(std::string_view key);

  std::size_t size() const { return entries_.size(); }
  const std::list<Entry>& entries() const { return entries_; }
  /// The keys in insertion order, for walks that may change the cabinet.
  std::vector<std::string> Keys() const;

  /// The cabinet that holds this one as an entry, or null.
  const Cabinet* parent() const { return parent_; }
  /// True when `other` is this cabinet or one nested in it at any depth.
  bool Contains(const Cabinet* other) const;

  friend bool operator==(const Cabinet& a, const Cabinet& b);

  /// True while a cabinet lives at that address (handles are checked so).
  static bool IsLive(const Cabinet* cabinet);
  /// The cabinet behind a handle, or null when none lives there (a null,
  /// freed or foreign handle).
  static Cabinet* Find(SXCabinet handle);
  /// The cabinet behind a handle; raises kErrBadParameter
  /// ("`what`: not a live cabinet") when none lives there.
  static Cabinet& FromHandle(SXCabinet handle, const char* what);
  /// The handle plug-ins know this cabinet by.
  SXCabinet handle() { return reinterpret_cast<SXCabinet>(this); }

 private:
  std::list<Entry> entries_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  const Cabinet* parent_ = nullptr;
};

/// Values of the same type and content (texts by characters and language,
/// pointers by address and type name, doubles with NaN equal to NaN).
bool ValuesEqual(const CabinetValue& a, const CabinetValue& b);

}  // namespace verdant
