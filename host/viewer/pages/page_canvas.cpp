/*
 * Scrolls and zooms the pages and paints them from the picture store. The layout holds page places
 * in content coordinates, and subtracting ContentOffset turns them into viewport ones. A change of
 * pages, zoom or size updates the layout, then the scroll ranges, then the scroll position,
 * because a bar clamps its value to the range it has. A paint pass draws what pictures there are
 * and ends by asking for the missing ones; PictureReady then causes the next pass.
 */
#include "host/viewer/pages/page_canvas.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "host/render/page_pictures.h"
#include "host/render/render_job.h"
#include "host/viewer/pages/draw_port.h"
#include "host/viewer/pages/floating_effects.h"
#include "host/viewer/pages/page_layer.h"
#include "host/viewer/pages/page_view_timers.h"
#include "host/viewer/pages/zoom_steps.h"
#include "host/viewer/pointer/held_keys.h"
#include "host/viewer/pointer/host_cursors.h"
#include "host/viewer/tools/tool_slot.h"

namespace verdant {

namespace {

const QColor kBackground(0x5c, 0x60, 0x66);
const QColor kShadow(0, 0, 0, 0x50);
const QColor kPageEdge(0x30, 0x30, 0x30);
constexpr double kShadowOffset = 2;
constexpr int kScrollLine = 40;
// Past this many device pixels a picture is drawn smaller and stretched,
// so one page at a high zoom cannot take the whole cache.
constexpr double kMostPicturePixels = 24e6;
constexpr double kPointsPerInch = 72;
constexpr int kAutoScrollMs = 30;

/// What to draw for a page slot in device pixels.
RenderJob JobFor(const PageLayout& layout, int page, double ratio) {
  const PageSlot slot = layout.slot(page);
  double width = slot.width * ratio;
  double height = slot.height * ratio;
  const double area = width * height;
  double shrink = 1;
  // The square root spreads the cut over both sides: 6000 by 8000 is 48 million pixels, so each
  // side shrinks by 0.707, to about 4243 by 5657.
  if (area > kMostPicturePixels) shrink = std::sqrt(kMostPicturePixels / area);
  width *= shrink;
  height *= shrink;
  RenderJob job;
  job.page = page;
  job.pixelWidth = std::max(1, static_cast<int>(std::lround(width)));
  job.pixelHeight = std::max(1, static_cast<int>(std::lround(height)));
  // Taken from the shrunk width, so the resolution fits the picture really drawn: a page 612
  // points wide at 1224 pixels gives 144.
  job.dpi = kPointsPerInch * width / layout.box(page).shownWidth();
  return job;
}

}  // namespace

PageCanvas::PageCanvas(PagePictures& pictures, ToolSlot& tools, QWidget* parent)
    : QAbstractScrollArea(parent), pictures_(pictures), tools_(tools) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Always there, so that fitting the width cannot switch it on and off.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Qt no longer clears the viewport before painting, so each pass has to fill the exposed area
  // itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);  // plug-in tools set the cursor as it hovers
  verticalScrollBar()->setSingleStep(kScrollLine);
  horizontalScrollBar()->setSingleStep(kScrollLine);
  ToolChanged();
  autoScroll_.setInterval(kAutoScrollMs);
  QObject::connect(&autoScroll_, &QTimer::timeout, [this] { AutoScroll(); });
  FollowHeldKeys();  // the tools read the keys held, wherever they were let go
}

PageCanvas::~PageCanvas() {
  DropTracker();  // while the handle is still good for the tracker's tidying
  page_timers::Forget(handle());
  DropCursorTarget(this);
  // The effects hold a plain pointer to this canvas, and their owners are still given its handle
  // here.
  ForgetFloatingEffectsOf(*this);
}

void PageCanvas::SetDocument(VXDoc doc, PDDoc model, AnnotSelection* selection) {
  doc_ = doc;
  // While this is null, neither the page layer nor the floating effects are painted.
  model_ = model;
  selection_ = selection;
}

void PageCanvas::SetPages(std::vector<PageBox> boxes) {
  // Read before the layout changes, as it depends on the old slots. It is -1 when there were no
  // pages, and then the view is not moved.
  const int keep = currentPage();
  layout_.SetPages(std::move(boxes));
  UpdateScrollRanges();
  if (keep >= 0 && keep < layout_.pageCount()) GoToPage(keep);
  viewport()->update();
}

double PageCanvas::pixelRatio() const { return viewport()->devicePixelRatioF(); }

QPointF PageCanvas::ContentOffset() const {
  const double spareHeight = viewport()->height() - layout_.contentHeight();
  // Pages shorter than the view are centred: 600 of content in a view of 800 gives an offset of
  // -100, so the content starts 100 down.
  const double y = spareHeight > 0 ? -spareHeight / 2 : verticalScrollBar()->value();
  return {static_cast<double>(horizontalScrollBar()->value()), y};
}

