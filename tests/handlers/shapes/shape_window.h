#pragma once
// What the shape tests share: the window on a sample file (optionally with
// its first page turned), page points shown in the view, picking a tool by
// its button, drawing with it, and the comments of a subtype on page 0.

#include <gtest/gtest.h>

#include <QPoint>

#include <string>
#include <vector>

#include "core/geometry/double_point.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "verd_types.h"

namespace vidadi::testing {

class ShapeWindowTest : public ::testing::Test {
 protected:
  /// Opens a one-page sample whose page is turned by `rotation` degrees.
  void OpenSample(int rotation = 0);
  /// Where a point of page 0 shows in the view.
  QPoint Shown(double x, double y) const;
  /// The page point under a view pixel.
  DoublePoint OnPage(QPoint at) const;
  /// Clicks the tool's button ("Vidadi:Tool:" + type).
  void PickTool(const char* type);
  /// Presses at `from`, drags to `to` and releases there, while Shift is
  /// held when asked.
  void DragOut(QPoint from, QPoint to, bool shift = false);
  /// The comments of the subtype on page 0, oldest first.
  std::vector<PDAnnot> AnnotsOf(const char* subtype) const;
  std::string ActiveTool() const;
  /// One view pixel in page units, the precision of a pointer.
  double Pixel() const;

  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

}  // namespace vidadi::testing
