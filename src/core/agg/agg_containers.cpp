/*
 * Orders the text keys of string dictionaries, finds and inserts their entries, and keeps arrays
 * within their size limit. Lookups that are not const first give the dictionary its own copy of
 * shared entries, so writing through their results cannot change another dictionary.
 */
#include "core/agg/agg_containers.h"

#include <string_view>

#include "core/host/host_error.h"

namespace vidadi {

namespace {

// The digits of a single-byte key made only of digits, without leading
// zeros; empty for other keys.
std::string_view NumericDigits(const TextString* key, bool& numeric) {
  numeric = false;
  if (key == nullptr || TextString::GetKind(key) != kTextPDF) return {};
  const std::string_view bytes(TextString::GetBytes(key),
                               static_cast<std::size_t>(TextString::GetLength(key)));
  if (bytes.empty()) return {};
  for (const char c : bytes)
    if (c < '0' || c > '9') return {};
  numeric = true;
  // Zeros alone leave an empty view while numeric stays true. "0" and "000" are thus one key, and
  // it sorts before "1" because its view is shorter.
  const std::size_t first = bytes.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view{} : bytes.substr(first);
}

}  // namespace

bool CAggStringDict::KeyLess::operator()(const TextString* a, const TextString* b) const {
  // Two nulls count as equal, as the strict ordering of a map requires.
  if (!a || !b) return !a && b;
  bool aNumeric = false;
  bool bNumeric = false;
  const std::string_view x = NumericDigits(a, aNumeric);
  const std::string_view y = NumericDigits(b, bNumeric);
  if (aNumeric && bNumeric) {
    // Compared as digit strings, so keys of any length order by value.
    if (x.size() != y.size()) return x.size() < y.size();
    // With equal lengths, byte order is number order: "19" comes before "21".
    return x < y;
  }
  if (aNumeric != bNumeric) return aNumeric;
  return CTextStringLess{}(a, b);
}

CAgg& CAggStringDict::operator[](const TextString* key) {
  Own();
  const auto found = Find(key);
  if (found != entries_.end()) return found->second;
  return entries_.emplace(CTextStringPtr(TextString::Clone(key)), CAgg()).first->second;
}

CAggStringDict::iterator CAggStringDict::Find(const TextString* key) {
  Own();
  return entries_.find(key);
}

CAggStringDict::const_iterator CAggStringDict::Find(const TextString* key) const {
  return Entries().find(key);
}

void CAggArray::Resize(std::size_t n) {
  if (n > static_cast<std::size_t>(kMaxAggArraySize))
    RaiseHostError(kErrBadIndex, "a list larger than a list may be");
  elements_.resize(n);
}

}  // namespace vidadi
