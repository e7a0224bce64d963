// The window's page text: the Select tool selects it, the page view draws
// the selection, and Copy puts the selected text on the clipboard when no
// comment is selected.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/popup_menu_hooks.h"
#include "host/guard/event_guard.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/textselect/document_text.h"
#include "host/viewer/textselect/select_text_pointer.h"
#include "host/viewer/textselect/text_selection_ops.h"
#include "host/viewer/tools/select_tool.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

// Joins one canvas to the window's text selection. The pointer object is made on the first call
// and kept for later ones, while the menu callback and the overlay are set on the canvas passed
// in.
void ViewerWindow::ShowTextSelectionIn(PageCanvas& canvas) {
  if (textPointer_ == nullptr) {
    auto pointer = std::make_unique<textselect::SelectTextPointer>();
    pointer->set_onPress([this] { RefreshSoon(); });
    textPointer_ = std::move(pointer);
  }
  // The tool gets a raw pointer and textPointer_ keeps the ownership, so the object must not be
  // replaced while the tool may still use it. The cast gives null, and the step is skipped, when
  // there is no such tool.
  if (auto* select = dynamic_cast<SelectTool*>(tools_.Find("Select")))
    select->set_textPointer(textPointer_.get());
  canvas.set_onBareContextMenu([this](QPoint global) { ShowTextMenu(global); });
  canvas.AddOverlay([this](QPainter& painter, const PageLayout&, QPointF) {
    // Checked at each paint, because the overlay stays installed while the window's document and
    // canvas can change.
    if (document_ == nullptr || canvas_ == nullptr) return;
    try {
      textselect::PaintTextSelection(painter, *canvas_);
    } catch (...) {
      // A page whose text cannot be read shows no selection.
    }
  });
}

// Shows the text menu when text is selected and no comment is; otherwise the click falls through
// to the page menu.
void ViewerWindow::ShowTextMenu(QPoint global) {
  if (!HasSelectedText()) {
    ShowPageMenu(global);
    return;
  }
  // The viewer's own items, then from "endSelectGroup" on the plug-ins'.
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(kTextMenuName));
  // popup() returns while the menu is still open, so the menu lives on the heap and deletes itself
  // on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(QStringLiteral("Copy"));
  copy->setObjectName(QStringLiteral("Copy"));
  connect(copy, &QAction::triggered, this, [this] { CopySelectedText(); });
  HostMenu* added = HostMenu::New(kTextMenuName, kTextMenuName, nullptr);
  // The host menu is released only when the Qt menu is destroyed, since its items must last at
  // least until then.
  connect(menu, &QObject::destroyed, [added] { added->Release(); });
  // A failing hook does not stop the menu: Copy is already in it, and whatever items were added
  // before the failure still follow.
  RunGuarded(this, "The text's menu could not be built",
             [&] { RunPopupMenuHooks(*added, nullptr); });
  if (!added->items().empty())
    menu->addSeparator()->setObjectName(QStringLiteral("endSelectGroup"));
  AddItemActions(*menu, *added, true, this);
  menu->popup(global);
}

// The hooks run before any Qt menu exists. If they add nothing, the host menu is released at once
// and nothing is shown; otherwise its release is tied to the Qt menu's destruction.
void ViewerWindow::ShowPageMenu(QPoint global) {
  HostMenu* added = HostMenu::New(kPageMenuName, kPageMenuName, nullptr);
  RunGuarded(this, "The page's menu could not be built",
             [&] { RunPopupMenuHooks(*added, nullptr); });
  if (added->items().empty()) {
    added->Release();
    return;
  }
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(kPageMenuName));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu, &QObject::destroyed, [added] { added->Release(); });
  AddItemActions(*menu, *added, true, this);
  menu->popup(global);
}

// A selected comment takes precedence: with one or more selected, this is false even if text is
// selected too.
bool ViewerWindow::HasSelectedText() const {
  return document_ != nullptr && document_->selection().count() == 0 &&
         textselect::HasSelectedText(documentHandle());
}

void ViewerWindow::CopySelectedText() {
  if (!HasSelectedText()) return;
  // Used without a null check because HasSelectedText() has just confirmed a selection; keep that
  // test first.
  textselect::DocumentText* text = textselect::FindTextOf(documentHandle());
  QGuiApplication::clipboard()->setText(text->Text(-1));
}

// Drops the pages held by the document's text object but keeps the object itself, unlike
// ForgetText(). A document with no text object yet is left alone.
void ViewerWindow::ForgetPageTexts() {
  if (document_ == nullptr) return;
  if (textselect::DocumentText* text = textselect::FindTextOf(documentHandle()))
    text->ForgetPages();
}

void ViewerWindow::ForgetText() {
  if (document_ != nullptr) textselect::ForgetTextOf(documentHandle());
}

}  // namespace verdant
