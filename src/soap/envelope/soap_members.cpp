/*
 * Gives text-keyed and atom-keyed dictionaries one set of operations, and converts between values,
 * UTF-8 text and streams. Lookup, removal and visiting branch on the dictionary's kind and do
 * nothing for other kinds, so they accept any value.
 */
#include "soap/envelope/soap_members.h"

#include <cmath>
#include <cstdio>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

bool IsDictionary(const CAgg& value) {
  return value.GetKind() == kAggStringDict || value.GetKind() == kAggAtomDict;
}

CAgg* FindMember(CAgg& dict, const char* key) {
  if (dict.GetKind() == kAggStringDict) {
    const CTextStringPtr name = TextFromUtf8(key);
    CAggStringDict& members = dict.AsStringDict();
    const auto entry = members.Find(name.get());
    return entry == members.end() ? nullptr : &entry->second;
  }
  if (dict.GetKind() == kAggAtomDict) {
    const SXAtom atom = gHost.core->FindAtom(key);
    // Without an atom for the name, no atom-keyed member can have it.
    if (atom == kNullAtom) return nullptr;
    CAggAtomDict& members = dict.AsAtomDict();
    const auto entry = members.Find(atom);
    return entry == members.end() ? nullptr : &entry->second;
  }
  return nullptr;
}

CAgg& MemberNamed(CAgg& dict, const std::string& key) {
  const CTextStringPtr name = TextFromUtf8(key);
  return dict.EntryByTextKey(name.get());
}

void RemoveMember(CAgg& dict, const char* key) {
  if (dict.GetKind() == kAggStringDict) {
    const CTextStringPtr name = TextFromUtf8(key);
    CAggStringDict& members = dict.AsStringDict();
    const auto entry = members.Find(name.get());
    if (entry != members.end()) members.Erase(entry);
  } else if (dict.GetKind() == kAggAtomDict) {
    const SXAtom atom = gHost.core->FindAtom(key);
    if (atom != kNullAtom) dict.AsAtomDict().Erase(atom);
  }
}

// The visitor gets the stored value itself and may change it, but must not add or remove members
// of this dictionary during the loop.
void ForEachMember(CAgg& dict, const std::function<void(const std::string&, CAgg&)>& visit) {
  if (dict.GetKind() == kAggStringDict) {
    for (auto& [key, value] : dict.AsStringDict()) visit(Utf8Of(key.get()), value);
  } else if (dict.GetKind() == kAggAtomDict) {
    for (auto& [atom, value] : dict.AsAtomDict()) visit(gHost.core->AtomText(atom), value);
  }
}

std::string TextOf(const CAgg& value) {
  CAgg copy(value);
  if (copy.GetKind() == kAggEmpty) return {};
  return Utf8Of(copy.AsTextString());
}

std::string MessageTextOf(const CAgg& value) {
  constexpr double kLargestExact = 9007199254740992.0;  // 2^53
  if (value.GetKind() == kAggDouble) {
    CAgg copy(value);
    const double number = copy.AsDouble();
    // Below 2^53 a double holds whole numbers exactly, so 40.0 prints as "40", at most 16 digits
    // and a sign. 2.5 differs from its floor, NaN is unequal to itself and infinity exceeds the
    // bound, so these three go to TextOf.
    if (number == std::floor(number) && std::fabs(number) < kLargestExact) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", number);
      return text;
    }
  }
  return TextOf(value);
}

CAgg TextValue(const std::string& utf8) {
  const CTextStringPtr text = TextFromUtf8(utf8);
  return CAgg(text.get());
}

CAgg OwnedStreamValue(SXStream stream) {
  CAgg value;
  value.SetStreamKind(1) = stream;
  return value;
}

}  // namespace vidadi::soap
