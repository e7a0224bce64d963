/*
 * Carries out editing commands on the selected comments through the registered handler record.
 * Delete, move and resize first narrow the selection to valid comments of the handler's subtypes
 * and return quietly if none is left or the record lacks the procedure they need. SelectionEdit
 * then brackets the change with two notices and an undo transaction. Copy fills the comment
 * clipboard with the handler's properties and paste reads them back. Resizing also pushes a
 * RectsStep, as the handler records nothing for rectangles it sets directly.
 */
#include "host/comments/authoring/authoring_commands.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "host/comments/annots/annot_layer.h"
#include "host/comments/authoring/authoring_handler.h"
#include "host/comments/authoring/comment_clipboard.h"
#include "host/document/annots/annot_list_batch.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/held_page.h"
#include "host/document/model/model_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"

namespace verdant::authoring {

namespace {

/// One undo step around a command, and the notices that let plug-ins put
/// their handles aside while it changes the selected comments.
class SelectionEdit {
 public:
  // The notice goes out before the transaction opens: if it raises, the destructor does not run,
  // and no transaction is left open.
  SelectionEdit(AuthoringTarget& target, std::string label) : target_(target) {
    Tell(VerdNotification::kSelectionWillChange);
    target_.undo.BeginTransaction(std::move(label));
  }
  // Runs on each way out of a command, also when the handler raises. The transaction closes first,
  // so whoever gets the second notice finds the undo step ended.
  ~SelectionEdit() {
    target_.undo.EndTransaction();
    try {
      // Destructors are noexcept by default, so an exception leaving this one would end the
      // program.
      Tell(VerdNotification::kSelectionDidChange);
    } catch (...) {
      // Handles not shown again are no reason to lose the edit.
    }
  }
  // A copy would end the same transaction a second time.
  SelectionEdit(const SelectionEdit&) = delete;
  SelectionEdit& operator=(const SelectionEdit&) = delete;

 private:
  void Tell(VerdNotification number) {
    VerdNotice notice{};
    notice.number = number;
    notice.viewerDoc = target_.view.viewerDoc();
    notice.document = target_.view.modelDoc();
    // Read afresh for each notice, so the two may name different pages, as when a paste moves the
    // selection to another page.
    notice.pageNumber = target_.selection.page();
    Notify(notice);
  }
  AuthoringTarget& target_;
};

// For commands that cannot go on without a handler; `what` begins the error message. Only the
// record itself is sure to be there: its procedures may be null, so callers test the ones they
// need.
VerdAuthoringHandlerRecord& Record(const char* what) {
  VerdAuthoringHandlerRecord* record = AuthoringHandler();
  if (record == nullptr)
    RaiseError(kErrGeneral, std::string(what) + ": no plug-in works on comments as objects");
  return *record;
}

/// The selected comments the handler serves, in selection order.
std::vector<PDAnnot> Served(const AuthoringTarget& target) {
  // A list of its own, so that a command may change the selection while it walks the result, as
  // deleting does.
  std::vector<PDAnnot> out;
  for (std::int32_t i = 0; i < target.selection.count(); ++i) {
    const PDAnnot annot = target.selection.at(i);
    // Validity is tested first, so the subtype is asked only of a live comment.
    if (pdmodel::AnnotIsValid(annot) && ServesType(pdmodel::AnnotSubtype(annot)))
      out.push_back(annot);
  }
  return out;
}

FixedRect RectOf(PDAnnot annot) {
  FixedRect rect{};
  pdmodel::GetAnnotRect(annot, &rect);
  return rect;
}

/// The centre of rectangles, halved wide (no overflow on large pages).
FixedPoint CentreOf(const std::vector<CopiedComment>& comments) {
  // The bounds start inverted, so the first rectangle replaces all four. Both edges of an axis are
  // compared each time, so swapped edges do no harm. An empty list gives INT32_MAX + INT32_MIN =
  // -1, which halves to 0.
  std::int64_t left = INT32_MAX, right = INT32_MIN, bottom = INT32_MAX, top = INT32_MIN;
  for (const CopiedComment& c : comments) {
    left = std::min<std::int64_t>({left, c.rect.left.raw, c.rect.right.raw});
    right = std::max<std::int64_t>({right, c.rect.left.raw, c.rect.right.raw});
    bottom = std::min<std::int64_t>({bottom, c.rect.bottom.raw, c.rect.top.raw});
    top = std::max<std::int64_t>({top, c.rect.bottom.raw, c.rect.top.raw});
  }
  return {Fixed::Saturate((left + right) / 2), Fixed::Saturate((bottom + top) / 2)};
}

// Uses the list version, which does not read the null properties, so a comment copied alone has
// exactly the group's centre and gets no offset when pasted.
FixedPoint CentreOf(const FixedRect& rect) { return CentreOf({CopiedComment{nullptr, rect}}); }

// A record that reports no flags has no movable comments.
bool Movable(VerdAuthoringHandlerRecord& record, VXDoc doc, PDAnnot annot) {
  return record.GetAnnotAuthoringFlags != nullptr &&
         (record.GetAnnotAuthoringFlags(&record, doc, annot, 0xFFFF) & kVerdAuthoringMovable) != 0;
}

/// Rectangles set directly by the handler, undone and redone by setting
/// them again: the handler records no change of its own for them.
class RectsStep : public UndoStep {
 public:
  struct Change {
    PDAnnot annot;
    FixedRect before;
    FixedRect after;
  };
  RectsStep(VerdAuthoringHandlerRecord& record, std::vector<Change> changes)
      : record_(record), changes_(std::move(changes)) {}
  void Undo() override {
    // Backwards, so that the changes are taken back in the opposite order to Redo.
    for (const Change& change : changes_ | std::views::reverse) Set(change.annot, change.before);
  }
  void Redo() override {
    for (const Change& change : changes_) Set(change.annot, change.after);
  }
  std::string label() const override {
    return changes_.size() == 1 ? "Resize Comment" : "Resize Comments";
  }

