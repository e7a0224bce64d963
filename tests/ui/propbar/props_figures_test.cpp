// A figure of the properties toolbar, run by scripts/bench (skipped by the
// tests): changing the colour of 2,000 selected comments through the
// toolbar's colour button costs at most twelve times what 200 do.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <cstdio>

#include <gtest/gtest.h>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi::testing {
namespace {

constexpr int kFew = 200;
constexpr int kMany = 2000;
constexpr double kMostGrowth = 12;
constexpr int kPerRow = 50;
constexpr int kWideWindow = 1400;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

class PropsFigures : public ::testing::Test {
 protected:
  /// Seconds to recolour `count` selected Squares and show the toolbar again.
  double Recolour(int count) {
    viewer.Open(samples.WithPages(1));
    // Wide enough for the colour page in one row (a narrower strip wraps it or tucks it away).
    viewer.window().resize(kWideWindow, verdant::testing::ViewerDriver::kHeight);
    const PDDoc doc = viewer.window().document()->doc();
    const VXPageView view = viewer.canvas().pageView();
    for (int i = 0; i < count; ++i) {
      CAgg props;
      props.AsAtomDict();
      props.EntryByAtom(A("type")) = CAgg(A("Square"));
      props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
      const double x = 20 + (i % kPerRow) * 11, y = 40 + (i / kPerRow) * 17;
      props.EntryByAtom(A("rect")) =
          CAgg(DoubleRect{.bottom = y, .left = x, .right = x + 8, .top = y + 8});
      CPDAnnot* made = AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kQuiet);
      gHost.verdView->AddAnnotToSelection(view, made->GetAnnotHandle());
    }
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    auto* strip = viewer.window().findChild<QToolBar*>(QStringLiteral("propertiesToolbar"));
    QToolButton* colour = nullptr;
    for (QToolButton* button : strip->findChildren<QToolButton*>(QStringLiteral("cwsc")))
      if (button->isVisibleTo(strip)) colour = button;
    if (colour == nullptr) throw std::runtime_error("no colour button is shown");
    // The fastest of a few changes counts, as in the other figures.
    double fastest = 0;
    for (const char* name : {"Green", "Blue", "Green"}) {
      const auto start = std::chrono::steady_clock::now();
      for (QAction* action : colour->menu()->actions())
        if (action->text() == QString::fromLatin1(name)) action->trigger();
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (fastest == 0 || took < fastest) fastest = took;
    }
    return fastest;
  }

  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(PropsFigures, DISABLED_RecolouringSelectedCommentsScales) {
  const double few = Recolour(kFew);
  const double many = Recolour(kMany);
  const double growth = many / few;
  std::printf(
      "recolouring %d selected comments %.3f s, %d comments %.3f s: %.2fx (target <= %.0fx)\n",
      kFew, few, kMany, many, growth, kMostGrowth);
  EXPECT_LE(growth, kMostGrowth);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi::testing
