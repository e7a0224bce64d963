#pragma once
// CVXAnnotTool::MultiClickAnnotCreator: a vertex per click, finished by a
// double press or, when the shape closes, by a click on the first vertex
// (polygons, clouds, polylines). A state machine: the first press begins
// it, the page view's events step it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "handlers/tools/creation_event.h"
#include "handlers/tools/creation_page.h"
#include "handlers/tools/creation_preview.h"
#include "handlers/tools/vx_annot_tool.h"

namespace vidadi {

class CVXAnnotTool::MultiClickAnnotCreator {
 public:
  /// The vertices in the page's space, in order.
  using CompleteProc =
      std::function<void(const CreationPage& page, const std::vector<DoublePoint>& vertices)>;
  using FinishedProc = std::function<void()>;
  /// Writes the look of the shape from its vertices and the pointer, in the
  /// page's space.
  using PreviewProc =
      std::function<void(CContentStreamWriter& writer, const std::vector<DoublePoint>& vertices,
                         const DoublePoint& current)>;

  enum class State { kCollecting = 0, kIdle = 1 };
  /// What the context menu of a run was left with.
  enum class MenuChoice { kNone, kCancel, kComplete };

  /// The side of the square that marks the first vertex once a click
  /// there closes the shape, and how far each corner mark reaches.
  static constexpr double kCloseMarkSize = 20.0;
  static constexpr double kCloseMarkReach = 7.0;
  /// A click closer than this to the first vertex (device pixels, on both
  /// axes) closes the shape, once it has the minimum count of vertices.
  static constexpr double kCloseDistance = 10.0;

  MultiClickAnnotCreator(CompleteProc complete, FinishedProc finished, std::size_t minimumVertices,
                         bool closeAtFirstVertex);
  ~MultiClickAnnotCreator();
  MultiClickAnnotCreator(const MultiClickAnnotCreator&) = delete;
  MultiClickAnnotCreator& operator=(const MultiClickAnnotCreator&) = delete;

  /// Begins from the press that gives the first vertex; the page view's
  /// events then step it until the shape is complete, the user presses
  /// Escape or gives up.
  void Begin(const PagePointer& press);
  /// One event of the creation under way; false once it is over.
  bool Step(PointerKind kind, const PagePointer& at);
  /// Stops without telling the finished procedure.
  void Cancel();
  /// The comment type's look while the user clicks; none shows nothing.
  void SetPreview(PreviewProc preview) { preview_ = std::move(preview); }
  State state() const { return state_; }

 private:
  struct CreationInfo {
    CreationPage page;
    std::vector<DoublePoint> device;
    std::vector<DoublePoint> onPage;
    std::unique_ptr<CreationPreview> preview;
  };

  /// A press, or the second of a double press, by the events' times.
  CreationEvent ClassifyPress(std::uint64_t timeMs);
  void Advance(CreationEvent event, const DoublePoint& pointer);
  void ShowPreview(const DoublePoint& pointer);
  void MarkFirstVertex(CContentStreamWriter& writer) const;
  MenuChoice ShowContextMenu(const DoublePoint& at) const;
  void AddVertex(const DoublePoint& device);
  void Complete();
  void Finish();

  CompleteProc complete_;
  FinishedProc finished_;
  PreviewProc preview_;
  std::size_t minimumVertices_;
  bool closeAtFirst_;
  std::uint64_t doubleIntervalMs_ = 0;
  std::optional<std::uint64_t> lastPressMs_;
  std::optional<CreationInfo> info_;
  DoublePoint previous_;  // the unconstrained pointer of the last event
  State state_ = State::kIdle;
};

}  // namespace vidadi
