/*
 * Translates a redaction mark between its annotation dictionary and its script properties, and
 * answers where its areas are for hit tests and the popup. Getting and setting both run the base
 * class first and then go through the mark's own properties, either one by key or all at once.
 * Setters write straight to the dictionary and mark the appearance dirty, so the drawing is made
 * later from what is stored. Creation depends on order: the starting rectangle is worked out first
 * and may add "quads" to the properties, which are then stored like any others.
 */
#include "types/redact/pd_redact.h"

#include <limits>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/agg_quads.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/fixed_rect_ops.h"
#include "core/geometry/quad_arrays.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"
#include "types/redact/redact_version.h"

namespace vidadi {

namespace {

// The same atom under two names: here as the script property, in gOverlayCodeKey as the dictionary
// key.
CachedAtom& gOverlayCodeProperty = pdf_names::gKVRX_OverlayCode;

CachedAtom& gInteriorColorKey = pdf_names::gIC;
CachedAtom& gOverlayCodeKey = pdf_names::gKVRX_OverlayCode;

constexpr Fixed kNoHit = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
constexpr Fixed kDefaultSize = Fixed::FromInt(100);
// Alignments past right-aligned are stored as left-aligned.
constexpr std::int32_t kAlignmentCount = 3;

// Static, so that the address handed to the colour key calls as their default stays valid.
const ColorValue& NoFill() {
  static const ColorValue none{kColorNone, {}};
  return none;
}

// Looks before it fetches, because EntryByAtom is also the way new entries are added here. An
// entry that is there but empty counts as not given. The pointer leads into `props`, so writing
// through it changes them.
CAgg* GivenEntry(CAgg& props, SXAtom key) {
  if (!props.HasEntryByAtom(key)) return nullptr;
  CAgg& entry = props.EntryByAtom(key);
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

// The box starts inside out, with left and bottom at the highest value and right and top at the
// lowest, so the first corner sets all four sides. False when there are no quads or when they
// enclose no extent, such as corners all on one line; `box` is then not to be used.
bool BoundQuads(CAgg& quads, FixedRect& box) {
  constexpr Fixed kLow = Fixed::FromRaw(std::numeric_limits<std::int32_t>::min());
  constexpr Fixed kHigh = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
  box = {kHigh, kLow, kLow, kHigh};
  bool any = false;
  for (CAgg& element : quads.AsArray()) {
    CAgg quad(element);
    const FixedQuad& q = quad.AsFixedQuad();
    for (const FixedPoint& p : {q.p0, q.p1, q.p2, q.p3}) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.bottom = std::min(box.bottom, p.y);
      box.top = std::max(box.top, p.y);
      any = true;
    }
  }
  return any && box.left < box.right && box.bottom < box.top;
}

/// The rectangle a new mark starts in. Without "quads" the one area is the
/// "rect" given (or the default square), and "quads" is made to match it,
/// so that what is marked is what is shown.
FixedRect NewRedactRect(CAgg& props) {
  const FixedRect square{Fixed{}, kDefaultSize, kDefaultSize, Fixed{}};
  CAgg* quads = GivenEntry(props, property_names::gQuads.Get());
  if (quads == nullptr) {
    FixedRect area = square;
    if (CAgg* rect = GivenEntry(props, property_names::gRect.Get())) {
      CAgg copy(*rect);
      FixedRectFromCorners(area, copy.AsFixedRect());
      // A rectangle without width or height would mark nothing, so one 50 wide and 0 high is
      // replaced by the default square.
      if (area.left == area.right || area.top == area.bottom) area = square;
    }
    FixedQuad quad{};
    FixedRectToQuad(area, quad);
    CAgg made;
    made.AsArray().PushBack(CAgg(quad));
    // CreateFromProperties passes these same properties on to SetProperties, which stores this
    // entry as "QuadPoints".
    props.EntryByAtom(property_names::gQuads.Get()) = std::move(made);
    return area;
  }
  CAgg rows = QuadRowsOf(*quads);
  FixedRect box{};
  // Quads without extent are left in the properties as given; only the starting rectangle falls
  // back to the square.
  return BoundQuads(rows, box) ? box : square;
}

}  // namespace

CPDRedact::CPDRedact(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype) {}

CPDRedact::CPDRedact(std::int32_t pageHint, PDAnnot handle) : CPDAnnotImpl(pageHint, handle) {}

void CPDRedact::GetFillColor(ColorValue& out) {
  GetColorKey(gInteriorColorKey.Get(), out, &NoFill());
}

bool CPDRedact::SetFillColor(const ColorValue& color) {
  if (!SetColorKey(gInteriorColorKey.Get(), color, &NoFill())) return false;
  SetAppearanceDirty();
  return true;
}

std::vector<FixedQuad> CPDRedact::ReadQuads() { return QuadPointsOf(GetObject()); }

// `fromQuads` tells the caller where the areas came from: BuildAppearance refits "Rect" only when
// they are quads, since otherwise "Rect" is itself the source. The result can be empty, when there
// are no quads and "Rect" is not an array of four, so callers must not take a first area for
// granted.
std::vector<FixedQuad> CPDRedact::Areas(bool& fromQuads) {
  std::vector<FixedQuad> areas = ReadQuads();
  fromQuads = !areas.empty();
  if (fromQuads) return areas;
  const ZilObj dict = GetObject();
  const ZilObj rect = gHost.zil->DictGet(dict, pdf_names::gRect.Get());
  if (gHost.zil->ObjectType(rect) != kZilArray || gHost.zil->ElementCount(rect) != 4) return areas;
  FixedRect inner{};
  GetInnerRect(&inner);
  FixedQuad quad{};
  FixedRectToQuad(inner, quad);
  areas.push_back(quad);
  return areas;
}

Fixed CPDRedact::DistanceToPoint(const FixedPoint& point) {
  // Set to a miss before anything is read, so an error while reading the areas leaves it a miss.
  Fixed answer = kNoHit;
  // Asked at every move of the pointer: areas that cannot be read are never hit, and the damage is
  // said where the comment is drawn.
  CatchHostError([&] {
    bool fromQuads = false;
    for (const FixedQuad& area : Areas(fromQuads))
      if (FixedQuadContainsPoint(area, point)) answer = Fixed{};
  });
  return answer;
}

void CPDRedact::GetPopupAnchor(FixedPoint& out, bool contained) {
  bool fromQuads = false;
  const std::vector<FixedQuad> areas = Areas(fromQuads);
  // With no area there is no corner to start from, and the base class chooses the anchor.
  if (areas.empty()) return CPDAnnotImpl::GetPopupAnchor(out, contained);
  out = areas.front().p0;
  if (!contained) MovePointToPageEdge(out);
}

void CPDRedact::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  // Fills `out` with the value of one property. The last branch takes whatever name is left, which
  // is the repeat flag; a name added to `own` needs its own branch before it, or it would be
  // answered with that flag.
  const auto read = [&](SXAtom name, CAgg& out) {
    out.Clear();
    if (name == property_names::gQuads.Get()) {
      CAggArray& quads = out.AsArray();
      for (const FixedQuad& quad : ReadQuads()) quads.PushBack(CAgg(quad));
    } else if (name == property_names::gOverlayText.Get()) {
      CTextStringPtr text(TextString::NewWithLength(0, kTextUnicode));
      GetTextKey(pdf_names::gOverlayText.Get(), text.get(), nullptr);
      out = CAgg(text.get());
    } else if (name == property_names::gFillColor.Get()) {
      ColorValue fill{};
      GetFillColor(fill);
      out = CAgg(fill);
    } else if (name == property_names::gTextFont.Get()) {
      // A mark without a font of its own shows its overlay in Helvetica.
      const SXAtom font = GetDAFont();
      out = CAgg(font == kNullAtom ? pdf_names::gHelvetica.Get() : font);
    } else if (name == property_names::gTextSize.Get()) {
      out = CAgg(static_cast<double>(static_cast<float>(GetDAFontSize().ToDouble())));
    } else if (name == property_names::gTextColor.Get()) {
      ColorValue text{};
      GetDAColors(nullptr, &text);
      out = CAgg(text);
    } else if (name == gOverlayCodeProperty.Get()) {
      CAggArray& codes = out.AsArray();
      const ZilObj array = gHost.zil->DictGet(GetObject(), gOverlayCodeKey.Get());
      // Anything other than an array reads as an empty list, which matches SetProperties: there an
      // empty list removes the key.
      if (gHost.zil->ObjectType(array) == kZilArray)
        for (std::int32_t i = 0; i < gHost.zil->ElementCount(array); ++i)
          codes.PushBack(CAgg(
              static_cast<std::int32_t>(gHost.zil->IntegerValue(gHost.zil->ArrayGet(array, i)))));
    } else if (name == property_names::gAlignment.Get()) {
      out = CAgg(GetQuadding());
    } else {
      out = CAgg(GetBoolKey(pdf_names::gRepeat.Get(), false));
    }
  };
  const SXAtom own[] = {property_names::gQuads.Get(),     property_names::gOverlayText.Get(),
                        property_names::gFillColor.Get(), property_names::gTextFont.Get(),
                        property_names::gTextSize.Get(),  property_names::gTextColor.Get(),
                        gOverlayCodeProperty.Get(),       property_names::gAlignment.Get(),
                        property_names::gRepeat.Get()};
  for (const SXAtom name : own) {
    // For a single key `props` is itself the value; for all keys it holds one entry per name. With
    // onlyExisting, just the entries already in it are refreshed and none are added.
    if (key == name) read(name, *props);
    if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(name)))
      read(name, props->EntryByAtom(name));
  }
}

