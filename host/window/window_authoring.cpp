// The window's commands on the selected comments (the Edit menu's Cut,
// Copy, Paste, Delete and Select All), the marquee of the Select tool and
// the arrow keys that move what is selected.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include "host/comments/annots/annot_view_ops.h"
#include "host/comments/authoring/authoring_commands.h"
#include "host/comments/authoring/clipboard_text_paste.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/tools/select_tool.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

namespace {
// Arrow keys move by a point, with Shift by ten.
constexpr double kStep = 1;
constexpr double kBigStep = 10;
const QColor kMarqueeColour(40, 90, 200);
constexpr int kMarqueeFillAlpha = 40;
// Selected comments are framed this far outside their rectangles.
constexpr int kFrameMargin = 2;

/// Frames every selected comment, so that a selection of several shows
/// also for comments without handles of their own.
void FrameSelection(QPainter& painter, PageCanvas& canvas, const AnnotSelection& selection) {
  if (selection.count() == 0) return;
  painter.setPen(QPen(kMarqueeColour, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  for (std::int32_t i = 0; i < selection.count(); ++i) {
    DeviceRect rect{};
    try {
      view_ops::AnnotDeviceRect(canvas.pageView(), selection.at(i), &rect, nullptr);
    } catch (...) {
      continue;  // one going away is not framed
    }
    painter.drawRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom))
                         .normalized()
                         .adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin));
  }
}
/// The clipboard's text, when it holds some and something takes it.
QString PastableText() {
  if (!authoring::HasClipboardTextPaste()) return {};
  return QGuiApplication::clipboard()->text();
}
}  // namespace

void ViewerWindow::BuildAuthoringCommands() {
  const auto on = [this](void (*run)(authoring::AuthoringTarget&)) {
    return [this, run] {
      if (document_ == nullptr || canvas_ == nullptr) return;
      authoring::AuthoringTarget target{*canvas_, document_->selection(), document_->undo()};
      run(target);
    };
  };
  AddCommand("Cut", QStringLiteral("Cu&t"), QKeySequence::Cut, on(&authoring::CutSelectedComments));
  const auto copyComments = on(&authoring::CopySelectedComments);
  AddCommand("Copy", QStringLiteral("&Copy"), QKeySequence::Copy, [this, copyComments] {
    // Selected text, when no comment is selected.
    if (HasSelectedText())
      CopySelectedText();
    else
      copyComments();
  });
  const auto pasteComments = on(&authoring::PasteComments);
  AddCommand("Paste", QStringLiteral("&Paste"), QKeySequence::Paste, [this, pasteComments] {
    // Copied comments first; else the clipboard's text becomes a comment.
    if (authoring::CanPasteComments()) {
      pasteComments();
      return;
    }
    const QString text = PastableText();
    if (text.isEmpty() || canvas_ == nullptr) return;
    authoring::PasteClipboardText(canvas_->pageView(), text.toStdString());
  });
  // What the clipboard holds decides whether Paste is enabled.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RefreshSoon(); });
  AddCommand("Delete", QStringLiteral("&Delete"), QKeySequence::Delete,
             on(&authoring::DeleteSelectedComments));
  AddCommand("SelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll,
             on(&authoring::SelectAllComments));
}

void ViewerWindow::ShowAuthoringIn(PageCanvas& canvas) {
  auto* select = dynamic_cast<SelectTool*>(tools_.Find("Select"));
  if (select != nullptr) {
    select->set_onMarquee([this](int page, const QRectF& rect, bool add) {
      if (document_ == nullptr || canvas_ == nullptr) return;
      authoring::AuthoringTarget target{*canvas_, document_->selection(), document_->undo()};
      const QRect whole = rect.toAlignedRect();
      authoring::SelectCommentsInRect(
          target, page, DeviceRect{whole.left(), whole.top(), whole.right(), whole.bottom()}, add);
      Refresh();
    });
    canvas.AddOverlay([this, select](QPainter& painter, const PageLayout&, QPointF) {
      if (document_ != nullptr && canvas_ != nullptr)
        FrameSelection(painter, *canvas_, document_->selection());
      if (&tools_.active() != select) return;
      const std::optional<QRectF> rect = select->marquee();
      if (!rect) return;
      QColor fill = kMarqueeColour;
      fill.setAlpha(kMarqueeFillAlpha);
      painter.setPen(QPen(kMarqueeColour, 1, Qt::DashLine));
      painter.setBrush(fill);
      painter.drawRect(*rect);
    });
  }
  canvas.set_onArrowKey([this](int dx, int dy, Qt::KeyboardModifiers modifiers) {
    if (document_ == nullptr || canvas_ == nullptr || document_->selection().count() == 0)
      return false;
    authoring::AuthoringTarget target{*canvas_, document_->selection(), document_->undo()};
    if (!authoring::HasServedSelection(target)) return false;
    const double step = (modifiers & Qt::ShiftModifier) ? kBigStep : kStep;
    // With Ctrl the selection grows or shrinks from its lower left corner.
    if (modifiers & Qt::ControlModifier)
      authoring::ResizeSelectedComments(target, dx * step, dy * step);
    else
      authoring::MoveSelectedComments(target, dx * step, dy * step);
    Refresh();
    return true;
  });
}

void ViewerWindow::RefreshAuthoring() {
  const bool open = document_ != nullptr && canvas_ != nullptr;
  bool selected = false;
  if (open) {
    authoring::AuthoringTarget target{*canvas_, document_->selection(), document_->undo()};
    selected = authoring::HasServedSelection(target);
  }
  for (const char* name : {"Cut", "Copy", "Delete"}) command(name)->setEnabled(selected);
  if (open && HasSelectedText()) command("Copy")->setEnabled(true);
  command("Paste")->setEnabled(open &&
                               (authoring::CanPasteComments() || !PastableText().isEmpty()));
  command("SelectAll")->setEnabled(open);
}

void ViewerWindow::RefreshSoon() {
  // Selections change one comment at a time: the menus follow once.
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshQueued_ = false;
    Refresh();
  });
}

}  // namespace verdant
