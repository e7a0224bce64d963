/*
 * Converts one comment type between its feed item, whose XFDF element holds most of the data, and
 * its property dictionary. Reading starts in ReadElement, which runs ReadCommon on the popup and
 * then on the main element, takes author and rich text from the item, and ends in ReadLevels.
 * Writing starts in WriteItem, which fills an XFDFDraft, lets WriteLevels add to it, and only then
 * copies it into the XML tree. Both directions walk one attribute table filtered by the type's
 * level bits, with hand-written code for shapes the table cannot express. Enclosure data travels
 * through a map in the owning collection, filed under the comment's key.
 */
#include "sync/annots/rss_annot_type.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "net/codec/base64.h"
#include "soap/xml/xml_text.h"
#include "string_ids.h"
#include "sync/annots/rss_annot_values.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/feeds/xfdf_elements.h"

namespace vidadi {

using namespace rss_annot;

namespace {

// ReadValue and WriteValue both switch on this without a default case, so a new encoding needs a
// branch in each of them.
enum class Enc { kNumber, kText, kAtom, kColour, kList, kPoint, kDashes, kInt };

// One attribute of the XFDF element and the property that holds it. The level is a single bit
// tested against the type's own mask. With a typed field set, reading goes through PutTyped
// instead of ReadValue, while writing still looks the value up by property name.
struct AttrRow {
  std::uint32_t level;
  const char* attribute;
  const char* property;
  Enc enc;
  bool readOnly = false;
  std::string FeedComment::*typed = nullptr;  // the record's own field, for a text
};

// The same attribute name can lead to different properties, told apart by level: "icon" is stored
// as noteIcon, AP, attachIcon or soundIcon depending on which bit the type has. Rows are written
// in this order, so moving one changes the order of attributes in the output.
constexpr AttrRow kAttributes[] = {
    {kLevelText, "icon", "noteIcon", Enc::kText},
    {kLevelText, "state", "state", Enc::kText, false, &FeedComment::state},
    {kLevelText, "statemodel", "stateModel", Enc::kText, false, &FeedComment::stateModel},
    {kLevelBorderStyle, "width", "width", Enc::kNumber},
    {kLevelBorderStyle, "dashes", "dash", Enc::kDashes},
    {kLevelBorderStyle, "style", "style", Enc::kAtom},
    {kLevelBorderEffect, "intensity", "borderEffectIntensity", Enc::kNumber},
    {kLevelBorderEffect, "borderEffectStyle", "borderEffectStyle", Enc::kAtom},
    {kLevelFreeText, "callout", "callout", Enc::kList},
    {kLevelFreeText, "fringe", "RD", Enc::kList},
    {kLevelFreeText, "head", "arrowBegin", Enc::kText},
    {kLevelFreeText, "tail", "arrowEnd", Enc::kText},
    {kLevelFreeText, "interior-color", "fillColor", Enc::kColour},
    {kLevelShape, "interior-color", "fillColor", Enc::kColour},
    {kLevelLine, "head", "arrowBegin", Enc::kText},
    {kLevelLine, "tail", "arrowEnd", Enc::kText},
    {kLevelLine, "interior-color", "fillColor", Enc::kColour},
    {kLevelLine, "leaderLength", "leaderLength", Enc::kNumber},
    {kLevelLine, "leaderExtend", "leaderExtend", Enc::kNumber},
    {kLevelLine, "leaderOffset", "leaderOffset", Enc::kNumber},
    {kLevelLine, "captionStyle", "captionStyle", Enc::kAtom},
    {kLevelLine, "capOffsetH", "capOffsetH", Enc::kNumber},
    {kLevelLine, "capOffsetV", "capOffsetV", Enc::kNumber},
    {kLevelRedact, "overlay-text", "overlayText", Enc::kText},
    {kLevelCaret, "symbol", "caretSymbol", Enc::kText},
    {kLevelStamp, "icon", "AP", Enc::kText},
    {kLevelStamp, "rotation", "rotate", Enc::kInt},
    {kLevelFileAttachment, "icon", "attachIcon", Enc::kText},
    {kLevelSound, "icon", "soundIcon", Enc::kText},
};

// Each name serves both as the token in the "flags" attribute and as the property name, so the
// spelling must fit both. Tokens are compared with case, and the order here is the order they are
// written in.
constexpr const char* kFlagNames[] = {"hidden", "print",        "noView",      "readOnly",
                                      "lock",   "toggleNoView", "lockContents"};

CHostText HostTextOf(const std::string& utf8) {
  const CTextStringPtr text = TextFromUtf8(utf8);
  return CHostText(text.get());
}

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

bool Has(CAgg& dict, const char* key) { return dict.HasEntryByName(key); }
// Reading code assigns through the returned reference to set a property; writing code tests Has
// before it looks at one.
CAgg& At(CAgg& dict, const char* key) { return dict.EntryByAtom(A(key)); }

std::string Attr(const CompactXMLElement& element, const char* name) {
  return element.Attribute(name);
}
bool HasAttr(const CompactXMLElement& element, const char* name) {
  return element.HasAttribute(name);
}
void SetAttr(XFDFDraft& element, const char* name, const std::string& value) {
  element.Set(name, value);
}

/// The first child element of the XFDF namespace with the local name, or an
/// empty view.
CompactXMLElement Child(const CompactXMLElement& element, const char* local) {
  CompactXMLElement found;
  element.ForEachChild(
      [&](CompactXMLElement& child) {
        // The IsEmpty test makes the first match win; later children are still visited but change
        // nothing.
        if (found.IsEmpty() && child.NameSpace() == kXFDFNamespace && child.LocalName() == local)
          found = child;
      },
      [](const std::string&) {});
  return found;
}

/// A typed text field, or, when the item gives it empty, the empty text
/// among the rest, so that it is written back as it came.
void PutTyped(std::string& field, CAgg& rest, const char* property, const std::string& text) {
  field = text;
  // The erase matters when the field is filled twice: a popup with an empty name puts an empty
  // text into the rest, and the main element's real name must then remove it, or the record would
  // hold two answers.
  if (!text.empty())
    rest.AsAtomDict().Erase(A(property));
  else
    At(rest, property) = feeds::Utf8Value(text);
}

CAgg PointOf(double x, double y) {
  CAgg point;
  point.AsArray().PushBack(CAgg(x));
  point.AsArray().PushBack(CAgg(y));
  return point;
}

/// "x,y" of a point held as a 16.16 pair or as two numbers; "" otherwise.
std::string PointText(CAgg& point) {
  // Counting the pieces is the whole check: a pair of numbers gives two, while an empty value, or
  // a point with one coordinate missing, gives fewer and so yields "".
  const std::vector<std::string> pieces = NumberTexts(point);
  return pieces.size() == 2 ? pieces[0] + "," + pieces[1] : std::string();
}

// Sets one property from attribute text. Numbers that do not read are stored as 0 rather than
// skipped, so the presence of the attribute is enough to create the property, except for a point,
// which needs exactly two pieces.
void ReadValue(CAgg& d, const AttrRow& row, const std::string& text) {
  switch (row.enc) {
    case Enc::kNumber:
      At(d, row.property) = CAgg(ParseNumber(text));
      break;
    case Enc::kText:
      At(d, row.property) = feeds::Utf8Value(text);
      break;
    case Enc::kAtom:
      At(d, row.property) = CAgg(A(text.c_str()));
      break;
    case Enc::kColour:
      At(d, row.property) = ParseColor(text);
      break;
    case Enc::kList:
      At(d, row.property) = ParseNumberList(text);
      break;
    case Enc::kPoint: {
      CAgg point;
      if (ParseExactly(text, 2, point)) At(d, row.property) = point;
      break;
    }
    case Enc::kDashes: {
      CAgg dashes;
      for (const std::string& piece : SplitTrimmed(text, ','))
        dashes.AsArray().PushBack(CAgg(static_cast<std::int32_t>(std::atol(piece.c_str()))));
      // Turns the value into an array even when the text held no pieces, so an empty attribute
      // becomes an empty dash list and not an empty value.
      dashes.AsArray();
      At(d, row.property) = dashes;
      break;
    }
    // Only the leading whole number counts: "90.5" gives 90, and text without digits gives 0.
    case Enc::kInt:
      At(d, row.property) = CAgg(static_cast<std::int32_t>(std::atol(text.c_str())));
      break;
  }
}

// The inverse of ReadValue. A missing property writes nothing, and neither does a value whose text
// comes out empty, except for the two list encodings.
void WriteValue(CAgg& d, const AttrRow& row, XFDFDraft& attributes) {
  if (!Has(d, row.property)) return;
  CAgg& value = At(d, row.property);
  std::string text;
  switch (row.enc) {
    case Enc::kNumber:
    case Enc::kInt:
      text = NumberText(value);
      break;
    case Enc::kText:
    case Enc::kAtom:
      text = TextOf(value);
      break;
    case Enc::kColour:
      // A colour outside gray, RGB and CMYK has no text form here, so the attribute is left out.
      if (!FormatColor(value, text)) return;
      break;
    case Enc::kList:
    // Lists return early to skip the empty-text test below: an empty list is written as an empty
    // attribute, which ReadValue turns back into an empty array.
    case Enc::kDashes:
      SetAttr(attributes, row.attribute, JoinList(NumberTexts(value)));
      return;
    case Enc::kPoint:
      text = PointText(value);
      break;
  }
  if (!text.empty()) SetAttr(attributes, row.attribute, text);
}

/// The comment's rich text as XHTML, through the host's conversion.
std::string RichTextMarkup(CAgg& d) {
  CAgg spans;
  if (Has(d, "richContents")) spans = At(d, "richContents");
  // Missing or non-array contents become an empty array, so the host conversion gets a cabinet
  // made from an array in every case.
  if (spans.GetKind() != kAggArray) spans.AsArray();
  const SXCabinet cabinet = spans.ToCabinet();
  const CHostText markup = CHostText::Adopt(gHost.coreTool->RichTextToMarkup(cabinet, nullptr, 1));
  // The cabinet was made for this one call and is destroyed here, after the conversion has read
  // it.
  gHost.sxExtra->DestroyCabinet(cabinet);
  return feeds::Utf8(CAgg(markup));
}

/// The spans of an XHTML rich text (or of a plain text).
CAgg RichTextSpans(const std::string& markup) {
  const CTextStringPtr text = TextFromUtf8(markup);
  const CHostText host(text.get());
  const SXCabinet cabinet = gHost.sxExtra->NewCabinet();
  gHost.coreTool->RichTextFromText(host.get(), cabinet, nullptr);
  CAgg spans;
  // The spans must be taken over before the cabinet is destroyed on the next line; the host fills
  // the cabinet, not the CAgg.
  spans.AssignCabinet(cabinet);
  gHost.sxExtra->DestroyCabinet(cabinet);
  return spans;
}

}  // namespace

// Reads what a popup and a main element have in common into one record. The popup flag only
// decides where "rect" goes and whether "open" counts; page, name and flags are handled alike for
// both, so flags found on either element add up.
void CRSSAnnotCollection::CRSSAnnot::ReadCommon(const CompactXMLElement& element, bool popup,
                                                FeedComment& out) {
  CAgg& d = out.rest;
  if (HasAttr(element, "page")) {
    out.key.page = static_cast<std::int32_t>(std::atol(Attr(element, "page").c_str()));
    // Tells a comment on page 0 from one that gave no page, since the key holds 0 in both cases.
    // ReadLevels uses it to choose the enclosure key.
    out.placed = true;
  }
  if (HasAttr(element, "name")) {
    PutTyped(out.key.name, d, "name", Attr(element, "name"));
    // An empty name counts as no name in the key; the rest still records that the attribute was
    // there.
    out.key.hasName = !out.key.name.empty();
  }
  if (HasAttr(element, "open") && popup) {
    std::string open = Attr(element, "open");
    // Case is folded so that "Yes" and "YES" count too; any other text stores false instead of
    // leaving the property out. The cast to unsigned char is needed because tolower is undefined
    // for negative values.
    for (char& c : open) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    At(d, "popupOpen") = CAgg(open == "yes");
  }
  if (HasAttr(element, "rect")) {
    CAgg rect;
    // Anything but four numbers leaves the property unset.
    if (ParseExactly(Attr(element, "rect"), 4, rect)) At(d, popup ? "popupRect" : "rect") = rect;
  }
  // Unknown tokens are ignored, and a flag that is not listed gets no entry at all rather than
  // false.
  if (HasAttr(element, "flags"))
    for (const std::string& token : SplitTrimmed(Attr(element, "flags"), ','))
      for (const char* flag : kFlagNames)
        if (token == flag) At(d, flag) = CAgg(true);
}

void CRSSAnnotCollection::CRSSAnnot::ReadElement(CAgg& item, const CompactXMLElement& element,
                                                 FeedComment& out) {
  using namespace feed_keys;
  // Starts from a blank record, so nothing of a comment read into it earlier survives where this
  // element has no attribute.
  out = FeedComment();
  CAgg& d = out.rest;
  d.AsAtomDict();
  // The popup goes first so that the main element can overwrite it: a page or name on the popup
  // lasts only if the main element has none.
  if (const CompactXMLElement popup = Child(element, "popup"); !popup.IsEmpty())
    ReadCommon(popup, true, out);
  ReadCommon(element, false, out);
  // The author comes from the feed item, not from the element's "title" attribute, and is set
  // whether or not the element names one.
  PutTyped(out.author, d, "author", feeds::TextAt(item, kAuthor));
  // A date that does not read is still a date, as the comment's properties
  // always have one.
  const auto readDate = [&](const char* attribute, std::optional<DateTimeRec>& into) {
    // Without the attribute the field keeps the state of the fresh record, which is distinct from
    // a date that was given but did not read.
    if (!HasAttr(element, attribute)) return;
    CAgg date;
    ParseDate(Attr(element, attribute), date);
    into = date.AsDateTime();
  };
  readDate("date", out.modified);
  readDate("creationdate", out.created);
  if (HasAttr(element, "inreplyto"))
    PutTyped(out.inReplyTo, d, "inReplyTo", Attr(element, "inreplyto"));
  const struct {
    const char* attribute;
    const char* property;
  } texts[] = {{"subject", "subject"}, {"intent", "intent"}, {"reftype", "refType"}};
  for (const auto& [attribute, property] : texts)
    if (HasAttr(element, attribute)) At(d, property) = feeds::Utf8Value(Attr(element, attribute));
  if (HasAttr(element, "opacity")) At(d, "opacity") = CAgg(ParseNumber(Attr(element, "opacity")));
  if (HasAttr(element, "color")) At(d, "strokeColor") = ParseColor(Attr(element, "color"));
  // Set for every comment, from the item's description; the element itself is not asked for rich
  // text.
  At(d, "richContents") = RichTextSpans(feeds::TextAt(item, kDescription));
  out.subtype = A(subtype_.c_str());
  ReadLevels(item, element, out);
}

// Reads what only some types have. It must follow ReadCommon, because it uses the key and the
// placed flag and may replace the "rect" stored there.
void CRSSAnnotCollection::CRSSAnnot::ReadLevels(CAgg& item, const CompactXMLElement& element,
                                                FeedComment& out) {
  using namespace feed_keys;
  CAgg& d = out.rest;
  for (const AttrRow& row : kAttributes) {
    if ((levels_ & row.level) == 0 || !HasAttr(element, row.attribute)) continue;
    if (row.typed != nullptr)
      PutTyped(out.*row.typed, d, row.property, Attr(element, row.attribute));
    else
      ReadValue(d, row, Attr(element, row.attribute));
  }
  if ((levels_ & kLevelText) != 0 && HasAttr(element, "rect")) {
    CAgg rect;
    // Entries 0 and 3 are left and top, so the point is the upper left corner: a rect of
    // "10,20,30,40" gives the point 10,40.
    if (ParseExactly(Attr(element, "rect"), 4, rect))
      At(d, "point") = PointOf(rect.AsArray()[0].AsDouble(), rect.AsArray()[3].AsDouble());
  }
  if ((levels_ & kLevelLine) != 0) {
    CAgg points;
    // Two empty places are made first so that each end keeps its index. If "start" is missing,
    // "end" still lands in the second place, and WriteLevels, which wants exactly two entries, can
    // write it alone.
    points.AsArray().PushBack(CAgg());
    points.AsArray().PushBack(CAgg());
    CAgg point;
    if (ParseExactly(Attr(element, "start"), 2, point)) points.AsArray()[0] = point;
    if (ParseExactly(Attr(element, "end"), 2, point)) points.AsArray()[1] = point;
    At(d, "points") = points;
  }
  if ((levels_ & kLevelTextMarkup) != 0 && HasAttr(element, "coords")) {
    CAgg quads = ParseNumberList(Attr(element, "coords"));
    // Each quad takes eight numbers, so 16 give two rows, while a count such as 10 discards the
    // whole list. The AsArray call after this makes the discarded value an empty array before it
    // is split.
    if (quads.AsArray().size() % 8 != 0) quads = CAgg();
    quads.AsArray();
    quads.SplitIntoRows(8);
    At(d, "quads") = quads;
  }
  if ((levels_ & kLevelRedact) != 0 && HasAttr(element, "overlay-text-repeat")) {
    std::string repeat = Attr(element, "overlay-text-repeat");
    for (char& c : repeat) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    At(d, "repeat") = CAgg(repeat == "yes");
  }
  if ((levels_ & (kLevelFileAttachment | kLevelSound)) != 0) {
    CAgg point;
    // A point that does not read leaves the "rect" from ReadCommon in force. When it does read,
    // the emptied "rect" yields no numbers in WriteItem, so no attribute is written for it.
    if (HasAttr(element, "point") && ParseExactly(Attr(element, "point"), 2, point)) {
      At(d, "point") = point;
      // The point alone places the icon.
      At(d, "rect") = CAgg();
    }
  }
  if ((levels_ & kLevelVertices) != 0) {
    if (const CompactXMLElement vertices = Child(element, "vertices"); !vertices.IsEmpty()) {
      CAgg list;
      list.AsArray();
      // The text has the form "x,y;x,y". A piece that is not a pair is dropped, so "1,2;3;5,6"
      // gives two points.
      for (const std::string& piece : SplitTrimmed(vertices.Text(), ';')) {
        CAgg point;
        if (ParseExactly(piece, 2, point)) list.AsArray().PushBack(point);
      }
      At(d, "vertices") = list;
    }
  }
  if ((levels_ & kLevelInk) != 0) {
    // Stroke texts are gathered before any property is made, so an inklist without a gesture
    // leaves "gestures" unset, while a gesture without text still counts as a stroke with no
    // points.
    std::vector<std::string> strokes;
    const CompactXMLElement inklist = Child(element, "inklist");
    inklist.ForEachChild(
        [&](CompactXMLElement& child) {
          if (child.NameSpace() == kXFDFNamespace && child.LocalName() == "gesture")
            strokes.push_back(child.Text());
        },
        [](const std::string&) {});
    if (!inklist.IsEmpty() && !strokes.empty()) {
      CAgg gestures;
      gestures.AsArray();
      for (const std::string& stroke : strokes) {
        CAgg points;
        points.AsArray();
        for (const std::string& piece : SplitTrimmed(stroke, ';')) {
          CAgg point;
          // Unlike a vertex, a point that does not read keeps its place in the stroke as an empty
          // value.
          if (!ParseExactly(piece, 2, point)) point = CAgg();
          points.AsArray().PushBack(point);
        }
        gestures.AsArray().PushBack(points);
      }
      At(d, "gestures") = gestures;
    }
  }
  if ((levels_ & kLevelEnclosure) != 0) {
    // A comment without a page is filed under the default key, its name ignored. WriteLevels
    // reaches the same key for a record without a page, since AnnotKeyOf then fails and leaves its
    // key at the defaults.
    const AnnotKey key = out.placed ? out.key : AnnotKey{};
    // The entry lives in the owner's map and is filled in place, so a later comment with an equal
    // key overwrites these three values.
    CAgg& entry = owner_.enclosures()[key];
    entry.AsAtomDict();
    CAgg attachment;
    if (item.HasEntryByAtom(kAttachment.Get())) attachment = item.EntryByAtom(kAttachment.Get());
    entry.EntryByName("URL") = feeds::Utf8Value(feeds::TextAt(attachment, kURL));
    entry.EntryByName("ContentType") = feeds::Utf8Value(feeds::TextAt(attachment, kContentType));
    CAgg length;
    if (attachment.HasEntryByAtom(kContentLength.Get()))
      length = attachment.EntryByAtom(kContentLength.Get());
    // A missing length is stored as 0, so the entry has all three names after every read.
    entry.EntryByName("ContentLength") = CAgg(length.GetKind() == kAggEmpty ? 0 : length.AsInt());
  }
}

// Works from a property dictionary and not from a FeedComment, so name, author and dates are
// looked up here by property name instead of in typed fields.
void CRSSAnnotCollection::CRSSAnnot::WriteItem(CAgg& props, CAgg& item,
                                               const std::shared_ptr<CompactXMLTree>& tree) {
  using namespace feed_keys;
  CAgg& d = props;
  XFDFDraft attributes;
  attributes.local = element_;
  // A second name for the same draft: attributes and child elements end up in one XFDF element.
  XFDFDraft& children = attributes;

  std::string page = Has(d, "page") ? NumberText(At(d, "page")) : std::string();
  if (!page.empty()) SetAttr(attributes, "page", page);
  const std::string name = Has(d, "name") ? TextOf(At(d, "name")) : std::string();
  if (!name.empty()) SetAttr(attributes, "name", name);
  if (Has(d, "rect")) {
    const std::vector<std::string> rect = NumberTexts(At(d, "rect"));
    if (!rect.empty()) SetAttr(attributes, "rect", JoinList(rect));
  }
  // The item's identifier joins page and name: page 2 with name "n1" gives "2-n1", and without a
  // page it is "0-n1". It repeats the values written as attributes, so it changes when the comment
  // is renamed or moved to another page.
  feeds::SetText(item, kGuid, (page.empty() ? std::string("0") : page) + "-" + name);
  std::string flags;
  for (const char* flag : kFlagNames) {
    // The kind is tested before the value, so only a real true sets the flag; a number or text
    // under that name counts as unset. With hidden and lock true the attribute reads
    // "hidden,lock".
    if (!Has(d, flag) || At(d, flag).GetKind() != kAggBool || !At(d, flag).AsBool()) continue;
    if (!flags.empty()) flags += ',';
    flags += flag;
  }
  if (!flags.empty()) SetAttr(attributes, "flags", flags);
  const std::string author = Has(d, "author") ? TextOf(At(d, "author")) : std::string();
  if (!author.empty()) SetAttr(attributes, "title", author);
  feeds::SetText(item, kAuthor, author);
  CHostText title(IDS_RSS_COLLAB_ANNOT_TITLE);
  // The type is filled in before the author, so an author's name that happens to contain this
  // placeholder is not expanded.
  title.ReplacePlaceholder("{COLLAB_TYPE}", HostTextOf(subtype_));
  title.ReplacePlaceholder("{COLLAB_USER}", HostTextOf(author));
  feeds::SetText(item, kTitle, feeds::Utf8(CAgg(title)));
  if (Has(d, "modDate")) {
    // A value that is not a date formats to empty text, and the attribute is then left out.
    const std::string date = FormatDate(At(d, "modDate"));
    if (!date.empty()) SetAttr(attributes, "date", date);
  }
  if (Has(d, "creationDate")) {
    const std::string date = FormatDate(At(d, "creationDate"));
    if (!date.empty()) SetAttr(attributes, "creationdate", date);
  }
  const struct {
    const char* property;
    const char* attribute;
  } texts[] = {{"inReplyTo", "inreplyto"},
               {"opacity", "opacity"},
               {"subject", "subject"},
               {"intent", "intent"},
               {"refType", "reftype"}};
  for (const auto& [property, attribute] : texts) {
    if (!Has(d, property)) continue;
    CAgg& value = At(d, property);
    // Numbers take the fixed format, so an opacity of 0.5 is written "0.500000"; anything else is
    // written as text.
    const std::string text = value.GetKind() == kAggDouble || value.GetKind() == kAggInt
                                 ? NumberText(value)
                                 : TextOf(value);
    if (!text.empty()) SetAttr(attributes, attribute, text);
  }
  const std::string description = RichTextMarkup(d);
  feeds::SetText(item, kDescription, description);
  // The hash is taken over the very string stored as the description. Any change to that text has
  // to come before both calls, or the two no longer agree.
  feeds::SetText(item, kHash, MD5Base64(description));
  if (Has(d, "strokeColor")) {
    std::string colour;
    if (FormatColor(At(d, "strokeColor"), colour)) SetAttr(attributes, "color", colour);
  }
  const bool popupOpen = Has(d, "popupOpen") && At(d, "popupOpen").GetKind() == kAggBool &&
                         At(d, "popupOpen").AsBool();
  std::vector<std::string> popupRect;
  if (Has(d, "popupRect")) popupRect = NumberTexts(At(d, "popupRect"));
  // The popup element is written as soon as the property exists, even when it is false; a closed
  // popup without a rect therefore becomes an element with no attributes.
  if (Has(d, "popupOpen") || !popupRect.empty()) {
    XFDFDraft popup;
    popup.local = "popup";
    if (popupOpen) SetAttr(popup, "open", "yes");
    if (!popupRect.empty()) SetAttr(popup, "rect", JoinList(popupRect));
    children.children.push_back(std::move(popup));
  }
  // Has to run before AddTo, which copies the draft into the tree; attributes or children added to
  // the draft later would not be in the item.
  WriteLevels(d, attributes, item);
  const CompactXMLTree::NodeId id =
      attributes.AddTo(*tree, CompactXMLTree::kNone, CompactXMLTree::kNone);
  // The element view is made from a plain pointer to the tree, so the shared pointer is handed
  // over along with it.
  XFDFElements::Keep(item, tree, CompactXMLElement(tree.get(), id));
}

// The counterpart of ReadLevels: first the table rows, then the values built from several numbers
// or child elements. Only the enclosure part touches the item itself.
void CRSSAnnotCollection::CRSSAnnot::WriteLevels(CAgg& d, XFDFDraft& attributes, CAgg& item) {
  XFDFDraft& children = attributes;
  using namespace feed_keys;
  for (const AttrRow& row : kAttributes)
    if ((levels_ & row.level) != 0 && !row.readOnly) WriteValue(d, row, attributes);
  if ((levels_ & kLevelLine) != 0 && Has(d, "points")) {
    CAgg points = At(d, "points");
    // Each end is written on its own, so a line with one empty point still keeps the other.
    if (points.GetKind() == kAggArray && points.AsArray().size() == 2) {
      const std::string start = PointText(points.AsArray()[0]);
      const std::string end = PointText(points.AsArray()[1]);
      if (!start.empty()) SetAttr(attributes, "start", start);
      if (!end.empty()) SetAttr(attributes, "end", end);
    }
  }
  if ((levels_ & kLevelTextMarkup) != 0 && Has(d, "quads")) {
    // NumberTexts flattens the rows, so two quads become one list of 16 numbers, the form
    // ReadLevels splits again.
    SetAttr(attributes, "coords", JoinList(NumberTexts(At(d, "quads"))));
  }
  // Only true is written; false and a missing property look the same in the output.
  if ((levels_ & kLevelRedact) != 0 && Has(d, "repeat") && At(d, "repeat").GetKind() == kAggBool &&
      At(d, "repeat").AsBool())
    SetAttr(attributes, "overlay-text-repeat", "yes");
  if ((levels_ & (kLevelFileAttachment | kLevelSound)) != 0 && Has(d, "point"))
    SetAttr(attributes, "point", JoinList(NumberTexts(At(d, "point"))));
  if ((levels_ & kLevelVertices) != 0 && Has(d, "vertices") &&
      At(d, "vertices").GetKind() == kAggArray) {
    std::string text;
    bool first = true;
    for (CAgg& point : At(d, "vertices").AsArray()) {
      // The separator depends on position, not on text, so a point without two numbers leaves an
      // empty piece between two semicolons. SplitTrimmed drops such pieces when the text is read.
      if (!first) text += ';';
      first = false;
      text += PointText(point);
    }
    XFDFDraft vertices;
    vertices.local = "vertices";
    vertices.text = text;
    children.children.push_back(std::move(vertices));
  }
  if ((levels_ & kLevelInk) != 0 && Has(d, "gestures") &&
      At(d, "gestures").GetKind() == kAggArray) {
    XFDFDraft inklist;
    inklist.local = "inklist";
    for (CAgg& stroke : At(d, "gestures").AsArray()) {
      // A stroke that is not an array is skipped, but an empty array still yields a gesture
      // element, without text.
      if (stroke.GetKind() != kAggArray) continue;
      XFDFDraft gesture;
      gesture.local = "gesture";
      for (CAgg& point : stroke.AsArray()) {
        if (!gesture.text.empty()) gesture.text += ';';
        gesture.text += PointText(point);
      }
      inklist.children.push_back(std::move(gesture));
    }
    children.children.push_back(std::move(inklist));
  }
  if ((levels_ & kLevelEnclosure) != 0) {
    AnnotKey key;
    // The result can be ignored because a failure leaves the key at its defaults, which is the key
    // wanted for a record without a page.
    AnnotKeyOf(d, key);
    // Uses find so that writing a comment without an enclosure does not add an entry to the
    // owner's map.
    const auto found = owner_.enclosures().find(key);
    if (found != owner_.enclosures().end() && found->second.HasEntryByName("URL")) {
      CAgg& attachment = item.EntryByAtom(kAttachment.Get());
      attachment.AsAtomDict();
      CAgg& enclosure = found->second;
      attachment.EntryByAtom(kURL.Get()) = enclosure.EntryByName("URL");
      if (enclosure.HasEntryByName("ContentType"))
        attachment.EntryByAtom(kContentType.Get()) = enclosure.EntryByName("ContentType");
      if (enclosure.HasEntryByName("ContentLength"))
        attachment.EntryByAtom(kContentLength.Get()) = enclosure.EntryByName("ContentLength");
    }
  }
}

void XFDFDraft::Set(const char* name, const std::string& value) {
  for (auto& [key, held] : attributes)
    if (key == name) {
      // A replaced value keeps its first position, so setting "style", "width" and "style" again
      // still writes "style" first.
      held = value;
      return;
    }
  attributes.emplace_back(name, value);
}

// Adds this element, then its children by recursion, in document order. The parent and the
// preceding sibling are given by node, with kNone where there is none.
CompactXMLTree::NodeId XFDFDraft::AddTo(CompactXMLTree& tree, CompactXMLTree::NodeId parent,
                                        CompactXMLTree::NodeId previous) const {
  const CompactXMLTree::NodeId id = tree.AddElement(parent, previous, kXFDFNamespace, local);
  for (const auto& [key, value] : attributes) tree.AddAttribute(id, key, value);
  // Tracks the sibling each new node has to follow. Text goes in first, so it stands before all
  // child elements; without the update in the loop the children would not be chained in order.
  CompactXMLTree::NodeId last = CompactXMLTree::kNone;
  if (!text.empty()) {
    last = tree.AddText(id, last);
    tree.AppendText(last, text);
  }
  for (const XFDFDraft& child : children) last = child.AddTo(tree, id, last);
  return id;
}

}  // namespace vidadi
