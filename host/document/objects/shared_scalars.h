#pragma once
// One object for each plain value a document's new entries hold. Names,
// booleans, integers and numbers cannot change once made, so every entry
// that holds /Annot, 0 or 1.5 can hold the same object instead of a copy of
// its own: each copy costs well over a hundred bytes of the library's
// objects, where the entry alone costs its handle. The values are bounded
// by count, so a document of many different numbers keeps at most
// kLimitPerKind of each kind; the rest are made as before.
//
// Sharing is never seen: no operation changes a plain value or makes a
// direct one indirect in place (an indirect object is made as one), and a
// value read back out of an entry is handed out as a value, not by identity.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "verd_types.h"

namespace verdant {

class SharedScalars {
 public:
  static constexpr std::size_t kLimitPerKind = 1 << 14;

  QPDFObjectHandle Bool(bool value);
  QPDFObjectHandle Integer(std::int64_t value);
  QPDFObjectHandle Name(SXAtom atom);
  /// A real of this text, which must be the number's PDF form ("12.5").
  QPDFObjectHandle Real(const std::string& text);

  /// The values held, over all kinds (for tests that they stay bounded).
  std::size_t size() const { return integers_.size() + names_.size() + reals_.size() + 2; }

 private:
  QPDFObjectHandle true_ = QPDFObjectHandle::newBool(true);
  QPDFObjectHandle false_ = QPDFObjectHandle::newBool(false);
  std::unordered_map<std::int64_t, QPDFObjectHandle> integers_;
  std::unordered_map<SXAtom, QPDFObjectHandle> names_;
  std::unordered_map<std::string, QPDFObjectHandle> reals_;
};

}  // namespace verdant
