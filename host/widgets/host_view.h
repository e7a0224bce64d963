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
  kStyleControl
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

  void AddEventProc(std::int32_t eventClass, VXViewEventProc proc, void* data);
  void RemoveEventProc(std::int32_t eventClass, VXViewEventProc proc, void* data);

  VXClickProc clickProc = nullptr;
  void* clickData = nullptr;
  VXTextFieldReturnProc returnProc = nullptr;
  void* returnData = nullptr;

 private:
  struct EventProc {
    std::int32_t eventClass;
    VXViewEventProc proc;
    void* data;
  };
  void Relayout();

  QWidget* widget_;
  ViewKind kind_;
  std::int32_t code_;
  std::vector<EventProc> eventProcs_;
  std::vector<QWidget*> children_;
  std::int32_t columns_ = 0;
};

}  // namespace verdant::widgets
