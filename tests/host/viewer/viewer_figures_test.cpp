// Figures of the annotation layer, run by scripts/bench (skipped by the
// tests): the first page picture of a file of 10,000 comments against
// `qpdf --check` of it, and the repaints while a comment is dragged over a
// page of 100 against one picture of that page.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <poppler/qt6/poppler-qt6.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

constexpr int kPages = 100;
constexpr int kPerPage = 100;  // 10,000 in all
constexpr double kFirstPictureTarget = 1.5;
constexpr double kDragRepaintTarget = 0.25;
constexpr int kDragSteps = 20;
constexpr int kRenders = 5;
// The square dragged, the middle one of the first page (see below), and
// where it is taken: on its left side, which an unfilled square is hit on.
constexpr int kDraggedIndex = 44;
constexpr double kPressX = 261;
constexpr double kPressY = 360;
constexpr double kDragX = 60;
constexpr double kDragY = -30;

/// Pages of squares in a grid, each with its own appearance.
std::string WriteManyComments(const std::filesystem::path& folder) {
  QPDF pdf;
  pdf.emptyPDF();
  for (int p = 0; p < kPages; ++p) {
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
    page.replaceKey("/Contents",
                    QPDFObjectHandle::newStream(&pdf, "BT /F1 24 Tf 72 720 Td (Page) Tj ET"));
    page.replaceKey("/Resources",
                    QPDFObjectHandle::parse("<< /Font << /F1 << /Type /Font /Subtype /Type1 "
                                            "/BaseFont /Helvetica >> >> >>"));
    QPDFObjectHandle annots = QPDFObjectHandle::newArray();
    for (int i = 0; i < kPerPage; ++i) {
      const double x = 40 + (i % 10) * 55;
      const double y = 100 + (i / 10) * 60;
      QPDFObjectHandle form = QPDFObjectHandle::newStream(
          &pdf, "1 0 0 RG 2 w 1 1 38 38 re S 0 0 1 rg 10 10 20 20 re f");
      form.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 40 40]"));
      QPDFObjectHandle annot = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square >>");
      annot.replaceKey(
          "/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(x, y, x + 40, y + 40)));
      QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
      ap.replaceKey("/N", pdf.makeIndirectObject(form));
      annot.replaceKey("/AP", ap);
      annots.appendItem(pdf.makeIndirectObject(annot));
    }
    page.replaceKey("/Annots", annots);
    pdf.addPage(pdf.makeIndirectObject(page), false);
  }
  const std::string path = (folder / "many-comments.pdf").string();
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

double Seconds(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Where a comment of the first page is now, in the document's model.
FixedRect RectOf(PDDoc doc, int index) {
  const StHostFrame frame;
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  FixedRect rect{};
  pdmodel::GetAnnotRect(pdmodel::PageAnnotAt(page, index), &rect);
  pdmodel::ReleasePage(page);
  return rect;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

/// The paint passes of a page view from the first move of a drag to its
/// release: what the user waits for at each step. The press's and the
/// release's repaints are left out.
class DragPasses : public QObject {
 public:
  explicit DragPasses(PageCanvas& canvas) : canvas_(canvas) {
    canvas_.viewport()->installEventFilter(this);
  }
  ~DragPasses() override { canvas_.viewport()->removeEventFilter(this); }

  /// Ends the pass under way, if any.
  void Close() {
    if (!open_) return;
    const PageCanvas::PaintTally now = canvas_.paintTally();
    if (now.passes == open_->passes + 1) {
      seconds.push_back((now.nanoseconds - open_->nanoseconds) / 1e9);
      pixels.push_back(now.pixels - open_->pixels);
    }
    open_.reset();
  }

  std::vector<double> seconds;
  std::vector<double> pixels;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    Close();  // the pass before ended with its event
    if (event->type() == QEvent::MouseMove)
      moving_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    if (event->type() == QEvent::MouseButtonRelease) moving_ = false;
    if (event->type() == QEvent::Paint && moving_) open_ = canvas_.paintTally();
    return false;
  }

 private:
  PageCanvas& canvas_;
  bool moving_ = false;
  std::optional<PageCanvas::PaintTally> open_;
};

class ViewerFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_);
    path_ = WriteManyComments(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("viewer-figures-" + std::to_string(::getpid()));
  std::string path_;
};

TEST_F(ViewerFigures, DISABLED_FirstPictureAndDragRepaint) {
  const double check = Seconds([&] {
    const std::string command = "qpdf --check '" + path_ + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
  });
  ViewerDriver viewer;
  const double first = Seconds([&] {
    viewer.Open(path_);
    ASSERT_TRUE(viewer.WaitUntilDrawn());
  });

  // A square dragged over its neighbours, as a user moves one.
  PageCanvas& canvas = viewer.canvas();
  const auto shown = [&](double x, double y) {
    const auto at = canvas.PageToDevicePoint(0, x, y);
    return QPoint(static_cast<int>(at[0]), static_cast<int>(at[1]));
  };
  const PDDoc doc = viewer.window().document()->doc();
  const FixedRect before = RectOf(doc, kDraggedIndex);
  DragPasses passes(canvas);
  // The loop turns after each move, as between a person's: each move is
  // drawn before the next comes.
  const QPoint from = shown(kPressX, kPressY);
  const QPoint to = shown(kPressX + kDragX, kPressY + kDragY);
  viewer.Press(from);
  QApplication::processEvents();
  for (int step = 1; step <= kDragSteps; ++step) {
    viewer.MoveTo(from + (to - from) * step / kDragSteps, true);
    QApplication::processEvents();
  }
  passes.Close();
  viewer.Release(to);
  QApplication::processEvents();
  const FixedRect after = RectOf(doc, kDraggedIndex);
  ASSERT_NEAR((after.left - before.left).ToDouble(), kDragX, 1) << "the drag moved no comment";
  ASSERT_NEAR((after.bottom - before.bottom).ToDouble(), kDragY, 1);
  ASSERT_GE(passes.seconds.size(), static_cast<std::size_t>(kDragSteps / 2))
      << "the drag was not drawn as it went: " << passes.seconds.size() << " passes";
  const double repaint = Median(passes.seconds);
  double area = 0;
  for (const double pixels : passes.pixels) area += pixels / passes.pixels.size();

  // One picture of the page at the view's size, comments and all.
  const std::unique_ptr<Poppler::Document> document =
      Poppler::Document::load(QString::fromStdString(path_));
  ASSERT_NE(document, nullptr);
  document->setRenderHint(Poppler::Document::Antialiasing);
  const std::unique_ptr<Poppler::Page> page = document->page(0);
  const double dpi = 72 * canvas.layout().scale() * canvas.pixelRatio();
  std::vector<double> renders;
  for (int run = 0; run < kRenders; ++run)
    renders.push_back(Seconds([&] { (void)page->renderToImage(dpi, dpi); }));
  const double render = Median(renders);

  const double firstRatio = first / check;
  const double dragRatio = repaint / render;
  std::printf("first page picture %.3f s, qpdf --check %.3f s: ratio %.2f (target <= %.2f)\n",
              first, check, firstRatio, kFirstPictureTarget);
  std::printf(
      "repaint during a drag %.4f s (median of %zu, %.0f of %d pixels each), one page render "
      "%.4f s: ratio %.2f (target < %.2f)\n",
      repaint, passes.seconds.size(), area,
      canvas.viewport()->width() * canvas.viewport()->height(), render, dragRatio,
      kDragRepaintTarget);
  EXPECT_LE(firstRatio, kFirstPictureTarget);
  EXPECT_LT(dragRatio, kDragRepaintTarget);
}

}  // namespace
}  // namespace verdant
