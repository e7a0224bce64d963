#include "host/comments/popups/windows/popup_layer.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "host/bars/menus/popup_menu_hooks.h"
#include "host/comments/annots/annot_handlers.h"
#include "host/comments/annots/annot_view_ops.h"
#include "host/comments/popups/windows/note_edit_steps.h"
#include "host/comments/popups/windows/note_text_edit.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_thread_ops.h"
#include "host/document/model/model_ops.h"
#include "host/guard/event_guard.h"
#include "host/panels/panel_sites.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/prefs/numbered_prefs.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/undo/undo_stack.h"
#include "host/viewer/pages/page_canvas.h"
#include "verd_fixed.h"

namespace verdant::popup_notes {

namespace {

constexpr std::array kHeard{
    VerdNotification::kAnnotDidAdd,    VerdNotification::kAnnotWillBeRemoved,
    VerdNotification::kAnnotDidChange, VerdNotification::kPagesDidInsert,
    VerdNotification::kPagesDidDelete, VerdNotification::kDocDidSave,
    VerdNotification::kDocImportBegin, VerdNotification::kDocImportEnd,
};
// Pop-ups keep their size at every zoom: a point is a pixel at actual size.
constexpr double kPixelsPerPoint = PageLayout::kPixelsPerPointAtActualSize;
const QColor kConnector(0x60, 0x60, 0x60);
constexpr double kConnectorDot = 2.5;
// Whether lines join open pop-ups to their comments (Commenting
// preferences, and Show > Connector Lines).
constexpr const char* kConnectorSection = "VXGeneral";
constexpr const char* kConnectorKey = "ShowAnnotConnector";
// Whether a pop-up larger than the view is made smaller to fit it
// (Commenting preferences, and the Show menu).
constexpr const char* kScaleToFitKey = "ScaleToFitPopups";
// Whether open pop-ups move with the page as it scrolls, or stay where
// they stand in the view (Commenting preferences).
constexpr const char* kScrollWithPageKey = "PopupsScrollWithPage";
// Whether the comments list, while it shows, hides the pop-ups of the
// comments that are not selected (Commenting preferences).
constexpr const char* kHideBesideListKey = "HidePopupIfShowSummary";
constexpr const char* kCommentsList = "AnnotManager";
// Below this a pop-up could not be read; the preference may say less.
constexpr double kLeastOpacity = 0.1;

/// A question asked while drawing: a failed answer leaves the note as it
/// stands, since a warning at every paint would help nobody.
template <typename Body>
void AskQuietly(Body&& body) {
  try {
    const StHostFrame frame;
    body();
  } catch (const HostError&) {
  } catch (const std::exception&) {
  }
}

VerdCallback HeardCallback(void (*heard)(const VerdNotice*, void*)) {
  return WrapCallback(nullptr, ToVerdProc(heard));
}

/// The bounds in view pixels of a page rectangle.
QRectF ViewBounds(const PageRect& rect, int page, const PageLayout& layout, QPointF offset) {
  const Affine toContent = layout.PageToContent(page);
  const auto first = toContent.Map(rect.left, rect.bottom);
  double left = first[0], right = first[0], top = first[1], bottom = first[1];
  for (const auto& [x, y] : {std::pair{rect.left, rect.top}, std::pair{rect.right, rect.bottom},
                             std::pair{rect.right, rect.top}}) {
    const auto [across, down] = toContent.Map(x, y);
    left = std::min(left, across);
    right = std::max(right, across);
    top = std::min(top, down);
    bottom = std::max(bottom, down);
  }
  return QRectF(QPointF(left, top) - offset, QPointF(right, bottom) - offset);
}

/// The page rectangle of a window whose top left is `corner` (page space)
/// on a page shown turned by `rotation`, `width` by `height` points as
/// the window stands.
PageRect RectAt(std::array<double, 2> corner, int rotation, double width, double height) {
  const auto [x, y] = corner;
  switch (rotation) {
    case 90:
      return {x, y, x + height, y + width};  // the view's top left is the page's bottom left
    case 180:
      return {x - width, y, x, y + height};
    case 270:
      return {x - height, y - width, x, y};
    default:
      return {x, y - height, x + width, y};
  }
}

}  // namespace

PopupLayer::PopupLayer(PageCanvas& canvas, PDDoc doc, UndoStack& undo)
    : canvas_(canvas), undo_(undo), doc_(doc) {
  SetPopupNotesFront(doc_, this);
  Listen(true);
  canvas_.AddOverlay([self = QPointer<PopupLayer>(this)](QPainter& painter,
                                                         const PageLayout& layout, QPointF offset) {
    if (self == nullptr) return;
    self->Place(layout, offset);
    self->DrawConnectors(painter, layout, offset);
  });
  Sync();
}

PopupLayer::~PopupLayer() {
  Listen(false);
  SetPopupNotesFront(doc_, nullptr);
  for (auto& [popup, entry] : entries_) delete entry.window.data();
}

void PopupLayer::Listen(bool on) {
  const VerdCallback callback = HeardCallback(&PopupLayer::Heard);
  for (const VerdNotification number : kHeard) {
    if (on) {
      RegisterNotification(number, nullptr, callback, this, kDefaultNotifyPriority);
    } else {
      UnregisterNotification(number, nullptr, callback, this);
    }
  }
}

void PopupLayer::Heard(const VerdNotice* notice, void* data) {
  auto* self = static_cast<PopupLayer*>(data);
  if (notice->document != self->doc_) return;
  if (notice->number == VerdNotification::kAnnotDidChange && notice->key != kNullAtom) {
    const std::string_view key = AtomText(notice->key);
    if (key == "Contents" || key == "RC") {
      // Typing, or its undo: the windows and their places stay.
      for (auto& [popup, entry] : self->entries_)
        if (entry.window != nullptr) entry.window->ReloadTexts();
      return;
    }
  }
  // Comments that come in by an import or a merge are no one's typing: the
  // keyboard stays where it was.
  if (notice->number == VerdNotification::kDocImportBegin) {
    ++self->importing_;
    return;
  }
  if (notice->number == VerdNotification::kDocImportEnd) {
    self->importing_ = std::max(0, self->importing_ - 1);
    return;
  }
  if (notice->number == VerdNotification::kAnnotDidAdd && self->importing_ == 0)
    self->added_.insert(notice->annot);
  self->NoteStale(*notice);
  self->SyncLater();
}

void PopupLayer::NoteStale(const VerdNotice& notice) {
  const bool onAnnot =
      notice.annot != nullptr && (notice.number == VerdNotification::kAnnotDidAdd ||
                                  notice.number == VerdNotification::kAnnotWillBeRemoved ||
                                  notice.number == VerdNotification::kAnnotDidChange);
  if (!onAnnot) {
    allStale_ = true;  // pages came, went or were renumbered by a save
    return;
  }
  try {
    // Inside whatever frame told us: our own lookups must not unwind it.
    const StHostFrame frame;
    const int page = notice.pageNumber >= 0 ? notice.pageNumber : ListedPageOf(notice.annot);
    // A pop-up's window stands with its comment, which another page may list.
    const PDAnnot comment = IsPopup(notice.annot) ? CommentOf(notice.annot) : nullptr;
    const int commentPage = comment != nullptr ? ListedPageOf(comment) : page;
    for (const int listed : {page, commentPage}) {
      if (listed >= 0) {
        stalePages_.insert(listed);
      } else if (listed != AnnotIndex::kNotListed) {
        allStale_ = true;  // listed where the index cannot tell
      }                    // on no page yet: its adding is told
    }
  } catch (const HostError&) {
    allStale_ = true;
  }
}

std::vector<OpenNote> PopupLayer::ReadStale() const {
  if (allStale_) return OpenNotes(doc_);
  std::vector<OpenNote> notes;
  const int pages = pdmodel::PageCount(doc_);
  for (const int page : stalePages_)
    if (page < pages) AddOpenNotesOfPage(doc_, page, notes);
  return notes;
}

void PopupLayer::SyncLater() {
  if (syncQueued_) return;
  syncQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    syncQueued_ = false;
    Sync();
  });
}

