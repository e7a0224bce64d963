// Figures of the annotation layer, run by scripts/bench (skipped by the
// tests): the first page picture of a file of 10,000 comments against
// `qpdf --check` of it, and repainting a page of 100 comments during a
// drag against one picture of that page.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <poppler/qt6/poppler-qt6.h>

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "page_canvas.h"
#include "viewer_driver.h"
#include "viewer_window.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

constexpr int kPages = 100;
constexpr int kPerPage = 100;  // 10,000 in all
constexpr double kFirstPictureTarget = 1.5;
constexpr double kDragRepaintTarget = 0.25;
constexpr int kRepaints = 20;
constexpr int kDragArea = 200;  // pixels a step of the drag repaints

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

  // A drag repaints where its feedback was and is, over the comments
  // there: their pictures come from the cache.
  PageCanvas& canvas = viewer.canvas();
  const QPoint centre = canvas.viewport()->rect().center();
  QElapsedTimer timer;
  timer.start();
  for (int step = 0; step < kRepaints; ++step)
    canvas.viewport()->repaint(
        QRect(centre + QPoint(step * 4, step * 3), QSize(kDragArea, kDragArea)));
  const double repaint = timer.nsecsElapsed() / 1e9 / kRepaints;

  // One picture of the page at the view's size, comments and all.
  const std::unique_ptr<Poppler::Document> document =
      Poppler::Document::load(QString::fromStdString(path_));
  ASSERT_NE(document, nullptr);
  document->setRenderHint(Poppler::Document::Antialiasing);
  const std::unique_ptr<Poppler::Page> page = document->page(0);
  const double dpi = 72 * canvas.layout().scale() * canvas.pixelRatio();
  const double render = Seconds([&] { (void)page->renderToImage(dpi, dpi); });

  const double firstRatio = first / check;
  const double dragRatio = repaint / render;
  std::printf("first page picture %.3f s, qpdf --check %.3f s: ratio %.2f (target <= %.2f)\n",
              first, check, firstRatio, kFirstPictureTarget);
  std::printf("repaint during a drag %.4f s, one page render %.4f s: ratio %.2f (target < %.2f)\n",
              repaint, render, dragRatio, kDragRepaintTarget);
  EXPECT_LE(firstRatio, kFirstPictureTarget);
  EXPECT_LT(dragRatio, kDragRepaintTarget);
}

}  // namespace
}  // namespace verdant
