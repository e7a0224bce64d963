#pragma once
// The rectangle ("Square") and the oval ("Circle") in the viewer: each is
// its subtype's annotation handler and the creation tool of the same name,
// drawn as a box from two corners; with Shift the box stays square. The
// twins differ only in the traits below. Selected, they show handles at
// the corners and edge midpoints; hit testing, moving and resizing are the
// shared handler's.

#include <cstdint>
#include <vector>

#include "core/host/cached_atom.h"
#include "handlers/shapes/shape_tool_creation.h"
#include "handlers/shapes/vx_shape_annot_handler.h"
#include "types/shapes/closed_shape_drawing.h"

namespace vidadi {

struct BoxShapeTraits {
  const char* subtype;
  ClosedShape shape;
  const char* iconName;
  StringId displayName;
  StringId typeText;
};

class CVXBoxShape : public CVXShapeAnnotHandler, public CVXAnnotTool {
 public:
  /// Registers the handler record and then the tool record.
  explicit CVXBoxShape(const BoxShapeTraits& traits);

  // ---- both: the subtype names the handler and the tool ----
  SXAtom GetType() override { return subtype_.Get(); }

  // ---- handler ----
  StringId DisplayNameId() override { return traits_.displayName; }
  const char* IconName() override { return traits_.iconName; }
  std::uint8_t GetHandlerFlags() override { return kBoxHandlerFlags; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  /// Corners and edge midpoints, no rotation handle.
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;

  // ---- tool ----
  using CVXAnnotAnnotHandler::AdjustCursor;
  using CVXAnnotAnnotHandler::DoClick;
  bool AdjustCursor(VXPageView pageView, double x, double y) override {
    return creation_.AdjustCursor(pageView, x, y);
  }
  bool DoClick(const PagePointer& press) override { return creation_.DoClick(press); }
  SXAtom GetAnnotType() override { return subtype_.Get(); }
  PointConstraint GetPointConstraint() override { return PointConstraint::kSquare; }
  bool DefaultSticky() override { return false; }
  bool IsCreating() const { return !creation_.creator().IsIdle(); }

 private:
  static constexpr std::uint8_t kBoxHandlerFlags = 0xCE;

  /// Makes the comment in the box of the two corners (page space), cut to
  /// the page.
  void MakeShape(const CreationPage& page, const DoublePoint& corner, const DoublePoint& opposite);
  /// The shape in the subtype's stored style.
  void DrawPreview(CContentStreamWriter& writer, const DoublePoint& corner,
                   const DoublePoint& opposite);

  BoxShapeTraits traits_;
  CachedAtom subtype_;
  ShapeToolCreation creation_;
};

class CVXSquare final : public CVXBoxShape {
 public:
  CVXSquare();
};

class CVXCircle final : public CVXBoxShape {
 public:
  CVXCircle();
};

}  // namespace vidadi
