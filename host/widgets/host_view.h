#pragma once
// One view of the view suites: a widget, its code, its event procedures and
// its layout role. It lives as a child of its widget and dies with it.

#include <QObject>
#include <QWidget>

#include <vector>

#include "verd_view_suites.h"

class QBoxLayout;
class QGridLayout;

namespace verdant::widgets {

/// kStyleControl: a style selector view (propbar/), made by its own suite.
enum class ViewKind {
  kRow,
  kTable,
  kFlip,
  kStaticText,
  kPropertyButton,
  kPushButton,
  kTextField,
  kStyleControl,
  kComboBox,  // a text field with a list of texts to choose from
  kScroll,    // shows one view, its content, scrolled where it is larger
};

class HostView : public QObject {
 public:
  HostView(QWidget* widget, ViewKind kind, std::int32_t code);
  ~HostView() override;

  static HostView& From(VXView view, const char* what);
  static HostView* Of(const QWidget* widget);
  /// A new view of a kind inside a container view (appended to its layout).
  static HostView& Make(VXView parent, ViewKind kind, std::int32_t code, const char* what);

  VXView handle() { return reinterpret_cast<VXView>(this); }
  QWidget* widget() const { return widget_; }
  ViewKind kind() const { return kind_; }
  std::int32_t code() const { return code_; }
  bool isContainer() const;

  void Append(QWidget* child);
  void SetColumnCount(std::int32_t columns);
  /// Makes the visible tables inside this view (itself included) fit
  /// `width` where they can: the one with the most columns wraps into one
  /// more row at a time. A wider width undoes what an earlier fit did.
  void WrapToWidth(int width);
  /// The child views' widgets, in order.
  const std::vector<QWidget*>& children() const { return children_; }

  void AddEventProc(std::int32_t eventClass, VXViewEventProc proc, void* data);
  void RemoveEventProc(std::int32_t eventClass, VXViewEventProc proc, void* data);

  VXClickProc clickProc = nullptr;
  void* clickData = nullptr;
  VXTextFieldReturnProc returnProc = nullptr;
  void* returnData = nullptr;
  VXComboBoxCommitProc commitProc = nullptr;
  void* commitData = nullptr;

 private:
  struct EventProc {
    std::int32_t eventClass;
    VXViewEventProc proc;
    void* data;
  };
  /// The view whose child the widget is, looking through a scroll view's
  /// opening; null for none.
  static HostView* OwnerOf(const QWidget* child);
  void Relayout();
  std::int32_t ShownColumns() const;
  /// Tables of this view's tree that could wrap, this one included.
  void CollectTables(std::vector<HostView*>& tables);

  QWidget* widget_;
  ViewKind kind_;
  std::int32_t code_;
  std::vector<EventProc> eventProcs_;
  std::vector<QWidget*> children_;
  std::int32_t columns_ = 0;
  std::int32_t wrapped_ = 0;  // columns a fit to a width chose; 0: as asked
};

}  // namespace verdant::widgets
