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

namespace vidadi {

using namespace rss_annot;

namespace {

enum class Enc { kNumber, kText, kAtom, kColour, kList, kPoint, kDashes, kInt };

struct AttrRow {
  std::uint32_t level;
  const char* attribute;
  const char* property;
  Enc enc;
  bool readOnly = false;
};

constexpr AttrRow kAttributes[] = {
    {kLevelText, "icon", "noteIcon", Enc::kText},
    {kLevelText, "state", "state", Enc::kText},
    {kLevelText, "statemodel", "stateModel", Enc::kText},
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

constexpr const char* kFlagNames[] = {"hidden", "print",        "noView",      "readOnly",
                                      "lock",   "toggleNoView", "lockContents"};

CHostText HostTextOf(const std::string& utf8) {
  const CTextStringPtr text = TextFromUtf8(utf8);
  return CHostText(text.get());
}

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

bool Has(CAgg& dict, const char* key) { return dict.HasEntryByName(key); }
CAgg& At(CAgg& dict, const char* key) { return dict.EntryByAtom(A(key)); }

std::string Attr(CAgg& attributes, const char* name) {
  if (attributes.GetKind() != kAggStringDict || !attributes.HasEntryByName(name)) return {};
  return TextOf(attributes.EntryByName(name));
}
bool HasAttr(CAgg& attributes, const char* name) {
  return attributes.GetKind() == kAggStringDict && attributes.HasEntryByName(name);
}
void SetAttr(CAgg& attributes, const char* name, const std::string& value) {
  attributes.EntryByName(name) = feeds::Utf8Value(value);
}

/// The verbose entry of a child element (under its qualified name), or null.
/// A comment written here keeps its element atom-keyed; one read from a
/// feed file has it text-keyed. Both carry the same entries.
bool IsDict(const CAgg& value) {
  return value.GetKind() == kAggStringDict || value.GetKind() == kAggAtomDict;
}

CAgg* Child(CAgg& element, const char* local) {
  if (element.GetKind() != kAggStringDict) return nullptr;
  const std::string key = CRSSAnnotCollection::XFDFName(local);
  if (!element.HasEntryByName(key.c_str())) return nullptr;
  return &element.EntryByName(key.c_str());
}

CAgg PointOf(double x, double y) {
  CAgg point;
  point.AsArray().PushBack(CAgg(x));
  point.AsArray().PushBack(CAgg(y));
  return point;
}

/// "x,y" of a point held as a 16.16 pair or as two numbers; "" otherwise.
std::string PointText(CAgg& point) {
  const std::vector<std::string> pieces = NumberTexts(point);
  return pieces.size() == 2 ? pieces[0] + "," + pieces[1] : std::string();
}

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
      dashes.AsArray();
      At(d, row.property) = dashes;
      break;
    }
    case Enc::kInt:
      At(d, row.property) = CAgg(static_cast<std::int32_t>(std::atol(text.c_str())));
      break;
  }
}

void WriteValue(CAgg& d, const AttrRow& row, CAgg& attributes) {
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
      if (!FormatColor(value, text)) return;
      break;
    case Enc::kList:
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
  if (spans.GetKind() != kAggArray) spans.AsArray();
  const SXCabinet cabinet = spans.ToCabinet();
  const CHostText markup = CHostText::Adopt(gHost.coreTool->RichTextToMarkup(cabinet, nullptr, 1));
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
  spans.AssignCabinet(cabinet);
  gHost.sxExtra->DestroyCabinet(cabinet);
  return spans;
}

}  // namespace

void CRSSAnnotCollection::CRSSAnnot::ReadCommon(CAgg& value, bool popup, CAgg& d) {
  if (!IsDict(value) || !value.HasEntryByName("attr")) return;
  CAgg& attributes = value.EntryByName("attr");
  if (HasAttr(attributes, "page"))
    At(d, "page") = CAgg(static_cast<std::int32_t>(std::atol(Attr(attributes, "page").c_str())));
  if (HasAttr(attributes, "name")) At(d, "name") = feeds::Utf8Value(Attr(attributes, "name"));
  if (HasAttr(attributes, "open") && popup) {
    std::string open = Attr(attributes, "open");
    for (char& c : open) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    At(d, "popupOpen") = CAgg(open == "yes");
  }
  if (HasAttr(attributes, "rect")) {
    CAgg rect;
    if (ParseExactly(Attr(attributes, "rect"), 4, rect)) At(d, popup ? "popupRect" : "rect") = rect;
  }
  if (HasAttr(attributes, "flags"))
    for (const std::string& token : SplitTrimmed(Attr(attributes, "flags"), ','))
      for (const char* flag : kFlagNames)
        if (token == flag) At(d, flag) = CAgg(true);
}

