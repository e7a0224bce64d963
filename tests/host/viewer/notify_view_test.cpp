// The notice panel over the pages: a short message stays on one line, a
// long one wraps inside the panel's width and shows whole, buttons and all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include <stdexcept>

#include "host/viewer/pages/page_canvas.h"
#include "host/widgets/host_view.h"
#include "host/widgets/toolkit_suites_served.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "verd_view_suites.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

const VXNotifyViewSuite& NotifySuite() {
  const void* cell = nullptr;
  widgets::GetBasicSuite()->AcquireSuite("VX Notify View Suite", kVXNotifyViewSuiteVersion, &cell);
  if (cell == nullptr) throw std::runtime_error("no notify view suite");
  return *static_cast<const VXNotifyViewSuite*>(cell);
}

TEST(NotifyView, AShortMessageKeepsOneLineAndALongOneWrapsWhole) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  viewer.Open(files.WithPages(1));
  PageViewPort& port = viewer.canvas();
  const VXNotifyColor red{0xa0, 0x10, 0x10};
  const struct {
    QString text;
    bool oneLine;
  } cases[] = {
      {QStringLiteral("No new comments."), true},
      {QStringLiteral("Verdant cannot reach 127.0.0.1:21702. Your comments are kept; check your "
                      "connection, or work offline until the server can be reached again."),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const VXView view = NotifySuite().NewNotifyView(port.handle(), &red);
    QWidget* panel = widgets::HostView::From(view, "test").widget();
    // What the plug-in puts in it: a text, a labelled button, a close box.
    auto* text = new QLabel(c.text);
    auto* button = new QToolButton;
    button->setText(QStringLiteral("Work Offline"));
    auto* close = new QToolButton;
    close->setText(QStringLiteral("\u00D7"));
    for (QWidget* part :
         {static_cast<QWidget*>(text), static_cast<QWidget*>(button), static_cast<QWidget*>(close)})
      panel->layout()->addWidget(part);
    panel->show();
    QApplication::processEvents();
    const QWidget* pages = panel->parentWidget();
    EXPECT_GE(panel->x(), 0);
    EXPECT_LE(panel->geometry().right(), pages->width());
    // Whole: on one line as wide as it is, or wrapped and as tall as that makes it.
    const int wide = text->fontMetrics().horizontalAdvance(c.text);
    if (text->wordWrap()) {
      EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    } else {
      EXPECT_LE(wide, text->contentsRect().width());
    }
    EXPECT_EQ(text->height() < 2 * text->fontMetrics().lineSpacing(), c.oneLine);
    EXPECT_LE(close->geometry().right(), panel->contentsRect().right());
    panel->hide();
    panel->deleteLater();
  }
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
}

}  // namespace
}  // namespace verdant
