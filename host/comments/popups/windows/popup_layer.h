#pragma once
// The pop-up note windows over one page view. It finds the open pop-ups of
// the document, stands each window where its /Rect says (pop-ups do not
// zoom), hides the ones whose comment's page is out of view, and draws the
// line from each window to its comment. It follows the document's
// notifications and the view's scrolling and zooming; after a change it reads
// again only the pages the change was on.

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "host/comments/popups/ops/popup_notes_front.h"
#include "host/comments/popups/windows/note_entries.h"
#include "host/comments/popups/windows/popup_note_window.h"
#include "verd_notifications.h"

class QPainter;

namespace verdant {

class PageCanvas;
class PageLayout;
class UndoStack;

namespace popup_notes {

class PopupLayer : public QObject, public PopupNotesFront, public PopupNoteOwner {
 public:
  /// Over the page view of a document, whose undo list the edits join.
  PopupLayer(PageCanvas& canvas, PDDoc doc, UndoStack& undo);
  ~PopupLayer() override;
  PopupLayer(const PopupLayer&) = delete;
  PopupLayer& operator=(const PopupLayer&) = delete;

  /// The window of a pop-up, or null while it has none.
  PopupNoteWindow* WindowOf(PDAnnot popup) const;
  /// Finds the open pop-ups again and places their windows.
  void Sync();

  // PopupNotesFront
  bool IsShown(PDAnnot popup) const override;
  void EditPopup(PDAnnot annot) override;

  // PopupNoteOwner
  UndoStack& undo() override;
  VXDoc viewerDoc() override;
  void Placed(PopupNoteWindow& window, QRect geometry, bool resized) override;
  void Moving() override;
  void CloseNote(PDAnnot popup) override;
  void DeleteComment(PDAnnot comment) override;
  void FillMenu(HostMenu& menu, PDAnnot target) override;

 private:
  struct Entry {
    QPointer<PopupNoteWindow> window;
    int page = -1;  // of the comment
    PageRect popupRect;
    PageRect commentRect;
    /// The view's offset when the window was last stood in place: where it
    /// stays while pop-ups do not scroll with the page.
    std::optional<QPointF> anchor;
    bool made = false;  // its comment was made here: shown beside the comments list too
  };
  /// Whether the Commenting preferences, the show settings and the comments
  /// list let the window of an open pop-up show.
  bool Showable(const Entry& entry) const;
  /// Gives every window the pop-up opacity of the preferences.
  void ApplyOpacity();
  static void Heard(const VerdNotice* notice, void* data);
  void Listen(bool on);
  /// Marks the pages whose open pop-ups a notice may have changed.
  void NoteStale(const VerdNotice& notice);
  /// The open pop-ups of the pages to read again (all of them once the pages moved).
  std::vector<OpenNote> ReadStale() const;
  void SyncLater();
  /// Stands every window where it belongs in the view; drawn each paint.
  void Place(const PageLayout& layout, QPointF offset);
  void DrawConnectors(QPainter& painter, const PageLayout& layout, QPointF offset) const;
  /// The window's rectangle in view pixels, from the pop-up's /Rect.
  QRect ViewGeometry(const Entry& entry, const PageLayout& layout, QPointF offset) const;

  PageCanvas& canvas_;
  UndoStack& undo_;
  PDDoc doc_;
  std::map<PDAnnot, Entry> entries_;
  std::set<PDAnnot> added_;   // comments added since the last sync: typed into at once
  int importing_ = 0;         // imports under way, whose comments take no keyboard
  std::set<int> stalePages_;  // of comments whose pop-ups may have changed since the last sync
  bool allStale_ = true;      // every page, at the start and when unsure
  bool syncQueued_ = false;
  double opacity_ = 1.0;  // of the windows, as last applied
};

}  // namespace popup_notes
}  // namespace verdant