void CRSSAnnotCollection::CRSSAnnot::ReadElement(CAgg& item, CAgg& element) {
  using namespace feed_keys;
  CAgg& d = owner_.NewAnnot();
  if (CAgg* popup = Child(element, "popup"); popup != nullptr && popup->HasEntryByName("value"))
    ReadCommon(popup->EntryByName("value"), true, d);
  ReadCommon(element, false, d);
  At(d, "author") = feeds::Utf8Value(feeds::TextAt(item, kAuthor));
  CAgg attributes;
  if (IsDict(element) && element.HasEntryByName("attr")) attributes = element.EntryByName("attr");
  if (HasAttr(attributes, "date")) ParseDate(Attr(attributes, "date"), At(d, "modDate"));
  if (HasAttr(attributes, "creationdate"))
    ParseDate(Attr(attributes, "creationdate"), At(d, "creationDate"));
  if (Has(d, "modDate") && At(d, "modDate").GetKind() != kAggDate) At(d, "modDate").AsDateTime();
  if (Has(d, "creationDate") && At(d, "creationDate").GetKind() != kAggDate)
    At(d, "creationDate").AsDateTime();
  const struct {
    const char* attribute;
    const char* property;
  } texts[] = {{"inreplyto", "inReplyTo"},
               {"subject", "subject"},
               {"intent", "intent"},
               {"reftype", "refType"}};
  for (const auto& [attribute, property] : texts)
    if (HasAttr(attributes, attribute))
      At(d, property) = feeds::Utf8Value(Attr(attributes, attribute));
  if (HasAttr(attributes, "opacity"))
    At(d, "opacity") = CAgg(ParseNumber(Attr(attributes, "opacity")));
  if (HasAttr(attributes, "color")) At(d, "strokeColor") = ParseColor(Attr(attributes, "color"));
  At(d, "richContents") = RichTextSpans(feeds::TextAt(item, kDescription));
  At(d, "type") = CAgg(A(subtype_.c_str()));
  ReadLevels(item, attributes, d);
}