 private:
  void Set(PDAnnot annot, const FixedRect& rect) {
    if (!record_.SetHostAnnotRect(&record_, annot, &rect))
      RaiseError(kErrGeneral, "Resizing comments: the comment's rectangle could not be set");
  }
  VerdAuthoringHandlerRecord& record_;
  std::vector<Change> changes_;
};

/// Maps a value of [from, from + size) onto [from, from + newSize).
double Scaled(double value, double from, double size, double newSize) {
  // With from 100, size 200 and newSize 250, a value of 200 becomes 100 + 100 * 250 / 200 = 225,
  // while 100 stays where it is. A box of no extent cannot be scaled: its values are kept and
  // nothing is divided by zero.
  return size > 0 ? from + (value - from) * newSize / size : value;
}

// Touching counts as meeting: spans 10 to 20 and 20 to 30 give 20 <= 20. A click's empty rectangle
// can therefore still hit a comment.
bool Meets(const DeviceRect& a, const DeviceRect& b) {
  return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
         std::max(a.top, b.top) <= std::min(a.bottom, b.bottom);
}

}  // namespace

bool HasServedSelection(const AuthoringTarget& target) {
  return AuthoringHandler() != nullptr && !Served(target).empty();
}

bool CanPasteComments() { return AuthoringHandler() != nullptr && !CopiedComments().empty(); }

void DeleteSelectedComments(AuthoringTarget& target) {
  VerdAuthoringHandlerRecord& record = Record("Deleting comments");
  const std::vector<PDAnnot> annots = Served(target);
  if (annots.empty() || record.DeleteAnnot == nullptr) return;
  // Declared before the batch and so destroyed after it: the page lists are written while the undo
  // transaction is still open.
  const SelectionEdit edit(target, annots.size() == 1 ? "Delete Comment" : "Delete Comments");
  // The pages' lists are written once, after the last removal.
  const pdmodel::AnnotListBatch batch(target.view.modelDoc());
  // Last first: a page's list is searched from its end.
  for (const PDAnnot annot : annots | std::views::reverse) {
    // Deleting one may take others with it (its replies, its pop-up).
    if (!pdmodel::AnnotIsValid(annot)) continue;
    // Taken out before the handler deletes it, so the selection does not name a deleted comment
    // while plug-in code runs.
    target.selection.Remove(annot);
    record.DeleteAnnot(&record, annot, target.view.handle());
  }
}

void CopySelectedComments(AuthoringTarget& target) {
  VerdAuthoringHandlerRecord& record = Record("Copying comments");
  const std::vector<PDAnnot> annots = Served(target);
  if (annots.empty() || record.CopyAnnotProps == nullptr) return;
  const HeldPage page(target.view.modelDoc(), target.selection.page());
  // Gathered apart from the clipboard, so that a failure midway leaves the earlier copies there to
  // paste.
  std::vector<CopiedComment> copies;
  try {
    for (const PDAnnot annot : annots) {
      // A comment whose properties come back null is left out; the others are still copied.
      const VerdAnnotProps props = record.CopyAnnotProps(&record, page.get(), annot);
      if (props != nullptr) copies.push_back({props, RectOf(annot)});
    }
  } catch (...) {
    for (const CopiedComment& copy : copies) record.FreeAnnotProps(&record, copy.props);
    throw;
  }
  SetCopiedComments(std::move(copies));
}

void CutSelectedComments(AuthoringTarget& target) {
  // Without this, cutting nothing would still open a "Cut" transaction.
  if (Served(target).empty()) return;
  // Copying comes first because the properties are read from live comments, and if it raises,
  // nothing has been deleted yet.
  CopySelectedComments(target);
  target.undo.BeginTransaction("Cut");
  // Ends the outer transaction even if deleting raises. DeleteSelectedComments opens its own
  // within it.
  struct End {
    UndoStack& undo;
    ~End() { undo.EndTransaction(); }
  } end{target.undo};
  DeleteSelectedComments(target);
}

void PasteComments(AuthoringTarget& target) {
  VerdAuthoringHandlerRecord& record = Record("Pasting comments");
  const std::vector<CopiedComment>& copies = CopiedComments();
  if (copies.empty() || record.PasteAnnot == nullptr) return;
  const DeviceRect aperture = target.view.aperture();
  const double cx = (aperture.left + aperture.right) / 2.0;
  const double cy = (aperture.top + aperture.bottom) / 2.0;
  int number = target.view.PageAtDevice(cx, cy);
  // The centre of the view may lie on no page, for instance between two; the current page then
  // takes the paste.
  if (number < 0) number = target.view.currentPageNumber();
  const std::array<double, 2> centre = target.view.DeviceToPagePoint(number, cx, cy);
  const FixedPoint groupCentre = CentreOf(copies);
  const HeldPage page(target.view.modelDoc(), number);
  // Asked for all copies before the first is made, so a refusal leaves the document unchanged. A
  // record without CanPasteAnnot is taken to agree.
  if (record.CanPasteAnnot != nullptr)
    for (const CopiedComment& copy : copies)
      if (!record.CanPasteAnnot(&record, page.get(), copy.props))
        RaiseError(kErrGeneral, "Pasting comments: the document does not take new comments");
  // Outlives the block below, whose end closes the undo step. The count is checked only after
  // that, so the comments that could be made stay, selected and undoable, when the error is
  // raised.
  std::vector<PDAnnot> pasted;
  {
    const SelectionEdit edit(target, copies.size() == 1 ? "Paste Comment" : "Paste Comments");
    for (const CopiedComment& copy : copies) {
      // Each keeps its place in the group; the group's centre is the view's.
      const FixedPoint own = CentreOf(copy.rect);
      // Two equally wide comments centred at x 100 and 300 have the group centre 200. With the
      // view centred at 400 they land at 400 - 100 = 300 and 400 + 100 = 500.
      const FixedPoint at{Fixed::FromDouble(centre[0]) + (own.x - groupCentre.x),
                          Fixed::FromDouble(centre[1]) + (own.y - groupCentre.y)};
      const PDAnnot annot =
          record.PasteAnnot(&record, target.view.handle(), page.get(), &at, copy.props);
      if (annot != nullptr && pdmodel::AnnotIsValid(annot)) pasted.push_back(annot);
    }
    // Done inside the edit, so that the closing notice already finds the pasted comments selected.
    target.selection.Clear();
    for (const PDAnnot annot : pasted) target.selection.Add(number, annot);
  }
  if (pasted.size() != copies.size())
    RaiseError(kErrGeneral, "Pasting comments: " + std::to_string(copies.size() - pasted.size()) +
                                " of " + std::to_string(copies.size()) +
                                " could not be made on this page");
}

void SelectAllComments(AuthoringTarget& target) {
  if (AuthoringHandler() == nullptr) return;
  const int page = target.view.currentPageNumber();
  if (page < 0) return;
  const std::vector<ShownAnnot> shown = ShownAnnots(target.view, page);
  // What is selected already is not cleared; the page's comments are added to it.
  const SelectionEdit edit(target, "Select All");
  for (const ShownAnnot& annot : shown)
    if (annot.handler != nullptr && ServesType(pdmodel::AnnotSubtype(annot.annot)))
      target.selection.Add(page, annot.annot);
}

void SelectCommentsInRect(AuthoringTarget& target, int page, const DeviceRect& rect, bool add) {
  if (AuthoringHandler() == nullptr || page < 0) return;
  const std::vector<ShownAnnot> shown = ShownAnnots(target.view, page);
  const SelectionEdit edit(target, "Select");
  // Even with `add`, a selection on another page is dropped, as the selection is treated as
  // belonging to one page.
  if (!add || target.selection.page() != page) target.selection.Clear();
  for (const ShownAnnot& annot : shown)
    if (annot.handler != nullptr && ServesType(pdmodel::AnnotSubtype(annot.annot)) &&
        Meets(ViewRectOf(target.view, page, annot), rect))
      target.selection.Add(page, annot.annot);
}

void MoveSelectedComments(AuthoringTarget& target, double dx, double dy) {
  VerdAuthoringHandlerRecord& record = Record("Moving comments");
  if (record.CentreAnnotOnRect == nullptr) return;
  std::vector<PDAnnot> annots = Served(target);
  // Filtered before the edit opens, so that a selection with nothing movable sends no notices and
  // makes no undo step.
  std::erase_if(annots,
                [&](PDAnnot annot) { return !Movable(record, target.view.viewerDoc(), annot); });
  if (annots.empty()) return;
  const SelectionEdit edit(target, annots.size() == 1 ? "Move Comment" : "Move Comments");
  // Converted once, so rounding is the same for all comments and their distances from each other
  // do not drift.
  const Fixed stepX = Fixed::FromDouble(dx);
  const Fixed stepY = Fixed::FromDouble(dy);
  for (const PDAnnot annot : annots) {
    FixedRect rect = RectOf(annot);
    rect = {rect.left + stepX, rect.top + stepY, rect.right + stepX, rect.bottom + stepY};
    record.CentreAnnotOnRect(&record, annot, target.view.handle(), &rect);
  }
}

void ResizeSelectedComments(AuthoringTarget& target, double dWidth, double dHeight) {
  VerdAuthoringHandlerRecord& record = Record("Resizing comments");
  if (record.SetHostAnnotRect == nullptr || record.GetAnnotAuthoringFlags == nullptr) return;
  std::vector<PDAnnot> annots = Served(target);
  const VXDoc doc = target.view.viewerDoc();
  const HeldPage page(target.view.modelDoc(), target.selection.page());
  std::erase_if(annots, [&](PDAnnot annot) {
    // The flag is required, while CanTransformAnnot is only a further veto: a record without it
    // objects to nothing.
    const bool resizable =
        (record.GetAnnotAuthoringFlags(&record, doc, annot, 0xFFFF) & kVerdAuthoringResizable) != 0;
    return !resizable || (record.CanTransformAnnot != nullptr &&
                          !record.CanTransformAnnot(&record, page.get(), annot));
  });
  if (annots.empty()) return;
  double left = 0, bottom = 0, right = 0, top = 0;
  for (std::size_t i = 0; i < annots.size(); ++i) {
    const FixedRect r = RectOf(annots[i]);
    const double l = std::min(r.left, r.right).ToDouble(),
                 rr = std::max(r.left, r.right).ToDouble();
    const double b = std::min(r.bottom, r.top).ToDouble(), t = std::max(r.bottom, r.top).ToDouble();
    // The first comment sets the bounds; starting from the zeros would stretch the box to the
    // page's origin.
    left = i == 0 ? l : std::min(left, l);
    right = i == 0 ? rr : std::max(right, rr);
    bottom = i == 0 ? b : std::min(bottom, b);
    top = i == 0 ? t : std::max(top, t);
  }
  // Never below a point either way.
  const double width = right - left, height = top - bottom;
  // A width of 20 changed by -30 gives max(1, -10) = 1, so the box cannot vanish or turn over.
  const double newWidth = std::max(1.0, width + dWidth),
               newHeight = std::max(1.0, height + dHeight);
  std::vector<RectsStep::Change> changes;
  for (const PDAnnot annot : annots) {
    const FixedRect before = RectOf(annot);
    const auto x = [&](Fixed v) {
      return Fixed::FromDouble(Scaled(v.ToDouble(), left, width, newWidth));
    };
    const auto y = [&](Fixed v) {
      return Fixed::FromDouble(Scaled(v.ToDouble(), bottom, height, newHeight));
    };
    // Left and bottom of the common box are the fixed points. Each edge is mapped on its own, so
    // gaps between the comments scale along with them.
    changes.push_back(
        {annot, before, {x(before.left), y(before.top), x(before.right), y(before.bottom)}});
  }
  const SelectionEdit edit(target, changes.size() == 1 ? "Resize Comment" : "Resize Comments");
  auto step = std::make_unique<RectsStep>(record, std::move(changes));
  // The first change runs the same code as a later redo, and the step is pushed only once it has
  // succeeded.
  step->Redo();
  target.undo.Push(std::move(step));
}

}  // namespace verdant::authoring