void PageCanvas::UpdateScrollRanges() {
  layout_.SetViewWidth(viewport()->width());
  const auto range = [](QScrollBar* bar, double content, int view) {
    // Rounded up so the last fraction of a pixel can be reached: content of 1000.2 in a view of
    // 400 scrolls to 601.
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(content)) - view));
    bar->setPageStep(view);
  };
  range(horizontalScrollBar(), layout_.contentWidth(), viewport()->width());
  range(verticalScrollBar(), layout_.contentHeight(), viewport()->height());
}

void PageCanvas::SetZoom(double zoom) {
  SetZoomAt(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void PageCanvas::SetZoomAt(double zoom, QPointF anchor) {
  // A zoom set directly ends the fitting, so a later resize leaves it alone. Refit calls
  // ApplyScale itself and keeps the fit.
  fit_ = Fit::kNone;
  ApplyScale(ClampZoom(zoom) * PageLayout::kPixelsPerPointAtActualSize, anchor);
}

void PageCanvas::ZoomIn() { SetZoom(ZoomInFrom(zoom())); }
void PageCanvas::ZoomOut() { SetZoom(ZoomOutFrom(zoom())); }

void PageCanvas::ApplyScale(double scale, QPointF anchor) {
  // With no page to hold on to, the scale is just kept for the pages to come.
  if (layout_.pageCount() == 0) {
    layout_.SetScale(scale);
    ViewChanged();
    return;
  }
  // Hold the spot under the anchor by its place on its page: the gaps do
  // not grow with the zoom.
  const QPointF before = anchor + ContentOffset();
  const int page = layout_.PageAtHeight(before.y());
  const PageSlot old = layout_.slot(page);
  // The spot is kept as a fraction of its page. At height 1250 on a page that starts at 1000 and
  // is 500 high, that is 0.5.
  const double across = (before.x() - old.x) / old.width;
  const double down = (before.y() - old.y) / old.height;
  layout_.SetScale(scale);
  // The ranges have to grow first, or the new positions would be clamped to the old ones.
  UpdateScrollRanges();
  const PageSlot now = layout_.slot(page);
  horizontalScrollBar()->setValue(
      static_cast<int>(std::lround(now.x + across * now.width - anchor.x())));
  // If that page now starts at 1990 and is 1000 high, the spot is at 2490; with the anchor 300
  // down the view, the bar goes to 2190.
  verticalScrollBar()->setValue(
      static_cast<int>(std::lround(now.y + down * now.height - anchor.y())));
  // Needed even when neither bar moved, since Qt then reports no scroll. When a bar does move,
  // listeners hear of the change more than once.
  viewport()->update();
  ViewChanged();
}

void PageCanvas::SetFit(Fit fit) {
  fit_ = fit;
  Refit();
}

void PageCanvas::Refit() {
  if (fit_ == Fit::kNone || layout_.pageCount() == 0) return;
  const int page = std::max(0, currentPage());
  const double width = viewport()->width();
  const double scale = fit_ == Fit::kWidth
                           ? layout_.FitWidthScale(page, width)
                           : layout_.FitPageScale(page, width, viewport()->height());
  // Anchored at the top middle, so the content at the top edge stays there while the scale
  // changes.
  ApplyScale(scale, QPointF(width / 2, 0));
  // A fitted page is only wholly in view once its top is brought up.
  if (fit_ == Fit::kPage) GoToPage(page);
}

int PageCanvas::currentPage() const {
  if (layout_.pageCount() == 0) return -1;
  const QPointF offset = ContentOffset();
  const QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() > 0 && bar->value() >= bar->maximum()) {
    // At the end the last pages cannot reach the top: take the last whose top shows.
    const auto [first, last] = layout_.PagesBetween(offset.y(), offset.y() + viewport()->height());
    // Searched from the end, so the lowest page whose top is in view wins. If none is, as when one
    // tall page fills the view, the usual rule below applies.
    for (int page = last; page >= first; --page)
      if (layout_.slot(page).y >= offset.y()) return page;
  }
  // GoToPage leaves one gap above the page and rounds, and the half pixel makes up for the
  // rounding. With a gap of 10, a page at 1000.4 scrolls to 990, and the probe at 1000.5 still
  // lands on it.
  return layout_.PageAtHeight(offset.y() + PageLayout::kGap + 0.5);
}

void PageCanvas::GoToPage(int page) {
  if (layout_.pageCount() == 0) return;
  // A page number out of range goes to the nearest end.
  page = std::clamp(page, 0, layout_.pageCount() - 1);
  verticalScrollBar()->setValue(
      static_cast<int>(std::lround(layout_.slot(page).y - PageLayout::kGap)));
  viewport()->update();
  ViewChanged();
}

void PageCanvas::ViewChanged() {
  if (onViewChange_) onViewChange_();
}

void PageCanvas::PictureReady(int page) {
  const QPointF offset = ContentOffset();
  const auto [first, last] = layout_.PagesBetween(offset.y(), offset.y() + viewport()->height());
  if (page >= first - 1 && page <= last + 1) viewport()->update();
}

void PageCanvas::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Done before Refit, which returns at once when no fit is set and otherwise measures with the
  // new width.
  UpdateScrollRanges();
  Refit();
}

