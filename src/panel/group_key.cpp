/*
 * Reads from a comment the values by which the list groups and sorts it, and compares such values.
 * ComputeGroupKey fills a key for one sort mode, and GroupKeyLess must be given that same mode,
 * since the mode decides which field counts. ReadPlaceKey and GoesBefore do the same for the order
 * inside a group. Dates are shifted into local time before they are cut into days, so day groups
 * follow the local calendar. Comparing never goes back to the annotation; only the state order
 * still asks the host for the text of atoms.
 */
#include "panel/group_key.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "core/agg/agg.h"
#include "core/color/color_value_ops.h"
#include "core/dates/local_time.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/string_resources.h"
#include "handlers/freetext/vx_annot_handler_mx.h"
#include "handlers/viewer/annot/vx_annot_handler.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "panel/panel_text.h"
#include "review/collab/collab_mgr.h"

namespace vidadi {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kMinutesPerOffsetUnit = 30;

// The month must be 1 to 12 for the conversion to be defined, which WrittenSeconds ensures by
// clamping. A day past the month's end carries over: 31 February 1970 gives day 61, the same as 3
// March.
std::int64_t DaysFromCivil(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year),
                            std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  return sys_days(date).time_since_epoch().count();
}

/// The date's seconds since 1970 as written, and the shift into local time.
std::int64_t WrittenSeconds(const DateTimeRec& date) {
  // The clamps let a date without a usable month or day count as the first one. For example, 2
  // January 1970 at 01:00 gives 1 * 86400 + 3600 = 90000.
  return DaysFromCivil(date.year, std::clamp<int>(date.month, 1, 12),
                       std::clamp<int>(date.day, 1, 31)) *
             kSecondsPerDay +
         date.hour * 3600 + date.minute * 60 + date.second;
}

// Offsets count half hours. With a date at offset 0 and a local offset of 2, the shift is 2 * 30 *
// 60 = 3600 seconds, so 23:30 as written becomes 00:30 on the next local day. A date whose zone is
// unknown is taken as local already.
std::int64_t LocalShift(const DateTimeRec& date) {
  if (date.offset == kUnknownUTCOffset) return 0;
  const std::int16_t local = LocalUTCOffset();
  if (date.offset == local) return 0;
  return static_cast<std::int64_t>(local - date.offset) * kMinutesPerOffsetUnit * 60;
}

// False when the property is not a date or its year is below 1. `out` may already have been
// overwritten in the second case, so callers use it only on true.
bool ReadDate(CPDAnnot& annot, DateTimeRec& out) {
  CAgg value;
  annot.GetProperty(property_names::gModDate.Get(), value);
  if (value.GetKind() != kAggDate) return false;
  out = value.AsDateTime();
  return out.year >= 1;
}

/// The kinds whose handler serves another kind too, each named as its own
/// tool names it: a cloud is no polygon, a callout no text box.
std::optional<StringId> IntentNameId(SXAtom intent) {
  // Holds the cached atom by reference, so the atom is fetched when a lookup needs it and not when
  // the table is built.
  struct Named {
    CachedAtom& intent;
    StringId name;
  };
  static const Named kNamed[] = {
      {pdf_names::gPolygonCloud, IDS_CLOUD_UINAME},
      {pdf_names::gFreeTextCallout, IDS_FREETEXT_CALLOUT_UINAME},
      {pdf_names::gFreeTextTypeWriter, IDS_FREETEXT_TYPEWRITER_UINAME},
      {pdf_names::gFreeTextTypewriter, IDS_FREETEXT_TYPEWRITER_UINAME},
  };
  for (const Named& named : kNamed)
    if (intent == named.intent.Get()) return named.name;
  return std::nullopt;
}

CHostText TextProperty(CPDAnnot& annot, SXAtom key) {
  CHostText text;
  annot.GetTextProperty(key, text);
  return text;
}

}  // namespace

std::string HandlerName(SXAtom subtype) {
  VerdAnnotHandlerRecord* handler = gHost.verdView->AnnotHandlerOfType(subtype);
  // Without a handler the subtype's own atom text serves as the name; a handler that gives no info
  // yields an empty string instead.
  if (handler == nullptr) {
    const char* name = gHost.core->AtomText(subtype);
    return name != nullptr ? name : "";
  }
  if (handler->GetInfo == nullptr) return {};
  VerdAnnotHandlerInfo* info = handler->GetInfo(handler);
  if (info == nullptr) return {};
  // The name is copied before DeleteInfo, since displayName belongs to the info that is released
  // there.
  std::string name = info->displayName != nullptr ? info->displayName : "";
  if (handler->DeleteInfo != nullptr) handler->DeleteInfo(handler, info);
  return name;
}

