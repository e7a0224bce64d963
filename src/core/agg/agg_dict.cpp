// Member access of CAgg dictionaries and the whole-dictionary operations
// (merge, intersect, subtract) that defaults and change detection rest on.

#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/agg_converter.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

SXAtom InternKey(const TextString* key) {
  // A UTF-16 key interns through its single-byte form.
  const CTextStringPtr pdf(TextString::CloneAs(key, kTextPDF));
  return gHost.core->InternAtom(TextString::GetBytes(pdf.get()));
}

CTextStringPtr KeyOfAtom(SXAtom atom) {
  return CTextStringPtr(TextString::Create(gHost.core->AtomText(atom), kTextPDF));
}

/// Makes a value keyed like `other`: atom-keyed when it is, else text-keyed
/// (converting `other` too).
void TakeKeyKind(CAgg& value, CAgg& other) {
  if (other.GetKind() == kAggAtomDict) {
    value.ConvertTo(kAggAtomDict);
  } else {
    other.ConvertTo(kAggStringDict);
    value.ConvertTo(kAggStringDict);
  }
}

bool IsDict(const CAgg& value) {
  return value.GetKind() == kAggStringDict || value.GetKind() == kAggAtomDict;
}

}  // namespace

CAgg& CAgg::EntryByTextKey(const TextString* key) {
  CAgg& entry = GetKind() == kAggAtomDict ? AsAtomDict()[InternKey(key)] : AsStringDict()[key];
  AggConverter::NoteEntry(entry, key);
  return entry;
}

CAgg& CAgg::EntryByName(const char* key) {
  const CTextStringPtr record(TextString::Create(key, kTextByMark));
  return EntryByTextKey(record.get());
}

CAgg& CAgg::EntryByAtom(SXAtom atom) {
  CAgg& entry =
      GetKind() == kAggStringDict ? AsStringDict()[KeyOfAtom(atom).get()] : AsAtomDict()[atom];
  AggConverter::NoteEntry(entry, atom);
  return entry;
}

bool CAgg::HasEntryByAtom(SXAtom atom) const {
  if (GetKind() == kAggStringDict) {
    const CTextStringPtr key(TextString::Create(gHost.core->AtomText(atom), kTextByMark));
    return Get<kAggStringDict>()->Find(key.get()) != Get<kAggStringDict>()->end();
  }
  if (GetKind() == kAggAtomDict)
    return Get<kAggAtomDict>()->Find(atom) != Get<kAggAtomDict>()->end();
  return false;
}

bool CAgg::HasEntryByName(const char* key) const {
  if (GetKind() == kAggStringDict) {
    const CTextStringPtr record(TextString::Create(key, kTextByMark));
    return Get<kAggStringDict>()->Find(record.get()) != Get<kAggStringDict>()->end();
  }
  if (GetKind() == kAggAtomDict) {
    // A name never interned cannot be a key; asking must not intern it.
    const SXAtom atom = gHost.core->FindAtom(key);
    return atom != kNullAtom && Get<kAggAtomDict>()->Find(atom) != Get<kAggAtomDict>()->end();
  }
  return false;
}

void CAgg::RemoveEntryByAtom(SXAtom atom) { AsAtomDict().Erase(atom); }

bool CAgg::IsEmptyDict() const {
  if (GetKind() == kAggStringDict) return Get<kAggStringDict>()->empty();
  if (GetKind() == kAggAtomDict) return Get<kAggAtomDict>()->empty();
  return false;
}

void CAgg::MergeDict(CAgg& other, bool deep) {
  TakeKeyKind(*this, other);
  const auto mergeEntry = [deep](CAgg& mine, bool had, CAgg& theirs) {
    if (deep && had && IsDict(theirs)) {
      mine.MergeDict(theirs, true);
    } else {
      mine = theirs;
    }
  };
  if (other.GetKind() == kAggAtomDict) {
    CAggAtomDict& dict = *Get<kAggAtomDict>();
    for (auto& [atom, theirs] : *other.Get<kAggAtomDict>()) {
      const bool had = dict.Find(atom) != dict.end();
      mergeEntry(dict[atom], had, theirs);
    }
  } else {
    CAggStringDict& dict = *Get<kAggStringDict>();
    for (auto& [key, theirs] : *other.Get<kAggStringDict>()) {
      const bool had = dict.Find(key.get()) != dict.end();
      mergeEntry(dict[key.get()], had, theirs);
    }
  }
}

namespace {

template <typename Dict, typename KeyOf>
void IntersectEntries(Dict& mine, const Dict& theirs, KeyOf keyOf) {
  for (auto entry = mine.begin(); entry != mine.end();) {
    const auto next = std::next(entry);
    const auto found = theirs.Find(keyOf(entry->first));
    if (found == theirs.end() || !(found->second == entry->second)) mine.Erase(entry);
    entry = next;
  }
}

template <typename Dict, typename KeyOf>
void SubtractEntries(Dict& mine, Dict& theirs, bool deep, KeyOf keyOf) {
  for (auto entry = mine.begin(); entry != mine.end();) {
    const auto next = std::next(entry);
    const auto found = theirs.Find(keyOf(entry->first));
    if (found != theirs.end()) {
      CAgg& value = entry->second;
      CAgg& other = found->second;
      if (deep && value.GetKind() == other.GetKind() && IsDict(value)) {
        value.SubtractDict(other, true);
        if (value.IsEmptyDict()) mine.Erase(entry);
      } else if (value == other) {
        mine.Erase(entry);
      }
    }
    entry = next;
  }
}

SXAtom SameAtom(SXAtom atom) { return atom; }
const TextString* KeyRecord(const CTextStringPtr& key) { return key.get(); }

}  // namespace

void CAgg::IntersectDict(CAgg& other) {
  TakeKeyKind(*this, other);
  if (other.GetKind() == kAggAtomDict)
    IntersectEntries(*Get<kAggAtomDict>(), *other.Get<kAggAtomDict>(), SameAtom);
  else
    IntersectEntries(*Get<kAggStringDict>(), *other.Get<kAggStringDict>(), KeyRecord);
}

void CAgg::SubtractDict(CAgg& other, bool deep) {
  TakeKeyKind(*this, other);
  if (other.GetKind() == kAggAtomDict)
    SubtractEntries(*Get<kAggAtomDict>(), *other.Get<kAggAtomDict>(), deep, SameAtom);
  else
    SubtractEntries(*Get<kAggStringDict>(), *other.Get<kAggStringDict>(), deep, KeyRecord);
}

}  // namespace vidadi
