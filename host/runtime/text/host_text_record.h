#pragma once
// The host's text object behind SXText: Unicode characters with a language
// and a country, plus the byte forms it has handed out.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "verd_types.h"

struct SXTextRec {
  std::u16string units;
  std::uint16_t language = 0;  // ISO 639, first letter in the high byte; 0 none
  std::uint16_t country = 0;   // ISO 3166, same packing

  /// Bytes that belong to the text, by (form, code); valid until a change.
  std::map<std::pair<int, std::int32_t>, std::string> handedOut;

  /// Replaces the characters; bytes handed out before become invalid.
  void SetUnits(std::u16string value) {
    units = std::move(value);
    handedOut.clear();
  }
};

namespace verdant {

/// The text behind a handle; raises kErrBadParameter for null.
SXTextRec& TextOf(SXText text, std::string_view operation);
/// A new text object (the caller's, destroyed with DestroyText).
SXText NewTextObject(std::u16string units);

}  // namespace verdant
