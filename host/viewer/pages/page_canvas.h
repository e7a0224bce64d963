#pragma once
// The page view: continuous pages in a scrolled area. It draws the pictures
// it has, asks for the ones it lacks, hands the left button to the active
// tool, draws its layer (the comments) over each page, and draws overlays
// (feedback of tools) above the pages.

#include <QAbstractScrollArea>

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/records/page_view_port.h"
#include "host/viewer/pages/page_layout.h"
#include "host/viewer/tools/view_tool.h"

namespace verdant {

class AnnotSelection;
class DrawPort;
class PageLayer;
class PagePictures;
class ToolSlot;

/// Draws above the pages; the painter is in view pixels, `toContent` maps
/// view pixels to content pixels of `layout`.
using OverlayDrawer =
    std::function<void(QPainter& painter, const PageLayout& layout, QPointF contentOffset)>;

class PageCanvas : public QAbstractScrollArea, public ToolHost, public PageViewPort {
 public:
  enum class Fit { kNone, kWidth, kPage };

  PageCanvas(PagePictures& pictures, ToolSlot& tools, QWidget* parent = nullptr);
  ~PageCanvas() override;

  /// The viewer document shown, its model document and its selection.
  void SetDocument(VXDoc doc, PDDoc model, AnnotSelection* selection);
  /// What is drawn over the pages and hears the pointer on them, owned
  /// from now on; without one the pages show bare.
  void SetLayer(std::unique_ptr<PageLayer> layer);

  /// New page boxes (the document opened or its pages changed).
  void SetPages(std::vector<PageBox> boxes);
  const PageLayout& layout() const { return layout_; }

  /// Zoom as a fraction of actual size.
  double zoom() const { return layout_.scale() / PageLayout::kPixelsPerPointAtActualSize; }
  /// Zooms keeping the content under `anchor` (view pixels; default the
  /// centre) where it is. Ends any fit.
  void SetZoom(double zoom);
  void SetZoomAt(double zoom, QPointF anchor);
  void ZoomIn();
  void ZoomOut();
  /// Fits the current page, and keeps fitting as the view resizes.
  void SetFit(Fit fit);
  Fit fit() const { return fit_; }

  /// The page at the top of the view (the last page when scrolled to the end).
  int currentPage() const;
  /// Scrolls the page's top to the top of the view.
  void GoToPage(int page);

  /// Content pixels to view pixels and back.
  QPointF ContentOffset() const;
  /// The device pixels of the view per content pixel (high-density screens).
  double pixelRatio() const;

  void AddOverlay(OverlayDrawer drawer) { overlays_.push_back(std::move(drawer)); }
  /// Called after the current page or the zoom changed.
  void set_onViewChange(std::function<void()> onChange) { onViewChange_ = std::move(onChange); }
  /// An arrow key no comment's handler took, as a step (-1, 0, 1 each way,
  /// y up as on the page) with the keys held: true when it moved something,
  /// else the view scrolls.
  void set_onArrowKey(
      std::function<bool(int dx, int dy, Qt::KeyboardModifiers modifiers)> onArrow) {
    onArrow_ = std::move(onArrow);
  }
  /// A right click on no comment, at a point of the screen.
  void set_onBareContextMenu(std::function<void(QPoint global)> onMenu) {
    onBareContextMenu_ = std::move(onMenu);
  }
  /// Called when a page picture came: for tests and measuring.
  void PictureReady(int page);
  /// Whether every visible page shows its exact picture.
  bool settled() const { return settled_; }
  /// The paint passes so far: for tests and measuring.
  struct PaintTally {
    int passes = 0;
    double pixels = 0;             // view pixels repainted, summed
    std::int64_t nanoseconds = 0;  // spent in the passes
  };
  const PaintTally& paintTally() const { return tally_; }

  // ToolHost
  void ScrollViewBy(QPointF distance) override;
  void SetViewCursor(const QCursor& cursor) override;
  VXPageView pageView() override { return handle(); }

