/*
 * Shows the comments of a page view to assistive technology as children of the view's widget. Qt
 * asks the installed factory for an interface, and a widget that is also a PageViewPort gets a
 * PageViewAccessible. That one lists the comments in view afresh on each question and keeps one
 * registered CommentAccessible per comment. Names, descriptions and actions come from the
 * comment's own handler at the time of asking, and failures are reported on standard error instead
 * of reaching Qt.
 */
#include "host/comments/context/annot_accessibility.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>

#include <QPointer>

#include <cstdio>
#include <exception>
#include <map>
#include <vector>

#include "host/comments/annots/annot_handlers.h"
#include "host/comments/annots/annot_view_ops.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/records/page_view_port.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"

namespace verdant {

namespace {

// The values are handed to the handler's AccessibleText as they are, so they must agree with what
// handlers expect.
enum TextKind : std::uint8_t { kLabel = 0, kDetail = 1, kAction = 2 };

/// Runs a question of assistive technology: a failure leaves its answer
/// empty and says why on standard error, as nobody waits on a dialog.
template <typename Body>
void RunQuietly(Body&& body) {
  try {
    const StHostFrame frame;
    body();
  } catch (const HostError& error) {
    std::fprintf(stderr, "verdant: describing a comment failed: %s\n", error.detail().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "verdant: describing a comment failed: %s\n", error.what());
  }
}

/// A text the comment's handler gives, empty when it gives none.
QString HandlerText(PDAnnot annot, std::int32_t page, TextKind kind) {
  QString answer;
  RunQuietly([&] {
    VerdAnnotHandlerRecord* record = AnnotHandlers::Of(annot);
    if (record == nullptr || record->AccessibleText == nullptr) return;
    const SXText text = host_texts::NewText();
    // Destroys the text on each way out, also when the handler raises. The answer is a QString
    // copy and does not depend on it.
    struct Destroy {
      SXText text;
      ~Destroy() { host_texts::DestroyText(text); }
    } const owned{text};
    if (record->AccessibleText(record, annot, page, kind, text))
      answer = QString::fromUtf16(host_texts::TextUnicode(text));
  });
  return answer;
}

struct ShownComment {
  PDAnnot annot;
  std::int32_t page;
};

/// The comments on the pages in view, page by page in list order.
std::vector<ShownComment> CommentsInView(PageViewPort& view) {
  // Filled from inside RunQuietly, so after a failure the comments found so far are still
  // returned.
  std::vector<ShownComment> shown;
  RunQuietly([&] {
    const DeviceRect aperture = view.aperture();
    for (int number = 0; number < view.pageCount(); ++number) {
      const PDPage page = pdmodel::AcquirePage(view.modelDoc(), number);
      // Releases the page at the end of each turn of the loop, also when a question about one of
      // its comments raises.
      struct Release {
        PDPage page;
        ~Release() { pdmodel::ReleasePage(page); }
      } const release{page};
      for (std::int32_t i = 0; i < pdmodel::PageAnnotCount(page); ++i) {
        const PDAnnot annot = pdmodel::PageAnnotAt(page, i);
        // A comment without a handler has nobody to describe it and is not listed.
        if (AnnotHandlers::Of(annot) == nullptr) continue;
        DeviceRect rect{};
        view_ops::AnnotDeviceRect(view.handle(), annot, &rect, nullptr);
        // Strict comparisons: a comment whose right edge is just at the aperture's left edge is
        // out of view. This test alone leaves out pages scrolled away, as the loop visits them
        // all.
        const bool visible = rect.right > aperture.left && rect.left < aperture.right &&
                             rect.bottom > aperture.top && rect.top < aperture.bottom;
        if (visible) shown.push_back({annot, number});
      }
    }
  });
  return shown;
}

class CommentAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  CommentAccessible(QAccessibleInterface* parent, QWidget* view, ShownComment comment)
      : parent_(parent), view_(view), comment_(comment) {}