/// The handler of the comment's own kind: a text box's, a callout's or a
/// typewriter's where one handler serves the subtype's kinds.
CVXAnnotHandler* KindHandlerOf(CPDAnnot& annot) {
  CVXAnnotHandler* handler = CVXAnnotHandler::FromAnnot(annot.GetAnnotHandle());
  // The cast gives null for a null handler too, so a comment without a handler passes through and
  // the result is null.
  if (auto* kinds = dynamic_cast<CVXAnnotHandlerMX*>(handler))
    handler = &kinds->FindSubHandler(annot.GetAnnotHandle());
  return handler;
}

std::string TypeNameOf(CPDAnnot& annot) {
  const SXAtom listed = ListedSubtype(annot);
  // The listed subtype differs only for a squiggly, which takes the name of the underline and so
  // falls in the same type group.
  if (listed != annot.GetSubtype()) return HandlerName(listed);
  CVXAnnotHandler* handler = KindHandlerOf(annot);
  if (handler == nullptr) return HandlerName(listed);
  // The intent wins over the handler's own name, so a cloud is not named after the polygon handler
  // that serves it.
  const StringId id = IntentNameId(annot.GetIntent()).value_or(handler->DisplayNameId());
  constexpr std::size_t kNameSize = 258;
  char name[kNameSize] = {};
  CopyLocalizedString(id, name, sizeof name);
  return name[0] != 0 ? std::string(name) : HandlerName(listed);
}

VerdIcon KindIconOf(CPDAnnot& annot) {
  // Two conditions have to hold: the comment is listed under its own subtype, and its intent is
  // one that IntentNameId knows.
  if (ListedSubtype(annot) != annot.GetSubtype() || !IntentNameId(annot.GetIntent()))
    return nullptr;
  auto* handler = dynamic_cast<CVXAnnotAnnotHandler*>(KindHandlerOf(annot));
  return handler != nullptr ? handler->GetAnnotIcon(annot.GetAnnotHandle(), kIconLarge) : nullptr;
}

std::int64_t LocalSecondsOf(const DateTimeRec& date) {
  return WrittenSeconds(date) + LocalShift(date);
}

std::int64_t LocalDayOf(const DateTimeRec& date) {
  const std::int64_t seconds = LocalSecondsOf(date);
  // Integer division rounds towards zero, which would put the last day before 1970 into day 0. The
  // second form rounds down: for -1 it gives (-1 - 86400 + 1) / 86400 = -1.
  return seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
}

// Packs hue above bit 16, saturation in bits 8 to 15 and the largest channel below, for channels
// of 0 to 255. Pure green (0, 255, 0) has red as its least channel, so lean is 255 and hue is 96 -
// 32 = 64, giving 0x40FFFF.
std::int64_t ColorGroupKey(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  const std::int64_t r = red;
  const std::int64_t g = green;
  const std::int64_t b = blue;
  const std::int64_t most = std::max({r, g, b});
  const std::int64_t least = std::min({r, g, b});
  // Greys end here with a key of at most 255 and so sort before the colours. Returning also keeps
  // both divisions below from dividing by zero, as `spread` and `most` are then above 0.
  if (most == least) return most;
  std::int64_t lean = 0;
  std::int64_t hue = 0;
  if (r == least) {
    lean = g - b;
    hue = 96;
  } else if (g == least) {
    lean = b - r;
    hue = 160;
  } else {
    lean = r - g;
    hue = 32;
  }
  const std::int64_t spread = most - least;
  return ((hue - lean * 32 / spread) << 16) | ((spread * 255 / most) << 8) | most;
}

// "None" and "Unread" are settled before any text is compared, and equal atoms give false in each
// branch, as a sort needs. For other states the larger text comes first, so "Rejected" precedes
// "Accepted".
bool StateAtomLess(SXAtom a, SXAtom b) {
  if (a == pdf_names::gNone.Get()) return false;
  if (b == pdf_names::gNone.Get()) return true;
  if (a == host_names::gUnread.Get()) return b != host_names::gUnread.Get();
  if (b == host_names::gUnread.Get()) return false;
  const char* ta = gHost.core->AtomText(a);
  const char* tb = gHost.core->AtomText(b);
  return std::strcmp(ta != nullptr ? ta : "", tb != nullptr ? tb : "") > 0;
}

bool GroupKeyLess::operator()(const GroupKey& a, const GroupKey& b) const {
  switch (mode) {
    case SortMode::kAuthor:
    case SortMode::kType:
      // Only when exactly one text is empty does this line decide; two empty texts go on to
      // Compare.
      if (a.text.IsEmpty() != b.text.IsEmpty()) return a.text.IsEmpty();  // no author first
      return a.text.Compare(b.text) < 0;
    case SortMode::kDate:
      return a.number > b.number;  // the newest day first
    case SortMode::kState:
    case SortMode::kCheckMark:
      return StateAtomLess(a.state, b.state);
    default:
      return a.number < b.number;
  }
}