  // PageViewPort: device pixels are the view's.
  int pageCount() const override { return layout_.pageCount(); }
  int currentPageNumber() const override { return currentPage(); }
  int PageAtDevice(double x, double y) const override;
  std::array<double, 2> PageToDevicePoint(int page, double x, double y) const override;
  std::array<double, 2> DeviceToPagePoint(int page, double x, double y) const override;
  VXDoc viewerDoc() const override { return doc_; }
  PDDoc modelDoc() const override { return model_; }
  double pixelsPerPoint() const override { return layout_.scale(); }
  double deviceScale() const override { return pixelRatio(); }
  void ZoomTo(double pixelsPerPoint) override {
    SetZoom(pixelsPerPoint / PageLayout::kPixelsPerPointAtActualSize);
  }
  DeviceRect aperture() const override;
  void Invalidate(const DeviceRect* rect) override;
  void ShowPage(int page) override { GoToPage(page); }
  void ScrollDeviceTo(double x, double y) override { ScrollViewBy(QPointF(x, y)); }
  void DragPhase(int phase, const DeviceRect* rect) override;
  VerdDrawPort AcquirePort() override;
  void ReleasePort(VerdDrawPort port) override;
  void ClearOverlay() override;
  PDAnnot AnnotAt(double x, double y) override;
  /// Tells the hit test which comments come first: the selected ones.
  std::function<bool(PDAnnot)> SelectedFirst() const;
  /// The tool changed: show its cursor.
  void ToolChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void HoldRepaints(bool held) override { viewport()->setUpdatesEnabled(!held); }
  void TrackPointer(VerdPointerTracker* tracker) override;
  bool EndPointerTracking(VerdPointerTracker* tracker) override;
  void FollowPointer(PointerFollower follower) override;

 private:
  void ApplyScale(double scale, QPointF anchor);
  void PaintPass(const QRect& exposed);
  void UpdateScrollRanges();
  void Refit();
  void ViewChanged();
  ToolPointer PointerAt(QPointF view, Qt::KeyboardModifiers modifiers) const;
  Affine PageToView(int page) const;
  void PaintPage(QPainter& painter, int page, QPointF offset,
                 std::vector<struct RenderJob>& wanted);
  void PaintLayer(QPainter& painter, int page, const QRectF& target);
  /// Hands a press to the layer; true when what lies under it took it. A
  /// press on the bare page ends the selection (with Shift it may grow).
  bool ClickLayer(const ToolPointer& pointer, Qt::MouseButton button, int clicks);
  /// Follows the hovering again at the pointer, after a tool had the mouse.
  void HoverWherePointerIs();
  void HoverLayer(const ToolPointer& pointer, bool toolSetCursor);
  void AutoScroll();
  /// 1, 2 or 3: the press is the first, second or third of quick clicks.
  int CountClick(const QMouseEvent& event);
  /// Hands an event to the follower and the tracker that hold the
  /// pointer; false when none does.
  bool DeliverPointer(VerdPointerKind kind, const ToolPointer& pointer, std::uint64_t timeMs);
  bool tracking() const { return tracker_ != nullptr || follower_ != nullptr; }
  /// Lets the tracker go before it is done, telling it.
  void DropTracker();

  PagePictures& pictures_;
  ToolSlot& tools_;
  PageLayout layout_;
  Fit fit_ = Fit::kNone;
  bool settled_ = false;
  PaintTally tally_;
  bool dragging_ = false;
  int wheelTurn_ = 0;  // Ctrl-wheel turns not yet zoomed by
  std::vector<OverlayDrawer> overlays_;
  std::function<void()> onViewChange_;
  std::function<bool(int, int, Qt::KeyboardModifiers)> onArrow_;
  std::function<void(QPoint)> onBareContextMenu_;
  VXDoc doc_ = nullptr;
  PDDoc model_ = nullptr;
  AnnotSelection* selection_ = nullptr;
  std::unique_ptr<PageLayer> layer_;
  DrawPort* paintPort_ = nullptr;  // during a paint pass
  bool painting_ = false;
  struct PassHit {
    double x, y;
    PDAnnot annot;
  };
  std::optional<PassHit> passHit_;  // the comment at a point, during a paint pass
  QRect exposed_;                   // what the paint pass under way repaints
  // The overlay: feedback drawn through the tables, replayed over the pages.
  std::vector<std::function<void(QPainter&)>> overlaySteps_;
  std::unique_ptr<DrawPort> overlayPort_;
  QRect overlayArea_;            // the view pixels the overlay's steps cover
  bool rightClickUsed_ = false;  // the context menu is then the handler's
  QTimer autoScroll_;
  std::optional<std::uint64_t> lastPressTime_;  // the event's time stamp, ms
  QPointF lastPressAt_;
  int pressCount_ = 0;
  VerdPointerTracker* tracker_ = nullptr;  // the plug-in's, while it follows the pointer
  PointerFollower follower_;               // the host's own, the same
  bool delivering_ = false;                // an event is with the tracker now
};

}  // namespace verdant