void PopupLayer::Sync() {
  struct Found {
    OpenNote note;
    PageRect popupRect, commentRect;
  };
  std::vector<Found> found;
  if (!RunGuarded(&canvas_, "The pop-up notes could not be read", [&] {
        for (const OpenNote& note : ReadStale())
          found.push_back({note, ReadRect(note.popup), ReadRect(note.comment)});
      }))
    return;
  const bool all = std::exchange(allStale_, false);
  const std::set<int> pages = std::exchange(stalePages_, {});
  const auto read = [&](const Entry& entry) { return all || pages.contains(entry.page); };
  std::set<PDAnnot> wanted;
  PopupNoteWindow* fresh = nullptr;
  for (const Found& each : found) {
    const OpenNote& note = each.note;
    wanted.insert(note.popup);
    Entry& entry = entries_[note.popup];
    entry.page = note.page;
    entry.popupRect = each.popupRect;
    entry.commentRect = each.commentRect;
    if (entry.window == nullptr || entry.window->comment() != note.comment) {
      if (entry.window != nullptr) entry.window->deleteLater();
      entry.window = new PopupNoteWindow(*this, note.popup, note.comment, canvas_.viewport());
      entry.anchor.reset();
      entry.made = added_.contains(note.comment);
      if (entry.made) fresh = entry.window;
    } else {
      entry.window->Reload();
    }
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (wanted.contains(it->first)) {
      ++it;
      continue;
    }
    if (!read(it->second)) {
      // A page not read again: its window shows what changed elsewhere, a reply say.
      if (it->second.window != nullptr) it->second.window->Reload();
      ++it;
      continue;
    }
    if (it->second.window != nullptr) {
      it->second.window->hide();
      it->second.window->deleteLater();  // it may be the one whose menu asked
    }
    it = entries_.erase(it);
  }
  added_.clear();
  opacity_ = -1;  // new windows take it
  Place(canvas_.layout(), canvas_.ContentOffset());
  canvas_.viewport()->update();
  if (fresh != nullptr && fresh->isVisible()) {
    fresh->raise();
    fresh->StartEditing();
  }
}

