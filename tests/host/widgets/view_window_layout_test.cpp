// A floating window of the view suites made taller than its content: rows
// that cannot grow stay together at the top; a list, even in a splitter,
// still fills the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>

#include "host/widgets/host_view.h"
#include "host/widgets/view_window.h"
#include "tests/support/viewer_driver.h"

namespace verdant::widgets {
namespace {

constexpr int kTall = 600;

TEST(ViewWindow, RowsThatCannotGrowStayAtTheTopAndAListFillsTheWindow) {
  verdant::testing::ViewerDriver viewer;  // the application and the host
  for (const bool withList : {false, true}) {
    SCOPED_TRACE(withList ? "a list" : "rows only");
    ViewWindow window(QStringLiteral("Palette"), nullptr);
    const VXView content = window.content().handle();
    // Two rows of buttons in table containers, as a palette makes them.
    std::vector<QWidget*> buttons;
    for (const std::int32_t code : {1, 2}) {
      HostView& row = HostView::Make(content, ViewKind::kTable, code, "test");
      HostView& button = HostView::Make(row.handle(), ViewKind::kPushButton, code, "test");
      static_cast<QPushButton*>(button.widget())->setText(QStringLiteral("Button"));
      buttons.push_back(button.widget());
    }
    QListWidget* list = nullptr;
    if (withList) {
      // In a splitter, as the tracker has its panes: the layout cannot see
      // that the list wants to grow.
      auto* panes = new QSplitter;
      list = new QListWidget;
      panes->addWidget(list);
      panes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      window.content().widget()->layout()->addWidget(panes);
    }
    window.resize(300, kTall);
    window.show();
    QApplication::processEvents();
    const int first = buttons[0]->mapTo(&window, QPoint(0, 0)).y();
    const int second = buttons[1]->mapTo(&window, QPoint(0, 0)).y();
    const int rowHeight = buttons[0]->height();
    if (!withList) {  // no band above the first row, none between the two
      EXPECT_LT(first, 3 * rowHeight);
      EXPECT_LT(second - first, 3 * rowHeight);
    } else {
      EXPECT_GT(list->mapTo(&window, QPoint(0, list->height())).y(), kTall * 3 / 4);
    }
    window.hide();
  }
}

}  // namespace
}  // namespace verdant::widgets
