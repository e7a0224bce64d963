#pragma once
// Selecting text with the pointer: a press places the insertion point (two
// clicks take the word, three the line) and a drag moves the focus, by
// characters, words or lines as the press began.

#include <QPointF>

#include <optional>

#include "host/records/page_view_port.h"
#include "host/viewer/textselect/document_text.h"

namespace verdant::textselect {

/// Presses farther than this from any line (points) find no text.
inline constexpr double kTextSlop = 4;

/// The text position nearest a device point of the view, on the page under
/// it; none between pages or on a page without text.
std::optional<TextPosition> PositionAt(PageViewPort& view, DocumentText& text, QPointF device);

/// Whether a device point lies on a line of the page's text.
bool PointOnText(PageViewPort& view, DocumentText& text, QPointF device);

class TextGesture {
 public:
  /// Begins at a device point; `extend` keeps the anchor of what was
  /// placed. False (nothing changes) when the point finds no text.
  bool Begin(PageViewPort& view, DocumentText& text, QPointF device, int clicks, bool extend);
  /// Follows the pointer; a point that finds no text keeps the focus.
  void Extend(PageViewPort& view, QPointF device);

 private:
  std::pair<int, int> UnitAround(TextPosition at);

  DocumentText* text_ = nullptr;
  int clicks_ = 1;
  TextPosition from_;  // what the press took, for words and lines
  TextPosition to_;
};

/// Begins a selection at a device point of a page view, which then follows
/// the pointer with it until the button comes up. Answers whether the point
/// found text.
bool TrackTextSelection(VXPageView pageView, double x, double y, int clicks, bool extend);

}  // namespace verdant::textselect