QRect PopupLayer::ViewGeometry(const Entry& entry, const PageLayout& layout, QPointF offset) const {
  const PageRect& rect = entry.popupRect;
  const int page = entry.page;
  const QRectF bounds = ViewBounds(rect, page, layout, offset);
  QSizeF size(std::abs(rect.width()) * kPixelsPerPoint, std::abs(rect.height()) * kPixelsPerPoint);
  if (layout.box(page).turned()) size.transpose();
  return QRect(bounds.topLeft().toPoint(),
               QSize(std::max(PopupNoteWindow::kMinimumWidth, qRound(size.width())),
                     std::max(PopupNoteWindow::kMinimumHeight, qRound(size.height()))));
}

bool PopupLayer::Showable(const Entry& entry) const {
  const PDAnnot comment = entry.window->comment();
  bool hidden = false;
  // A comment that the show settings hide takes its note with it.
  AskQuietly([&] {
    VerdAnnotHandlerRecord* record = AnnotHandlers::Of(comment);
    hidden = record != nullptr && record->GetAnnotFlags != nullptr &&
             (record->GetAnnotFlags(record, comment) & kVerdAnnotWordHidden) != 0;
  });
  if (hidden) return false;
  const VXPageView view = canvas_.pageView();
  const VXDoc doc = view != nullptr ? view_ops::DocOfPageView(view) : nullptr;
  if (doc == nullptr || entry.made ||
      !prefs::GetPrefBool(kConnectorSection, kHideBesideListKey, true))
    return true;
  bool listed = false;
  AskQuietly([&] {
    listed = panel_sites::IsShown(doc, InternAtom(kCommentsList)) &&
             !view_ops::IsAnnotInSelection(view, comment);
  });
  return !listed;  // beside the list, the selected comment's note alone shows
}