void PageCanvas::scrollContentsBy(int, int) {
  viewport()->update();
  ViewChanged();
}

void PageCanvas::paintEvent(QPaintEvent* event) {
  QElapsedTimer timer;
  timer.start();
  painting_ = true;
  // Emptied on both sides of the pass, so nothing kept for one pass is used in another or between
  // them.
  passHit_.reset();
  PaintPass(event->rect());
  painting_ = false;
  passHit_.reset();
  ++tally_.passes;
  // Adds up the separate parts, not the rectangle around them: two corners of 10 by 10 count as
  // 200 pixels.
  for (const QRect& part : event->region())
    tally_.pixels += static_cast<double>(part.width()) * part.height();
  tally_.nanoseconds += timer.nsecsElapsed();
}

void PageCanvas::PaintPass(const QRect& exposed) {
  QPainter painter(viewport());
  painter.fillRect(exposed, kBackground);
  const QPointF offset = ContentOffset();
  const auto [first, last] = layout_.PagesBetween(offset.y(), offset.y() + viewport()->height());
  std::vector<RenderJob> wanted;
  // Stays true unless PaintPage meets a page still waiting for its picture; a page that failed
  // does not count as waiting.
  settled_ = true;
  // PaintLayer reads this to limit its port, so it is set before the pages are painted.
  exposed_ = exposed;
  for (int page = first; page <= last; ++page) PaintPage(painter, page, offset, wanted);
  // Then the neighbours, so that paging on finds them ready.
  const double ratio = pixelRatio();
  // Queued after the visible pages, the next page before the previous one. Missing neighbours
  // leave settled_ alone.
  for (const int page : {last + 1, first - 1}) {
    if (page < 0 || page >= layout_.pageCount()) continue;
    const RenderJob job = JobFor(layout_, page, ratio);
    if (pictures_.Find(PagePictures::Kind::kPage, page, job.pixelWidth) == nullptr &&
        !pictures_.failed(page))
      wanted.push_back(job);
  }
  for (const OverlayDrawer& overlay : overlays_) overlay(painter, layout_, offset);
  for (const auto& step : overlaySteps_) {
    // Recorded steps change the painter freely, so each is bracketed to keep its pen or blend mode
    // from the next.
    painter.save();
    step(painter);
    painter.restore();
  }
  if (model_ != nullptr) {
    DrawPort port(painter, pixelRatio(), exposed_);
    // The port lives on the stack, so the pointer is good for this call only and is cleared before
    // the port goes.
    paintPort_ = &port;
    DrawFloatingEffects(*this, port);
    paintPort_ = nullptr;
  }
  pictures_.Want(PagePictures::Kind::kPage, std::move(wanted));
}

void PageCanvas::PaintPage(QPainter& painter, int page, QPointF offset,
                           std::vector<RenderJob>& wanted) {
  const PageSlot slot = layout_.slot(page);
  const QRectF target(slot.x - offset.x(), slot.y - offset.y(), slot.width, slot.height);
  painter.fillRect(target.translated(kShadowOffset, kShadowOffset), kShadow);
  const RenderJob job = JobFor(layout_, page, pixelRatio());
  // The lookup is by pixel width alone, so a change of zoom or screen density that alters the
  // width misses here and asks for a new picture.
  if (const QImage* exact = pictures_.Find(PagePictures::Kind::kPage, page, job.pixelWidth)) {
    painter.drawImage(target, *exact);
  } else {
    painter.fillRect(target, Qt::white);
    if (pictures_.failed(page)) {
      painter.setPen(kPageEdge);
      painter.drawText(target, Qt::AlignCenter, QStringLiteral("This page cannot be shown."));
    } else {
      settled_ = false;
      wanted.push_back(job);
      // Until the right picture comes, one of another size is stretched over the white, so zooming
      // does not blank the page.
      if (const QImage* any = pictures_.FindAny(PagePictures::Kind::kPage, page)) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *any);
      }
    }
  }
  // Over the picture but under the edge line, which is drawn last and stays whole.
  PaintLayer(painter, page, target);
  // A width of 0 is Qt's cosmetic pen, one pixel wide whatever the painter's transform.
  painter.setPen(QPen(kPageEdge, 0));
  painter.drawRect(target);
}

void PageCanvas::SetLayer(std::unique_ptr<PageLayer> layer) { layer_ = std::move(layer); }

void PageCanvas::PaintLayer(QPainter& painter, int page, const QRectF& target) {
  if (model_ == nullptr || layer_ == nullptr) return;
  painter.save();
  // Keeps the layer's drawing on its own page; the restore below lifts the clip before the edge is
  // drawn.
  painter.setClipRect(target);
  // Only what the repaint exposes: a drag's feedback repaints a little.
  DrawPort port(painter, pixelRatio(), exposed_.intersected(target.toAlignedRect()));
  paintPort_ = &port;
  layer_->Paint(port, page);
  paintPort_ = nullptr;
  painter.restore();
}

}  // namespace verdant
