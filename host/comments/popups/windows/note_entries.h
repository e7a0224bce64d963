#pragma once
// What a pop-up note window shows of its comment, read from and written to
// the document model. Reads and writes raise host errors; callers run them
// inside a host frame.

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "host/document/richtext/rich_span.h"
#include "verd_types.h"

namespace verdant::popup_notes {

/// The title strip of a note: who wrote it, when, and in which colour.
struct NoteFace {
  QString author;
  QString date;                  // as the window shows it; empty without one
  std::optional<QColor> colour;  // none for a comment without /C
};

/// A rectangle of page space, in points.
struct PageRect {
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

NoteFace ReadFace(PDAnnot comment);
/// "2026-12-28 23:05" from a PDF date ("D:20261228230512+01'00'"); empty
/// for text that is no date.
QString DateText(const std::string& pdfDate);

/// The comment's pop-up, or null; the comment a pop-up belongs to, or null.
PDAnnot PopupOf(PDAnnot comment);
PDAnnot CommentOf(PDAnnot popup);
bool IsPopup(PDAnnot annot);
/// The replies to a comment (not the members of its group), in order.
std::vector<PDAnnot> RepliesOf(PDAnnot comment);

PageRect ReadRect(PDAnnot annot);
/// Writes /Rect through the model, which tells the change.
void WriteRect(PDAnnot annot, const PageRect& rect);
bool IsOpen(PDAnnot popup);
/// Opens or closes a pop-up. That is where its window stands, not an edit:
/// the document's unsaved-changes mark stays as it was.
void SetOpen(PDAnnot popup, bool open);

/// The comment's text as styled runs, and the runs written back (Contents
/// and RC together).
rich_contents::RichSpans ReadSpans(PDAnnot comment);
void WriteSpans(PDAnnot comment, const rich_contents::RichSpans& spans);

/// The page whose list holds the annotation, or -1.
int PageOf(PDAnnot annot);
/// The same, or AnnotIndex::kNotListed for one that no page lists.
int ListedPageOf(PDAnnot annot);

}  // namespace verdant::popup_notes

namespace verdant::popup_notes {

/// A comment whose pop-up is open, on the page that lists the comment.
struct OpenNote {
  PDAnnot comment;
  PDAnnot popup;
  int page;
};
/// The open pop-ups of the comments that page `number` lists, appended to `notes`.
void AddOpenNotesOfPage(PDDoc doc, int number, std::vector<OpenNote>& notes);
/// Every open pop-up of the document, page by page.
std::vector<OpenNote> OpenNotes(PDDoc doc);

}  // namespace verdant::popup_notes