void CRSSAnnotCollection::CRSSAnnot::ReadLevels(CAgg& item, CAgg& attributes, CAgg& d) {
  using namespace feed_keys;
  for (const AttrRow& row : kAttributes)
    if ((levels_ & row.level) != 0 && HasAttr(attributes, row.attribute))
      ReadValue(d, row, Attr(attributes, row.attribute));
  if ((levels_ & kLevelText) != 0 && HasAttr(attributes, "rect")) {
    CAgg rect;
    if (ParseExactly(Attr(attributes, "rect"), 4, rect))
      At(d, "point") = PointOf(rect.AsArray()[0].AsDouble(), rect.AsArray()[3].AsDouble());
  }
  if ((levels_ & kLevelLine) != 0) {
    CAgg points;
    points.AsArray().PushBack(CAgg());
    points.AsArray().PushBack(CAgg());
    CAgg point;
    if (ParseExactly(Attr(attributes, "start"), 2, point)) points.AsArray()[0] = point;
    if (ParseExactly(Attr(attributes, "end"), 2, point)) points.AsArray()[1] = point;
    At(d, "points") = points;
  }
  if ((levels_ & kLevelTextMarkup) != 0 && HasAttr(attributes, "coords")) {
    CAgg quads = ParseNumberList(Attr(attributes, "coords"));
    if (quads.AsArray().size() % 8 != 0) quads = CAgg();
    quads.AsArray();
    quads.SplitIntoRows(8);
    At(d, "quads") = quads;
  }
  if ((levels_ & kLevelRedact) != 0 && HasAttr(attributes, "overlay-text-repeat")) {
    std::string repeat = Attr(attributes, "overlay-text-repeat");
    for (char& c : repeat) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    At(d, "repeat") = CAgg(repeat == "yes");
  }
  if ((levels_ & (kLevelFileAttachment | kLevelSound)) != 0) {
    CAgg point;
    if (HasAttr(attributes, "point") && ParseExactly(Attr(attributes, "point"), 2, point)) {
      At(d, "point") = point;
      // The point alone places the icon.
      At(d, "rect") = CAgg();
    }
  }
  // The compact form carries the child elements' texts.
  CAgg compact;
  if (item.HasEntryByAtom(kExtension.Get())) {
    CAgg& extension = item.EntryByAtom(kExtension.Get());
    if (extension.GetKind() == kAggStringDict && extension.HasEntryByName(element_.c_str()))
      compact = extension.EntryByName(element_.c_str());
  }
  if ((levels_ & kLevelVertices) != 0) {
    if (CAgg* vertices = Child(compact, "vertices")) {
      CAgg list;
      list.AsArray();
      for (const std::string& piece : SplitTrimmed(TextOf(*vertices), ';')) {
        CAgg point;
        if (ParseExactly(piece, 2, point)) list.AsArray().PushBack(point);
      }
      At(d, "vertices") = list;
    }
  }
  if ((levels_ & kLevelInk) != 0) {
    CAgg* inklist = Child(compact, "inklist");
    CAgg* gesture = inklist != nullptr ? Child(*inklist, "gesture") : nullptr;
    if (gesture != nullptr) {
      std::vector<std::string> strokes;
      if (gesture->GetKind() == kAggArray) {
        for (CAgg& stroke : gesture->AsArray()) strokes.push_back(TextOf(stroke));
      } else {
        strokes.push_back(TextOf(*gesture));
      }
      CAgg gestures;
      gestures.AsArray();
      for (const std::string& stroke : strokes) {
        CAgg points;
        points.AsArray();
        for (const std::string& piece : SplitTrimmed(stroke, ';')) {
          CAgg point;
          if (!ParseExactly(piece, 2, point)) point = CAgg();
          points.AsArray().PushBack(point);
        }
        gestures.AsArray().PushBack(points);
      }
      At(d, "gestures") = gestures;
    }
  }
  if ((levels_ & kLevelEnclosure) != 0) {
    AnnotKey key;
    AnnotKeyOf(d, key);
    CAgg& entry = owner_.enclosures()[key];
    entry.AsAtomDict();
    CAgg attachment;
    if (item.HasEntryByAtom(kAttachment.Get())) attachment = item.EntryByAtom(kAttachment.Get());
    entry.EntryByName("URL") = feeds::Utf8Value(feeds::TextAt(attachment, kURL));
    entry.EntryByName("ContentType") = feeds::Utf8Value(feeds::TextAt(attachment, kContentType));
    CAgg length;
    if (attachment.HasEntryByAtom(kContentLength.Get()))
      length = attachment.EntryByAtom(kContentLength.Get());
    entry.EntryByName("ContentLength") = CAgg(length.GetKind() == kAggEmpty ? 0 : length.AsInt());
  }
}