  bool isValid() const override {
    // The QPointer turns null when the widget is destroyed, so an interface held longer by Qt
    // reports itself invalid instead of reaching a dead view.
    return view_ != nullptr && pdmodel::AnnotIsValid(comment_.annot);
  }
  // A comment is no QObject; Qt knows it by the id from its registration.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ != nullptr ? view_->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return parent_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    switch (kind) {
      case QAccessible::Name:
        return HandlerText(comment_.annot, comment_.page, kLabel);
      case QAccessible::Description:
        return HandlerText(comment_.annot, comment_.page, kDetail);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    DeviceRect device{};
    RunQuietly([&] { view_ops::AnnotDeviceRect(PageViewOf(), comment_.annot, &device, nullptr); });
    // Device coordinates count from the viewport's corner, while Qt wants screen coordinates. If
    // the rectangle could not be found, the result is an empty one at that corner.
    const QPoint origin = DeviceWidget()->mapToGlobal(QPoint(device.left, device.top));
    return {origin, QSize(device.right - device.left, device.bottom - device.top)};
  }
  QAccessible::Role role() const override { return QAccessible::Note; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invalid = !isValid();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Qt finds the action methods only through this cast.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    // Pressing is offered only if the handler has a text for it, so a comment without an action
    // does not announce one.
    return ActionText().isEmpty() ? QStringList() : QStringList{pressAction()};
  }
  QString localizedActionDescription(const QString& name) const override {
    return name == pressAction() ? ActionText() : QString();
  }
  void doAction(const QString& name) override {
    // The comment may have gone since its actions were listed, so validity is tested again.
    if (name != pressAction() || !isValid()) return;
    RunQuietly([&] {
      VerdAnnotHandlerRecord* record = AnnotHandlers::Of(comment_.annot);
      if (record != nullptr && record->PerformOperation != nullptr)
        record->PerformOperation(record, comment_.annot, PageViewOf(), kVerdAnnotOpOpen, nullptr);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  PDAnnot annot() const { return comment_.annot; }

 private:
  QString ActionText() const {
    return isValid() ? HandlerText(comment_.annot, comment_.page, kAction) : QString();
  }
  // The cast holds because these interfaces are made only for widgets that passed the PageViewPort
  // test. Callers check isValid() first, as a null view must not be dereferenced.
  VXPageView PageViewOf() const { return dynamic_cast<PageViewPort&>(*view_).handle(); }
  QWidget* DeviceWidget() const {
    // A scroll area draws its content in its viewport, which frames and scroll bars can set off
    // from the widget itself.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view_.data())) return area->viewport();
    return view_;
  }

  QAccessibleInterface* parent_;
  QPointer<QWidget> view_;
  ShownComment comment_;
};

/// A page view: its widget's own answers, with the comments in view as
/// its children.
class PageViewAccessible : public QAccessibleWidget {
 public:
  explicit PageViewAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Pane) {}
  ~PageViewAccessible() override {
    // The comments' interfaces point back to this one as their parent, so they go with it.
    for (const auto& [annot, id] : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return static_cast<int>(Refresh().size()); }
  QAccessibleInterface* child(int index) const override {
    // The list is rebuilt here, so an index from an earlier childCount() may be out of range after
    // scrolling.
    const std::vector<ShownComment>& shown = Refresh();
    if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
    return InterfaceOf(shown[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* comment = dynamic_cast<const CommentAccessible*>(child);
    if (comment == nullptr) return -1;
    const std::vector<ShownComment>& shown = Refresh();
    // Compared by comment, not by interface pointer, so the answer does not depend on which
    // interface object stands for it.
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i].annot == comment->annot()) return static_cast<int>(i);
    return -1;
  }

 private:
  const std::vector<ShownComment>& Refresh() const {
    // The reference returned is to a member that the next call overwrites.
    shown_ = CommentsInView(dynamic_cast<PageViewPort&>(*widget()));
    return shown_;
  }
  QAccessibleInterface* InterfaceOf(const ShownComment& comment) const {
    const auto found = ids_.find(comment.annot);
    if (found != ids_.end()) {
      QAccessibleInterface* known = QAccessible::accessibleInterface(found->second);
      // Reusing the interface keeps a comment's identity steady between questions. One that is no
      // longer valid is deleted and replaced.
      if (known != nullptr && known->isValid()) return known;
      QAccessible::deleteAccessibleInterface(found->second);
      ids_.erase(found);
    }
    auto* made = new CommentAccessible(const_cast<PageViewAccessible*>(this), widget(), comment);
    // Registering hands the interface to Qt's cache; from then on it is deleted by its id.
    ids_[comment.annot] = QAccessible::registerAccessibleInterface(made);
    return made;
  }

  mutable std::vector<ShownComment> shown_;
  mutable std::map<PDAnnot, QAccessible::Id> ids_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  return CommentsAccessibleFor(className, object);
}

}  // namespace

QAccessibleInterface* CommentsAccessibleFor(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // Null tells Qt that this factory does not serve the object, so other widgets get their usual
  // interfaces.
  if (widget == nullptr || dynamic_cast<PageViewPort*>(widget) == nullptr) return nullptr;
  return new PageViewAccessible(widget);
}

void InstallCommentAccessibility() {
  // Later calls do nothing, so the factory is installed once.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
}

}  // namespace verdant
