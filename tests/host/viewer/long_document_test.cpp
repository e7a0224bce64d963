// A long document from the system's manuals, where it is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <filesystem>

#include "host/render/page_pictures.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/support/needs/machine_needs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

// Steps the canvas through every page of one installed manual and checks after each step that the
// page picture cache is within its budget. The cache and the count of drawn pictures are read by
// reference through the open window's document, so the viewer driver has to live until the last
// figure is printed. The time taken, the number drawn and the largest size seen are recorded as
// test properties.
constexpr const char* kLongManual = "/usr/share/R/doc/manual/fullrefman.pdf";

TEST(LongDocument, ScrollingEveryPageKeepsThePicturesBounded) {
  VIDADI_NEEDS(std::filesystem::exists(kLongManual), kLongManual, "r-doc-pdf");
  testing::ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(kLongManual);
  PageCanvas& canvas = viewer.canvas();
  const PagePictures& pictures = window.document()->pictures();
  const PictureCache& cache = pictures.cache(PagePictures::Kind::kPage);
  const int pages = canvas.layout().pageCount();
  ASSERT_GT(pages, 2000);
  std::size_t most = 0;
  QElapsedTimer clock;
  clock.start();
  // Paging through as fast as keys repeat; each stop draws what is in view.
  for (int page = 0; page < pages; ++page) {
    canvas.GoToPage(page);
    // repaint() draws before it returns, while update() would let Qt merge requests, so this page
    // has been drawn when the cache is measured.
    canvas.viewport()->repaint();
    QApplication::processEvents();
    most = std::max(most, cache.bytes());
    ASSERT_LE(cache.bytes(), cache.budget()) << "at page " << page;
  }
  ASSERT_TRUE(viewer.WaitUntilDrawn());
  RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));
  RecordProperty("drawn", static_cast<int>(pictures.drawnCount(PagePictures::Kind::kPage)));
  RecordProperty("most_bytes", static_cast<int>(most));
  // Shifting by 20 divides by 1,048,576 and rounds down: 52,428,800 bytes print as 50 MiB.
  std::printf("%d pages in %lld ms, %llu drawn, at most %zu MiB\n", pages,
              static_cast<long long>(clock.elapsed()),
              static_cast<unsigned long long>(pictures.drawnCount(PagePictures::Kind::kPage)),
              most >> 20);
}

}  // namespace
}  // namespace verdant
