#pragma once
// What discovery hands over: one record of text keys and text values per
// service found ("name", "type", "domain", "operation") or resolved
// ("name", "target", "port" and the TXT pairs).

#include <map>
#include <string>
#include <string_view>

namespace vidadi::discovery {

using ServiceRecord = std::map<std::string, std::string>;

/// Adds the key=value pairs of a TXT text to `record`. A pair ends at any
/// of `separators` or at the end; a value runs from the first "=". Pairs
/// with an empty key or an empty value are dropped; a later key replaces
/// an earlier one.
void AddTxtPairs(std::string_view text, std::string_view separators, ServiceRecord& record);

/// The separators of a multicast TXT text (0x01 and line feed).
inline constexpr std::string_view kTxtSeparators{"\x01\n", 2};

}  // namespace vidadi::discovery
