#pragma once
// The groups of the comments list: which group a comment falls in under
// each sort order, how groups follow one another, and the order of the
// comments inside a group. Keys are computed once per comment and kept with
// its row, so sorting and re-sorting compare stored values only.

#include <cstdint>
#include <string>

#include "core/text/host_text.h"
#include "verd_annot_handler_record.h"
#include "verd_date.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The panel's sort orders, as stored in its sortMode.
enum class SortMode : std::int32_t {
  kPage = 0,
  kAuthor = 1,
  kDate = 2,
  kType = 3,
  kState = 4,
  kColor = 5,
  kCheckMark = 6,
  kNone = 7,  // no list
};

/// A group's key: a number (page, day, colour) or a text (author, type,
/// state name).
struct GroupKey {
  std::int64_t number = 0;
  CHostText text;
  bool hasText = false;
  SXAtom state = kNullAtom;  // review state and check-mark orders
};

/// Orders group keys of one sort mode as the list shows the groups.
struct GroupKeyLess {
  SortMode mode;
  bool operator()(const GroupKey& a, const GroupKey& b) const;
};

/// Where a comment sits among its siblings, read once.
struct PlaceKey {
  double top = 0;
  double left = 0;
  std::int64_t stamp = 0;  // modDate as local seconds, for the date order
  std::int64_t day = 0;    // the local day of modDate
  std::string thread;      // the "inReplyTo" name; empty for a comment
};

/// True when `newer` goes before `existing` among siblings.
bool GoesBefore(SortMode mode, const PlaceKey& newer, const PlaceKey& existing);

PlaceKey ReadPlaceKey(CPDAnnot& annot);

/// The day number (days since 1970-01-01) and seconds of a date, moved into
/// local time when its zone is known and differs.
std::int64_t LocalDayOf(const DateTimeRec& date);
std::int64_t LocalSecondsOf(const DateTimeRec& date);

/// The key of the colour order: hue, saturation and value packed so that
/// similar colours sort together; grey has its value alone.
std::int64_t ColorGroupKey(std::uint16_t red, std::uint16_t green, std::uint16_t blue);

/// The review-state order: "Unread" first, then by name backwards, "None" last.
bool StateAtomLess(SXAtom a, SXAtom b);

/// The group key of a comment under a sort mode; `stateModel` and
/// `stateUser` choose whose state the state order groups by.
GroupKey ComputeGroupKey(SortMode mode, CPDAnnot& annot, SXAtom stateModel,
                         const CHostText& stateUser);

/// The name the type's handler gives it (the subtype's own without a
/// handler), as UTF-8.
std::string HandlerName(SXAtom subtype);
/// The display name of the comment's own kind, as its handler names it
/// (a cloud is a "Cloud", not a "Polygon"); HandlerName of the listed
/// subtype where no handler of ours tells the kind.
std::string TypeNameOf(CPDAnnot& annot);

/// The icon of a comment whose kind is told by its intent (a cloud, a
/// callout, typewriter text), as its own handler shows it; null for the
/// others, which show their subtype's.
VerdIcon KindIconOf(CPDAnnot& annot);

/// "Squiggly" counts as "Underline".
SXAtom ListedSubtype(CPDAnnot& annot);

}  // namespace vidadi