void CPDRedact::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const bool all = key == kAllKeys;
  // Finds the value to store, or null to leave the property alone. For a single key `props` is the
  // value, even an empty one; for all keys an entry that is missing or empty is skipped, so a
  // partial set changes only what it names.
  const auto given = [&](CachedAtom& name) -> CAgg* {
    if (key == name.Get()) return props;
    return all ? GivenEntry(*props, name.Get()) : nullptr;
  };
  const ZilObj dict = GetObject();
  if (CAgg* v = given(property_names::gQuads)) {
    // "QuadPoints" is one flat list of numbers, eight to a quad, so the rows are joined before
    // storing: two quads become 16 numbers.
    CAgg flat = QuadRowsOf(*v);
    flat.FlattenRows();
    gHost.zil->DictPut(dict, pdf_names::gQuadPoints.Get(), flat.AsZilObj(GetZilDoc()));
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gOverlayText)) {
    CTextStringPtr text(TextString::Clone(v->AsTextString()));
    SetTextKey(pdf_names::gOverlayText.Get(), text.get(), nullptr);
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gFillColor)) SetFillColor(v->AsColor());
  if (CAgg* v = given(property_names::gTextFont)) {
    SetDAFont(v->AsAtom());
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gTextSize)) {
    SetDAFontSize(Fixed::FromDouble(v->AsDouble()));
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gTextColor)) {
    const ColorValue text = v->AsColor();
    // Both colours of the default appearance get the same value; GetProperties and the overlay
    // text read back only the second.
    SetDAColors(&text, &text);
    SetAppearanceDirty();
  }
  if (CAgg* v = given(gOverlayCodeProperty)) {
    // Worked on as a copy, because AsArray can turn the value it is called on into an array.
    CAgg codes(*v);
    CAggArray& array = codes.AsArray();
    if (array.size() == 0) {
      // An empty list is stored as no key at all rather than as an empty array.
      if (gHost.zil->DictHasKey(dict, gOverlayCodeKey.Get()))
        gHost.zil->DictRemove(dict, gOverlayCodeKey.Get());
    } else {
      const ZilObj stored =
          gHost.zil->NewArray(GetZilDoc(), false, static_cast<std::int32_t>(array.size()));
      for (std::size_t i = 0; i < array.size(); ++i)
        gHost.zil->ArrayPut(stored, static_cast<std::int32_t>(i),
                            gHost.zil->NewInteger(GetZilDoc(), false, array[i].AsInt()));
      gHost.zil->DictPut(dict, gOverlayCodeKey.Get(), stored);
    }
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gAlignment)) {
    const std::int32_t alignment = v->AsInt();
    // 0, 1 and 2 are kept; -1 and 3 both become 0.
    SetQuadding(alignment >= 0 && alignment < kAlignmentCount ? alignment : 0);
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gRepeat)) {
    SetBoolKey(pdf_names::gRepeat.Get(), v->AsBool(), false);
    SetAppearanceDirty();
  }
}

std::unique_ptr<CPDAnnotImpl> CPDRedactImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                         CAgg& props) {
  // NewRedactRect has to run before SetProperties, as it may put the missing "quads" into `props`.
  auto impl = std::make_unique<CPDRedact>(doc, NewRedactRect(props), subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  // Reset only when no popup rectangle was given, so that one from the caller is not overwritten.
  if (GivenEntry(props, property_names::gPopupRect.Get()) == nullptr) impl->ResetPopupPosition();
  // Comes last: if storing a property raises an error, the document's version has not been
  // touched.
  RaiseVersionForRedaction(doc);
  return impl;
}

}  // namespace vidadi
