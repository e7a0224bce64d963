/*
 * Translates between a comment's PDF dictionary and the values a note window works with: author,
 * date, colour, rectangle, open state and styled text. Plain entries are read straight from the
 * resolved dictionary, while changes go through pdmodel or rich_contents. Links between comments,
 * pop-ups and replies are followed in the dictionaries or the annotation index and handed back as
 * handles. Nothing is cached here, so each call reflects the document as it stands.
 */
#include "host/comments/popups/windows/note_entries.h"

#include <QRegularExpression>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/document/richtext/rich_contents_ops.h"
#include "host/document/richtext/span_cabinets.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/text/pdf_text_string.h"

namespace verdant::popup_notes {

namespace {

/// A text entry of the dictionary as a QString; empty when absent.
QString TextEntry(QPDFObjectHandle dict, const char* key) {
  QPDFObjectHandle value = dict.getKey(key);
  if (!value.isString()) return {};
  const std::u16string units = DecodePDFText(value.getStringValue()).units;
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

/// Owns a cabinet the model handed over.
struct OwnedCabinet {
  SXCabinet cabinet;
  // Runs on every way out of the owning scope, a raised error included.
  ~OwnedCabinet() {
    if (cabinet != nullptr) cabinet_ops::DestroyCabinet(cabinet);
  }
};

}  // namespace

QString DateText(const std::string& pdfDate) {
  // Only the year is required, and a missing part takes its lowest value: "D:202612" gives
  // "2026-12-01 00:00". The pattern has no end anchor, so seconds and the zone are ignored and the
  // time is shown as written, not converted. The digits are not checked against calendar ranges.
  static const QRegularExpression kDate(
      QStringLiteral(R"(^(?:D:)?(\d{4})(\d{2})?(\d{2})?(\d{2})?(\d{2})?)"));
  const QRegularExpressionMatch match = kDate.match(QString::fromLatin1(pdfDate));
  if (!match.hasMatch()) return {};
  const auto part = [&](int n, const char* otherwise) {
    const QString got = match.captured(n);
    return got.isEmpty() ? QString::fromLatin1(otherwise) : got;
  };
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(match.captured(1), part(2, "01"), part(3, "01"), part(4, "00"), part(5, "00"));
}

NoteFace ReadFace(PDAnnot comment) {
  QPDFObjectHandle dict = ResolveAnnot(comment, "showing a pop-up note").dict;
  NoteFace face;
  face.author = TextEntry(dict, "/T");
  // The modification date wins; /CreationDate is tried when /M is absent, is not a string or does
  // not read as a date.
  for (const char* key : {"/M", "/CreationDate"}) {
    QPDFObjectHandle date = dict.getKey(key);
    if (!date.isString()) continue;
    face.date = DateText(date.getStringValue());
    if (!face.date.isEmpty()) break;
  }
  QPDFObjectHandle colour = dict.getKey("/C");
  if (colour.isArray()) {
    std::vector<double> parts;
    // Items that are not numbers are skipped, so the count below is of usable components. One
    // means grey, three RGB and four CMYK; with any other count, an empty array included, the
    // colour stays unset.
    for (QPDFObjectHandle item : colour.aitems())
      if (item.isNumber()) parts.push_back(std::clamp(item.getNumericValue(), 0.0, 1.0));
    if (parts.size() == 1) {
      face.colour = QColor::fromRgbF(parts[0], parts[0], parts[0]);
    } else if (parts.size() == 3) {
      face.colour = QColor::fromRgbF(parts[0], parts[1], parts[2]);
    } else if (parts.size() == 4) {
      // Each ink is darkened by black: CMYK 0.2, 0, 0, 0.5 gives red (1 - 0.2) * (1 - 0.5) = 0.4,
      // and green and blue 0.5.
      const auto ink = [&](double c) { return (1 - c) * (1 - parts[3]); };
      face.colour = QColor::fromRgbF(ink(parts[0]), ink(parts[1]), ink(parts[2]));
    }
  }
  return face;
}

PDAnnot PopupOf(PDAnnot comment) {
  AnnotTarget target = ResolveAnnot(comment, "finding a pop-up");
  QPDFObjectHandle popup = target.dict.getKey("/Popup");
  return popup.isDictionary() ? AnnotOf(*target.low, popup) : nullptr;
}

PDAnnot CommentOf(PDAnnot popup) {
  AnnotTarget target = ResolveAnnot(popup, "finding a pop-up's comment");
  QPDFObjectHandle parent = target.dict.getKey("/Parent");
  return parent.isDictionary() ? AnnotOf(*target.low, parent) : nullptr;
}

bool IsPopup(PDAnnot annot) {
  return ResolveAnnot(annot, "finding a pop-up").dict.getKey("/Subtype").isNameAndEquals("/Popup");
}

std::vector<PDAnnot> RepliesOf(PDAnnot comment) {
  AnnotTarget target = ResolveAnnot(comment, "finding replies");
  std::vector<PDAnnot> replies;
  for (QPDFObjectHandle reply : AnnotIndexOf(target.doc).Replies(target.dict)) {
    QPDFObjectHandle kind = reply.getKey("/RT");
    // A reply without /RT counts as /R, the default in PDF; other kinds, such as group members,
    // are left out.
    if (kind.isNull() || kind.isNameAndEquals("/R")) replies.push_back(AnnotOf(*target.low, reply));
  }
  return replies;
}

PageRect ReadRect(PDAnnot annot) {
  FixedRect rect{};
  pdmodel::GetAnnotRect(annot, &rect);
  return {rect.left.ToDouble(), rect.bottom.ToDouble(), rect.right.ToDouble(), rect.top.ToDouble()};
}

void WriteRect(PDAnnot annot, const PageRect& rect) {
  // FixedRect is filled as left, top, right, bottom, whereas PageRect runs left, bottom, right,
  // top; copying in the wrong order would swap the vertical edges.
  const FixedRect fixed{Fixed::FromDouble(rect.left), Fixed::FromDouble(rect.top),
                        Fixed::FromDouble(rect.right), Fixed::FromDouble(rect.bottom)};
  pdmodel::SetAnnotRect(annot, &fixed);
}

bool IsOpen(PDAnnot popup) { return pdmodel::AnnotIsOpen(popup); }

void SetOpen(PDAnnot popup, bool open) {
  const PDDoc doc = ResolveAnnot(popup, "opening a pop-up").doc;
  // Must be read before the change below, which can set the flag. The flag is cleared afterwards
  // only if it was clear here, so earlier unsaved edits keep their mark.
  const bool unsaved = (pdmodel::DocFlags(doc) & kPDDocNeedsSave) != 0;
  pdmodel::SetAnnotOpen(popup, open);
  if (!unsaved) pdmodel::ClearDocFlags(doc, kPDDocNeedsSave);
}

rich_contents::RichSpans ReadSpans(PDAnnot comment) {
  // The cabinet is destroyed only after the returned spans have been built from it.
  const OwnedCabinet spans{rich_contents::GetRichContents(comment)};
  return rich_contents::SpansOfCabinet(spans.cabinet, "the text of a pop-up note");
}

void WriteSpans(PDAnnot comment, const rich_contents::RichSpans& spans) {
  const OwnedCabinet cabinet{rich_contents::CabinetOfSpans(spans)};
  rich_contents::SetRichContents(comment, cabinet.cabinet);
}

int PageOf(PDAnnot annot) {
  AnnotTarget target = ResolveAnnot(annot, "finding a comment's page");
  return AnnotIndexOf(target.doc).PageOf(target.dict);
}

int ListedPageOf(PDAnnot annot) {
  AnnotTarget target = ResolveAnnot(annot, "finding a comment's page");
  return AnnotIndexOf(target.doc).ListedPageOf(target.dict);
}

}  // namespace verdant::popup_notes

namespace verdant::popup_notes {

void AddOpenNotesOfPage(PDDoc doc, int number, std::vector<OpenNote>& notes) {
  const PDPage page = pdmodel::AcquirePage(doc, number);
  // Releases the page even when resolving an annotation in the loop raises.
  struct Released {
    PDPage page;
    ~Released() { pdmodel::ReleasePage(page); }
  } const release{page};
  const int count = pdmodel::PageAnnotCount(page);
  for (int index = 0; index < count; ++index) {
    const PDAnnot comment = pdmodel::PageAnnotAt(page, index);
    AnnotTarget target = ResolveAnnot(comment, "finding open pop-up notes");
    QPDFObjectHandle popup = target.dict.getKey("/Popup");
    // A pop-up annotation on the list is passed over itself; it is reached through its comment's
    // /Popup instead.
    if (!popup.isDictionary() || target.dict.getKey("/Subtype").isNameAndEquals("/Popup")) continue;
    // A reply shows in the thread of the comment it answers.
    QPDFObjectHandle kind = target.dict.getKey("/RT");
    // An annotation with /IRT whose /RT is something other than /R is not a reply in the thread,
    // so it still gets a note of its own.
    if (target.dict.hasKey("/IRT") && (kind.isNull() || kind.isNameAndEquals("/R"))) continue;
    QPDFObjectHandle open = popup.getKey("/Open");
    // The page recorded is the one that lists the comment; the pop-up's own page is not looked at.
    if (open.isBool() && open.getBoolValue())
      notes.push_back({comment, AnnotOf(*target.low, popup), number});
  }
}

std::vector<OpenNote> OpenNotes(PDDoc doc) {
  std::vector<OpenNote> notes;
  const int pages = pdmodel::PageCount(doc);
  for (int number = 0; number < pages; ++number) AddOpenNotesOfPage(doc, number, notes);
  return notes;
}

}  // namespace verdant::popup_notes
