/*
 * Turns device points into text positions and a pointer drag into a selection. TrackTextSelection
 * runs the whole path: Begin places the selection for the press, the annotation selection is
 * cleared, and a copy of the gesture goes to the view's pointer following, where Extend moves the
 * focus. The unit taken by the press stays in from_ and to_ for the whole gesture, and later
 * points are measured against it.
 */
#include "host/viewer/textselect/text_gesture.h"

#include <algorithm>

#include "host/records/annot_selection.h"
#include "host/records/viewer_front.h"
#include "host/viewer/pointer/mouse_state.h"

namespace verdant::textselect {

namespace {

QPointF PagePoint(PageViewPort& view, int page, QPointF device) {
  const auto p = view.DeviceToPagePoint(page, device.x(), device.y());
  return {p[0], p[1]};
}

}  // namespace

std::optional<TextPosition> PositionAt(PageViewPort& view, DocumentText& text, QPointF device) {
  const int page = view.PageAtDevice(device.x(), device.y());
  if (page < 0 || page >= text.pageCount()) return std::nullopt;
  const int index = text.Page(page).PositionAt(PagePoint(view, page, device));
  if (index < 0) return std::nullopt;
  return TextPosition{page, index};
}

bool PointOnText(PageViewPort& view, DocumentText& text, QPointF device) {
  const int page = view.PageAtDevice(device.x(), device.y());
  if (page < 0 || page >= text.pageCount()) return false;
  return text.Page(page).OnText(PagePoint(view, page, device), kTextSlop);
}

std::pair<int, int> TextGesture::UnitAround(TextPosition at) {
  const PageText& page = text_->Page(at.page);
  // A position may stand after the last character, where there is no glyph: with 10 glyphs,
  // position 10 becomes 9. An empty page gives 0.
  const int index = std::clamp(at.index, 0, std::max(page.size() - 1, 0));
  return clicks_ >= 3 ? page.LineAround(index) : page.WordAround(index);
}

bool TextGesture::Begin(PageViewPort& view, DocumentText& text, QPointF device, int clicks,
                        bool extend) {
  text_ = &text;
  clicks_ = std::clamp(clicks, 1, 3);
  const std::optional<TextPosition> at = PositionAt(view, text, device);
  if (!at || !PointOnText(view, text, device)) return false;
  if (extend && text.placed() && clicks_ == 1) {
    // The anchor is the end away from the focus. For a selection dragged from 8 back to 3, the
    // focus 3 is the start, so 8 stays and the new point replaces 3.
    const TextPosition anchor = text.focus() == text.end() ? text.start() : text.end();
    text.Place(anchor, *at);
    from_ = to_ = anchor;
    return true;
  }
  if (clicks_ == 1) {
    from_ = to_ = *at;
  } else {
    const PageText& page = text.Page(at->page);
    // The glyph near the point decides the unit, since the nearest position may be the gap after
    // that glyph and so lead to the next word.
    const TextPosition under{at->page, page.GlyphNear(PagePoint(view, at->page, device))};
    const auto [from, to] = UnitAround(under);
    from_ = {at->page, from};
    to_ = {at->page, to};
  }
  text.Place(from_, to_);
  return true;
}

void TextGesture::Extend(PageViewPort& view, QPointF device) {
  if (text_ == nullptr) return;
  const std::optional<TextPosition> at = PositionAt(view, *text_, device);
  if (!at) return;
  if (clicks_ == 1) {
    text_->Place(from_, *at);
    return;
  }
  const auto [from, to] = UnitAround(*at);
  // The pressed unit stays selected whichever way the drag goes. With [5, 9) pressed, reaching a
  // word [0, 4) places 9 to 0, and reaching [10, 14) places 5 to 14.
  if (TextPosition{at->page, from} < from_)
    text_->Place(to_, {at->page, from});
  else
    text_->Place(from_, std::max(to_, TextPosition{at->page, to}));
}

bool TrackTextSelection(VXPageView pageView, double x, double y, int clicks, bool extend) {
  PageViewPort& view = PageViewPort::FromHandle(pageView, "tracking a text selection");
  DocumentText& text = TextOf(view.viewerDoc(), view.modelDoc());
  TextGesture gesture;
  if (!gesture.Begin(view, text, QPointF(x, y), clicks, extend)) return false;
  if (ViewerFront* front = CurrentViewerFront())
    if (AnnotSelection* selection = front->SelectionOf(view.viewerDoc())) selection->Clear();
  view.Invalidate(nullptr);
  // While the button is down, the view follows the pointer with the
  // selection until the release; asked at another time, the selection
  // stays where it was placed.
  if (!MouseState::down() || MouseState::view() != pageView) return true;
  // The gesture is captured by value, as the local one ends with this function; mutable lets
  // Extend run on that copy.
  view.FollowPointer([pageView, gesture](VerdPointerKind kind, double atX, double atY) mutable {
    PageViewPort& shown = PageViewPort::FromHandle(pageView, "following a text selection");
    if (kind == VerdPointerKind::kMove || kind == VerdPointerKind::kRelease)
      gesture.Extend(shown, QPointF(atX, atY));
    shown.Invalidate(nullptr);
    // A release extends once more and then answers false; kinds other than move and release answer
    // false without moving the focus.
    return kind == VerdPointerKind::kMove;
  });
  return true;
}

}  // namespace verdant::textselect
