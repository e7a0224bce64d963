#pragma once
// CVXPolyBase: the polygon, cloud and polyline in the viewer. Each is the
// handler of its subtype and the tool that clicks its shape out vertex by
// vertex, in one object. The two sides are named apart because the cloud's
// tool ("PolygonCloud") makes comments of another subtype ("Polygon").
// Selected, each shows a handle at every vertex; dragging one moves every
// vertex there, and the comment is drawn anew.

#include <vector>

#include "handlers/shapes/near_shape_handler.h"
#include "handlers/tools/multi_click_creator.h"
#include "handlers/tools/vx_annot_tool.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;

/// The handler's half: its subtype answers the handler's GetType.
class CVXPolyHandlerSide : public CVXNearShapeHandler {
 public:
  SXAtom GetType() final { return HandledSubtype(); }
  virtual SXAtom HandledSubtype() = 0;
};

/// The tool's half: its type answers the tool's GetType.
class CVXPolyToolSide : public CVXAnnotTool {
 public:
  SXAtom GetType() final { return ToolType(); }
  virtual SXAtom ToolType() = 0;
};

class CVXPolyBase : public CVXPolyHandlerSide, public CVXPolyToolSide {
 public:
  /// The fewest vertices a shape is made with (a click on the first vertex
  /// closes it only from then on).
  static constexpr std::size_t kMinimumVertices = 3;
  static constexpr std::uint8_t kHandlerFlags = 0xC6;

  // ---- handler ----
  std::uint8_t GetHandlerFlags() override { return kHandlerFlags; }
  /// "Polygon" for a Polygon comment, "Polyline" for a PolyLine one.
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  /// A handle at every stored vertex, in order, with the vertices as the
  /// outline (a polygon shows its first vertex twice: it closes the list).
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;

  // ---- tool ----
  using CVXAnnotTool::AdjustCursor;
  using CVXNearShapeHandler::AdjustCursor;
  using CVXNearShapeHandler::DoClick;
  /// Off the page nothing starts and the click is the host's; on it the
  /// shape is clicked out.
  bool DoClick(const PagePointer& press) override;
  SXAtom GetAnnotType() override { return HandledSubtype(); }

 protected:
  /// `closes`: a click on the first vertex closes the shape.
  explicit CVXPolyBase(bool closes);
  /// Registers the handler record, then the tool: last in the constructor
  /// of each concrete class, whose types the records are filed by.
  void RegisterHandlerAndTool();

  /// "rotate", "vertices" and "rect" of a new shape through the points.
  virtual void MakeVertexProperties(CAgg& props, PDPage page,
                                    const std::vector<DoublePoint>& points) = 0;
  /// The shape through the points in the tool's style, for the live look.
  virtual void WritePreview(CContentStreamWriter& writer,
                            const std::vector<DoublePoint>& points) = 0;

 private:
  void Create(const CreationPage& page, const std::vector<DoublePoint>& vertices);

  MultiClickAnnotCreator creator_;
};

}  // namespace vidadi
