// What a conversion of the wrong kind says, and the scope in which it gives
// a default instead.

#include <array>
#include <string>

#include "core/agg/agg_converter.h"
#include "core/agg/agg_default_on_wrong_kind.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr std::array<const char*, kAggKindCount> kKindNames = {
    "nothing",       "PDF object",
    "PDF document",  "comment",
    "page",          "document",
    "text",          "text",
    "name",          "integer",
    "boolean",       "real number",
    "colour",        "date",
    "rectangle",     "point",
    "quadrilateral", "matrix",
    "PDF object",    "dictionary",
    "dictionary",    "array",
    "stream",        "shared object",
    "icon",          "integer rectangle",
    "rectangle",
};

// The order in which the asked kind is named (the one the default would be).
constexpr std::array kAskedOrder = {
    kAggZilObj,    kAggZilShadow,   kAggZilDoc,   kAggAnnot,      kAggPage,      kAggDoc,
    kAggStream,    kAggHostText,    kAggText,     kAggInt,        kAggAtom,      kAggBool,
    kAggDouble,    kAggColor,       kAggDate,     kAggFixedPoint, kAggFixedRect, kAggDoubleRect,
    kAggFixedQuad, kAggFixedMatrix, kAggAtomDict, kAggStringDict, kAggArray,     kAggShared,
    kAggIcon,      kAggIntRect,
};

/// The entry the last dictionary lookup answered, and its key.
struct LookedUp {
  const CAgg* entry = nullptr;
  SXAtom atom = kNullAtom;
  std::string text;
};

LookedUp& Last() {
  thread_local LookedUp last;
  return last;
}

thread_local bool gDefaultOnWrongKind = false;
thread_local bool gFellBack = false;

/// The kind named as asked for; null when only emptiness is (a Clear).
const char* AskedName(const AggKindSet& accepted) {
  for (const AggKind kind : kAskedOrder)
    if (accepted.Has(kind)) return kKindNames[kind];
  return nullptr;
}

std::string KeyName(const CAgg& value) {
  const LookedUp& last = Last();
  if (last.entry != &value) return {};
  if (last.atom != kNullAtom) return gHost.core->AtomText(last.atom);
  return last.text;
}

template <typename T, typename Read>
T ReadOr(CAgg& value, T fallback, Read read) {
  if (value.GetKind() == kAggEmpty) return fallback;
  const StDefaultOnWrongKind lenient;
  const bool saved = gFellBack;
  gFellBack = false;
  const T got = read(value);
  const bool fell = gFellBack;
  gFellBack = saved;
  return fell ? fallback : got;
}

}  // namespace

void AggConverter::WrongKind(CAgg& value, const AggKindSet& accepted) {
  const char* asked = AskedName(accepted);
  if (asked == nullptr) return Fallback(value, accepted);  // emptied on purpose
  if (gDefaultOnWrongKind) {
    gFellBack = true;
    return Fallback(value, accepted);
  }
  const std::string key = KeyName(value);
  const std::string what = key.empty() ? std::string("a value") : "\"" + key + "\"";
  RaiseHostError(kErrBadParameter, what + " holds " + kKindNames[value.GetKind()] + " where " +
                                       asked + " was asked for");
}

void AggConverter::NoteEntry(const CAgg& entry, SXAtom key) {
  LookedUp& last = Last();
  last.entry = &entry;
  last.atom = key;
}

void AggConverter::NoteEntry(const CAgg& entry, const TextString* key) {
  LookedUp& last = Last();
  last.entry = &entry;
  last.atom = kNullAtom;
  last.text = key != nullptr ? TextString::GetBytes(key) : "";
}

StDefaultOnWrongKind::StDefaultOnWrongKind() : saved_(gDefaultOnWrongKind) {
  gDefaultOnWrongKind = true;
}

StDefaultOnWrongKind::~StDefaultOnWrongKind() { gDefaultOnWrongKind = saved_; }

bool StDefaultOnWrongKind::Active() { return gDefaultOnWrongKind; }

std::int32_t IntOr(CAgg& value, std::int32_t fallback) {
  return ReadOr(value, fallback, [](CAgg& v) { return v.AsInt(); });
}

bool BoolOr(CAgg& value, bool fallback) {
  return ReadOr(value, fallback, [](CAgg& v) { return v.AsBool(); });
}

double DoubleOr(CAgg& value, double fallback) {
  return ReadOr(value, fallback, [](CAgg& v) { return v.AsDouble(); });
}

}  // namespace vidadi
