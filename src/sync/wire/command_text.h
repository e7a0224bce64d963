#pragma once
// Command texts: a name, then "?" and key=value pairs joined by "&" when
// there are parameters. Values are percent-escaped so that "&", "=" and
// "?" never appear in them; answers and notifications use the same form.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vidadi {

/// Parameters in the order they are written: keys ascending.
using CommandParams = std::map<std::string, std::string>;

struct CommandText {
  std::string name;
  CommandParams params;  // raw, still escaped, when parsed

  /// The raw value of a key, or "" when it is missing.
  const std::string& Raw(const std::string& key) const;
  /// The decoded value of a key, or "".
  std::string Text(const std::string& key) const;
  bool Has(const std::string& key) const { return params.count(key) != 0; }
};

/// Every byte but letters, digits and ! ' ( ) * + , - . _ becomes "%XX";
/// a "%" always becomes "%25", so decoding gives back the value exactly.
std::string EscapeValue(const std::string& value);
/// Percent-decodes; a "%" not followed by two hexadecimal digits stays.
std::string DecodeValue(const std::string& value);

/// The payload text; `params` values are escaped here.
std::string BuildCommand(const std::string& name, const CommandParams& params);
/// Name up to "?"; then pairs split at "&", each at its last "="; a pair
/// without "=" is skipped; a later key replaces an earlier one.
CommandText ParseCommand(const std::string& text);

/// Ids in decimal joined by ",".
std::string PutIdList(const std::vector<std::int32_t>& ids);
/// Pieces between ",", trimmed, empty ones dropped, each read as decimal.
std::vector<std::int32_t> GetIdList(const std::string& raw);

/// The state numbers of the database: 1 create, 2 request, 3 update,
/// 4 delete, anything else 0 suspend.
const char* StateName(std::int32_t state);
/// The inverse; an unknown name gives 0.
std::int32_t StateNumber(const std::string& name);

}  // namespace vidadi