void CRSSAnnotCollection::CRSSAnnot::WriteItem(CAgg& props, CAgg& item) {
  using namespace feed_keys;
  CAgg& d = props;
  CAgg& element = item.EntryByAtom(kVerboseExtension.Get()).EntryByName(element_.c_str());
  element.AsAtomDict();
  CAgg& attributes = element.EntryByName("attr");
  attributes.AsStringDict();
  CAgg& children = element.EntryByName("value");
  children.AsStringDict();

  std::string page = Has(d, "page") ? NumberText(At(d, "page")) : std::string();
  if (!page.empty()) SetAttr(attributes, "page", page);
  const std::string name = Has(d, "name") ? TextOf(At(d, "name")) : std::string();
  if (!name.empty()) SetAttr(attributes, "name", name);
  if (Has(d, "rect")) {
    const std::vector<std::string> rect = NumberTexts(At(d, "rect"));
    if (!rect.empty()) SetAttr(attributes, "rect", JoinList(rect));
  }
  feeds::SetText(item, kGuid, (page.empty() ? std::string("0") : page) + "-" + name);
  std::string flags;
  for (const char* flag : kFlagNames) {
    if (!Has(d, flag) || At(d, flag).GetKind() != kAggBool || !At(d, flag).AsBool()) continue;
    if (!flags.empty()) flags += ',';
    flags += flag;
  }
  if (!flags.empty()) SetAttr(attributes, "flags", flags);
  const std::string author = Has(d, "author") ? TextOf(At(d, "author")) : std::string();
  if (!author.empty()) SetAttr(attributes, "title", author);
  feeds::SetText(item, kAuthor, author);
  CHostText title(IDS_RSS_COLLAB_ANNOT_TITLE);
  title.ReplacePlaceholder("{COLLAB_TYPE}", HostTextOf(subtype_));
  title.ReplacePlaceholder("{COLLAB_USER}", HostTextOf(author));
  feeds::SetText(item, kTitle, feeds::Utf8(CAgg(title)));
  if (Has(d, "modDate")) {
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
    const std::string text = value.GetKind() == kAggDouble || value.GetKind() == kAggInt
                                 ? NumberText(value)
                                 : TextOf(value);
    if (!text.empty()) SetAttr(attributes, attribute, text);
  }
  const std::string description = RichTextMarkup(d);
  feeds::SetText(item, kDescription, description);
  feeds::SetText(item, kHash, MD5Base64(description));
  if (Has(d, "strokeColor")) {
    std::string colour;
    if (FormatColor(At(d, "strokeColor"), colour)) SetAttr(attributes, "color", colour);
  }
  const bool popupOpen = Has(d, "popupOpen") && At(d, "popupOpen").GetKind() == kAggBool &&
                         At(d, "popupOpen").AsBool();
  std::vector<std::string> popupRect;
  if (Has(d, "popupRect")) popupRect = NumberTexts(At(d, "popupRect"));
  if (Has(d, "popupOpen") || !popupRect.empty()) {
    CAgg& popup = children.EntryByName(XFDFName("popup").c_str());
    popup.AsAtomDict();
    CAgg& popupAttributes = popup.EntryByName("attr");
    popupAttributes.AsStringDict();
    if (popupOpen) SetAttr(popupAttributes, "open", "yes");
    if (!popupRect.empty()) SetAttr(popupAttributes, "rect", JoinList(popupRect));
  }
  WriteLevels(d, attributes, children, item);
}

void CRSSAnnotCollection::CRSSAnnot::WriteLevels(CAgg& d, CAgg& attributes, CAgg& children,
                                                 CAgg& item) {
  using namespace feed_keys;
  for (const AttrRow& row : kAttributes)
    if ((levels_ & row.level) != 0 && !row.readOnly) WriteValue(d, row, attributes);
  if ((levels_ & kLevelLine) != 0 && Has(d, "points")) {
    CAgg points = At(d, "points");
    if (points.GetKind() == kAggArray && points.AsArray().size() == 2) {
      const std::string start = PointText(points.AsArray()[0]);
      const std::string end = PointText(points.AsArray()[1]);
      if (!start.empty()) SetAttr(attributes, "start", start);
      if (!end.empty()) SetAttr(attributes, "end", end);
    }
  }
  if ((levels_ & kLevelTextMarkup) != 0 && Has(d, "quads")) {
    SetAttr(attributes, "coords", JoinList(NumberTexts(At(d, "quads"))));
  }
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
      if (!first) text += ';';
      first = false;
      text += PointText(point);
    }
    children.EntryByName(XFDFName("vertices").c_str()) = feeds::Utf8Value(text);
  }
  if ((levels_ & kLevelInk) != 0 && Has(d, "gestures") &&
      At(d, "gestures").GetKind() == kAggArray) {
    CAgg strokes;
    strokes.AsArray();
    for (CAgg& stroke : At(d, "gestures").AsArray()) {
      if (stroke.GetKind() != kAggArray) continue;
      std::string text;
      for (CAgg& point : stroke.AsArray()) {
        if (!text.empty()) text += ';';
        text += PointText(point);
      }
      strokes.AsArray().PushBack(feeds::Utf8Value(text));
    }
    CAgg& inklist = children.EntryByName(XFDFName("inklist").c_str());
    inklist.AsStringDict();
    inklist.EntryByName(XFDFName("gesture").c_str()) = strokes;
  }
  if ((levels_ & kLevelEnclosure) != 0) {
    AnnotKey key;
    AnnotKeyOf(d, key);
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

}  // namespace vidadi
