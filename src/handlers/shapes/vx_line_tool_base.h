#pragma once
// CVXLineToolBase: what the Line and Arrow tools share. Both draw a Line
// comment between two points, by press-drag-release or by two clicks; with
// Shift the second point keeps to 45-degree steps from the first. They
// differ only in the intent, which selects the stored style (an arrow's
// head is where the drag began).

#include <cstdint>

#include "core/geometry/double_point.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "handlers/shapes/shape_tool_creation.h"
#include "handlers/tools/vx_annot_tool.h"

namespace vidadi {

class CContentStreamWriter;
class CreationPage;

class CVXLineToolBase : public CVXAnnotTool {
 public:
  /// `intent` is "Line" or "LineArrow".
  explicit CVXLineToolBase(const char* intent);

  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;
  SXAtom GetAnnotType() override { return pdf_names::gLine.Get(); }
  PointConstraint GetPointConstraint() override { return PointConstraint::kEighths; }

  SXAtom intent() { return intent_.Get(); }
  /// Whether a line is being drawn (the creation is not idle).
  bool IsCreating() const { return !creation_.creator().IsIdle(); }

 private:
  /// Makes the comment from start to end (page space of the creation's
  /// page); an end off the page is moved onto its edge.
  void MakeLine(const CreationPage& page, const DoublePoint& start, const DoublePoint& end);
  /// The line in the tool's stored style for the intent.
  void DrawPreview(CContentStreamWriter& writer, const DoublePoint& start,
                   const DoublePoint& current);
  CachedAtom intent_;
  ShapeToolCreation creation_;
};

}  // namespace vidadi
