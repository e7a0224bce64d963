#pragma once
// The window of one pop-up note: a title strip in the comment's colour
// with its author and date, the comment's text, the thread of its replies
// and a corner grip. It stands over the page view; where it stands and how
// big it is are the pop-up's /Rect, written back when the user lets go.

#include <QFrame>
#include <QPointer>

#include <functional>
#include <vector>

#include "host/comments/popups/windows/note_entries.h"

class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace verdant {
class HostMenu;
class UndoStack;
}  // namespace verdant

namespace verdant::popup_notes {

class NoteTextEdit;
class PopupDragHandle;
class PopupGrip;

/// What the window asks of the layer that places it.
class PopupNoteOwner {
 public:
  virtual ~PopupNoteOwner() = default;
  virtual UndoStack& undo() = 0;
  /// The viewer document whose page view shows the notes.
  virtual VXDoc viewerDoc() = 0;
  /// The window was dragged to a new place or size (view pixels), and let go.
  virtual void Placed(class PopupNoteWindow& window, QRect geometry, bool resized) = 0;
  /// The window moves under the pointer: the connector follows.
  virtual void Moving() = 0;
  virtual void CloseNote(PDAnnot popup) = 0;
  virtual void DeleteComment(PDAnnot comment) = 0;
  /// Lets plug-ins add their items to the menu of the window for `target`
  /// (the comment or one of its replies), which becomes the selection.
  virtual void FillMenu(HostMenu& menu, PDAnnot target) = 0;
};

class PopupNoteWindow : public QFrame {
 public:
  static constexpr int kMinimumWidth = 150;
  static constexpr int kMinimumHeight = 90;
  /// The name of the window's menu, which plug-ins may fill.
  static constexpr const char* kMenuName = "VXTextAnnotPopupMenu";

  PopupNoteWindow(PopupNoteOwner& owner, PDAnnot popup, PDAnnot comment, QWidget* parent);

  PDAnnot popup() const { return popup_; }
  PDAnnot comment() const { return comment_; }
  /// The face the title strip shows (for the connector's colour).
  const NoteFace& face() const { return face_; }
  /// While the user drags the window it stays where the pointer puts it.
  bool held() const { return held_; }
  /// Shows the window this opaque (0 to 1): the page shows through below 1.
  void SetOpacity(double opacity);

  /// Reads the title, the text and the replies again.
  void Reload();
  /// Only the texts (typing elsewhere, undo).
  void ReloadTexts();
  /// Puts the text cursor at the end of the comment's text.
  void StartEditing();
  /// Puts the text cursor at the end of a reply's text; false when the
  /// window does not show that reply.
  bool StartEditingReply(PDAnnot reply);
  NoteTextEdit& text() const { return *text_; }
  /// The editors of the replies, in the thread's order.
  std::vector<NoteTextEdit*> replyTexts() const;
  /// The window's menu, built afresh: plug-ins add to it.
  QMenu* BuildMenu();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTitle();
  void ShowFace();
  /// Shows as much of the author and the date as the title strip has room for.
  void FitTitle();
  void RebuildReplies(const std::vector<PDAnnot>& replies);
  QWidget* ReplyBlock(PDAnnot reply);
  /// Shows as much of each reply's author and date as the thread's width has room for.
  void FitReplyHeaders();
  void EndSpells();
  void ShowMenuAt(QPoint global, PDAnnot target);

  PopupNoteOwner& owner_;
  PDAnnot popup_;
  PDAnnot comment_;
  NoteFace face_;
  PopupDragHandle* title_ = nullptr;
  QLabel* author_ = nullptr;
  QLabel* date_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  QToolButton* close_ = nullptr;
  NoteTextEdit* text_ = nullptr;
  QWidget* replies_ = nullptr;
  QVBoxLayout* replyList_ = nullptr;
  std::vector<PDAnnot> shownReplies_;
  std::vector<NoteTextEdit*> replyTexts_;
  struct ReplyHeader {
    QLabel* label;
    NoteFace face;
  };
  std::vector<ReplyHeader> replyHeaders_;
  PopupGrip* grip_ = nullptr;
  QRect pressedGeometry_;
  bool held_ = false;
};

}  // namespace verdant::popup_notes