bool GoesBefore(SortMode mode, const PlaceKey& newer, const PlaceKey& existing) {
  // Comments that are no replies all have an empty thread, so they do compare with one another.
  if (newer.thread != existing.thread) return false;  // only the replies of one comment interleave
  if (mode == SortMode::kDate) return newer.day == existing.day && newer.stamp > existing.stamp;
  return newer.top > existing.top || (newer.top == existing.top && newer.left > existing.left);
}

PlaceKey ReadPlaceKey(CPDAnnot& annot) {
  PlaceKey key;
  CAgg rect;
  annot.GetProperty(property_names::gRect.Get(), rect);
  if (rect.GetKind() != kAggEmpty) {
    rect.ConvertTo(kAggFixedRect);
    const FixedRect& box = rect.AsFixedRect();
    // Taking the larger and smaller edge makes the key independent of which corner the rectangle
    // was written from. A comment without a rectangle keeps 0 for both.
    key.top = std::max(box.top.ToDouble(), box.bottom.ToDouble());
    key.left = std::min(box.left.ToDouble(), box.right.ToDouble());
  }
  DateTimeRec date{};
  if (ReadDate(annot, date)) {
    key.stamp = LocalSecondsOf(date);
    key.day = LocalDayOf(date);
  }
  key.thread = Utf8Of(TextProperty(annot, property_names::gInReplyTo.Get()));
  return key;
}

// Gives the subtype a comment is listed under; TypeNameOf and KindIconOf compare it with the real
// subtype to notice the difference.
SXAtom ListedSubtype(CPDAnnot& annot) {
  const SXAtom subtype = annot.GetSubtype();
  return subtype == pdf_names::gSquiggly.Get() ? pdf_names::gUnderline.Get() : subtype;
}

// Fills only the field that GroupKeyLess reads for `mode`; the others keep their defaults.
// `stateModel` and `stateUser` matter for kState alone.
GroupKey ComputeGroupKey(SortMode mode, CPDAnnot& annot, SXAtom stateModel,
                         const CHostText& stateUser) {
  GroupKey key;
  switch (mode) {
    case SortMode::kPage:
      key.number = annot.GetPageIndex();
      break;
    case SortMode::kAuthor:
      key.text = TextProperty(annot, property_names::gAuthor.Get());
      key.hasText = true;
      break;
    case SortMode::kDate: {
      DateTimeRec date{};
      // An unreadable date gets the smallest number, and as the date order puts larger numbers
      // first, such comments form the last group.
      key.number = ReadDate(annot, date) ? LocalDayOf(date) : INT64_MIN;
      break;
    }
    case SortMode::kType: {
      const std::string name = TypeNameOf(annot);
      key.text = CHostText(name.data(), name.size(), kUnicodeUTF8);
      key.hasText = true;
      break;
    }
    case SortMode::kColor: {
      CAgg color;
      // Text boxes are grouped by their fill colour and other comments by their stroke colour.
      // Without a readable colour the number stays 0, the key that black has as well.
      annot.GetProperty(annot.GetSubtype() == pdf_names::gFreeText.Get()
                            ? property_names::gFillColor.Get()
                            : property_names::gStrokeColor.Get(),
                        color);
      std::uint16_t r = 0, g = 0, b = 0;
      if (color.GetKind() == kAggColor && GetRGB8(color.AsColor(), r, g, b))
        key.number = ColorGroupKey(r, g, b);
      break;
    }
    case SortMode::kState:
    case SortMode::kCheckMark: {
      CVXCollabMgr* collab = CVXCollabMgr::Get();
      // A check mark is a state of the "Marked" model, so both orders share this code. They differ
      // in the model and in whose state counts: the check mark takes the document's current state
      // author.
      const SXAtom modelName = mode == SortMode::kCheckMark ? pdf_names::gMarked.Get() : stateModel;
      StateModel* model = collab != nullptr ? collab->FindStateModel(modelName) : nullptr;
      // Set before the lookups, so a missing manager, an unknown model or a user without a state
      // all end in the "None" group, which sorts last.
      key.state = pdf_names::gNone.Get();
      if (model != nullptr) {
        const CHostText user =
            mode == SortMode::kCheckMark ? GetCurrentStateAuthor(annot.GetDocument()) : stateUser;
        const std::vector<SXAtom> states =
            GetVidadItatesOfAuthor(*model, annot.GetAnnotHandle(), user);
        if (!states.empty()) key.state = states.front();
      }
      break;
    }
    case SortMode::kNone:
      break;
  }
  return key;
}

}  // namespace vidadi