void PopupLayer::ApplyOpacity() {
  VerdPrefValue value;
  prefs::GetPrefById(kVerdPrefPopupOpacity, &value);
  const double opacity = std::clamp(Fixed::FromRaw(value.number).ToDouble(), kLeastOpacity, 1.0);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  for (auto& [popup, entry] : entries_)
    if (entry.window != nullptr) entry.window->SetOpacity(opacity);
}

void PopupLayer::Place(const PageLayout& layout, QPointF offset) {
  const auto [first, last] =
      layout.PagesBetween(offset.y(), offset.y() + canvas_.viewport()->height());
  const bool scaleToFit = prefs::GetPrefBool(kConnectorSection, kScaleToFitKey, false);
  const bool scrollWithPage = prefs::GetPrefBool(kConnectorSection, kScrollWithPageKey, true);
  ApplyOpacity();
  for (auto& [popup, entry] : entries_) {
    PopupNoteWindow* window = entry.window;
    if (window == nullptr || window->held()) continue;
    if (entry.page < first || entry.page > last || entry.page >= layout.pageCount() ||
        !Showable(entry)) {
      window->hide();
      continue;
    }
    // Pop-ups that do not scroll with the page stand where they were first
    // shown, while their page is in view.
    if (!entry.anchor || scrollWithPage) entry.anchor = offset;
    QRect geometry = ViewGeometry(entry, layout, *entry.anchor);
    // A window that would stand partly outside the view is shown inside it,
    // title strip and all; its /Rect stays until the user moves it.
    const QSize view = canvas_.viewport()->size();
    if (scaleToFit)
      geometry.setSize(geometry.size().boundedTo(view).expandedTo(
          QSize(PopupNoteWindow::kMinimumWidth, PopupNoteWindow::kMinimumHeight)));
    geometry.moveLeft(std::max(0, std::min(geometry.left(), view.width() - geometry.width())));
    geometry.moveTop(std::max(0, std::min(geometry.top(), view.height() - geometry.height())));
    if (window->geometry() != geometry) window->setGeometry(geometry);
    if (!window->isVisible()) window->show();
  }
}

void PopupLayer::DrawConnectors(QPainter& painter, const PageLayout& layout, QPointF offset) const {
  if (!prefs::GetPrefBool(kConnectorSection, kConnectorKey, true)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const auto& [popup, entry] : entries_) {
    const PopupNoteWindow* window = entry.window;
    if (window == nullptr || !window->isVisible()) continue;
    const QRectF target = ViewBounds(entry.commentRect, entry.page, layout, offset);
    const QRectF frame = window->geometry();
    if (frame.intersects(target)) continue;
    const QPointF from = target.center();
    const QPointF to(std::clamp(from.x(), frame.left(), frame.right()),
                     std::clamp(from.y(), frame.top(), frame.bottom()));
    const QColor colour = window->face().colour.value_or(kConnector).darker(130);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(from, to);
    painter.setBrush(colour);
    painter.drawEllipse(from, kConnectorDot, kConnectorDot);
  }
  painter.restore();
}

PopupNoteWindow* PopupLayer::WindowOf(PDAnnot popup) const {
  const auto found = entries_.find(popup);
  return found == entries_.end() ? nullptr : found->second.window.data();
}

bool PopupLayer::IsShown(PDAnnot popup) const {
  const PopupNoteWindow* window = WindowOf(popup);
  return window != nullptr && window->isVisible();
}

void PopupLayer::EditPopup(PDAnnot annot) {
  // Errors go to the caller's frame. A reply is typed where it shows: in
  // the note of the comment at the top of its thread.
  const PDAnnot comment = IsPopup(annot) ? CommentOf(annot) : annot;
  const PDAnnot root = comment != nullptr ? threads::GetThreadRoot(comment) : nullptr;
  const bool reply = root != nullptr && root != comment;
  if (reply) {
    // The reply's own pop-up opens as asked, though its thread shows it.
    const PDAnnot own = IsPopup(annot) ? annot : PopupOf(annot);
    if (own == nullptr) RaiseError(kErrBadParameter, "the reply has no pop-up");
    if (!IsOpen(own)) SetOpen(own, true);
  }
  const PDAnnot popup = reply ? PopupOf(root) : IsPopup(annot) ? annot : PopupOf(annot);
  if (popup == nullptr) RaiseError(kErrBadParameter, "the comment has no pop-up");
  if (!IsOpen(popup)) SetOpen(popup, true);
  Sync();
  auto found = entries_.find(popup);
  if (found == entries_.end() || found->second.window == nullptr) return;
  const int page = found->second.page;
  const auto [first, last] = canvas_.layout().PagesBetween(
      canvas_.ContentOffset().y(), canvas_.ContentOffset().y() + canvas_.viewport()->height());
  if (page < first || page > last) canvas_.GoToPage(page);
  Place(canvas_.layout(), canvas_.ContentOffset());
  found->second.window->raise();
  if (!reply || !found->second.window->StartEditingReply(comment))
    found->second.window->StartEditing();
}

UndoStack& PopupLayer::undo() { return undo_; }

VXDoc PopupLayer::viewerDoc() { return canvas_.viewerDoc(); }

void PopupLayer::Placed(PopupNoteWindow& window, QRect geometry, bool resized) {
  const auto found = entries_.find(window.popup());
  if (found == entries_.end()) return;
  const int page = found->second.page;
  const PageLayout& layout = canvas_.layout();
  const QPointF offset = canvas_.ContentOffset();
  RunGuarded(&canvas_, resized ? "The note could not be resized" : "The note could not be moved",
             [&] {
               const PageRect now = ReadRect(window.popup());
               const auto corner = layout.PageToContent(page).Inverted().Map(
                   geometry.left() + offset.x(), geometry.top() + offset.y());
               const bool turned = layout.box(page).turned();
               double width = std::abs(turned ? now.height() : now.width());
               double height = std::abs(turned ? now.width() : now.height());
               if (resized) {
                 width = geometry.width() / kPixelsPerPoint;
                 height = geometry.height() / kPixelsPerPoint;
               }
               const PageRect to = RectAt(corner, layout.box(page).rotation, width, height);
               ChangePopupRect(undo(), window.popup(), to, resized ? "Resize Note" : "Move Note");
               found->second.popupRect = to;
               found->second.anchor = offset;  // it stands where it was put
             });
  Place(layout, offset);
  canvas_.viewport()->update();
}

void PopupLayer::Moving() { canvas_.viewport()->update(); }

void PopupLayer::CloseNote(PDAnnot popup) {
  RunGuarded(&canvas_, "The note could not be closed", [&] { SetOpen(popup, false); });
  Sync();
}

void PopupLayer::DeleteComment(PDAnnot comment) {
  RunGuarded(&canvas_, "The comment could not be deleted", [&] { DeleteThread(undo(), comment); });
  SyncLater();
}

void PopupLayer::FillMenu(HostMenu& menu, PDAnnot target) {
  // The window's menu is about its comment, as a right click on the page
  // is about the comment under it: the commands act on the selection.
  const VXPageView view = canvas_.pageView();
  if (!view_ops::IsAnnotInSelection(view, target)) {
    view_ops::ClearAnnotSelection(view_ops::DocOfPageView(view));
    view_ops::AddAnnotToSelection(view, target);
  }
  RunPopupMenuHooks(menu, target);
}

}  // namespace verdant::popup_notes
