/*
 * Gives callers a preview form for a measuring line, polyline or polygon. The three entry points
 * differ only in the lambda they give Preview, which checks the arguments, converts the request,
 * takes the page and zoom from the page view and calls the lambda. The form and its box come back
 * through the out parameters. An error raised on the way ends in Guarded and leaves those
 * parameters as they were.
 */
#include "handlers/tools/measure_previews.h"

#include <optional>

#include "core/agg/color_value.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "types/linebase/line_draw_request.h"
#include "types/linebase/line_preview.h"
#include "types/poly/polygon_tools.h"
#include "types/poly/polyline_tools.h"

namespace vidadi {

namespace {

ColorValue RgbOf(const CommentsPreviewColor& color) {
  ColorValue value;
  SetColorValue(value, kColorRGB, FixedFromDouble(color.red), FixedFromDouble(color.green),
                FixedFromDouble(color.blue), Fixed{});
  return value;
}

/// The caller's request in the plug-in's terms, with what it points to.
class Request {
 public:
  explicit Request(const CommentsLineDrawRequest& given) {
    // Checked before the other fields are read, since a smaller struct would end before some of
    // them. A larger one passes, and its extra fields are ignored.
    if (given.size < sizeof(CommentsLineDrawRequest))
      RaiseHostError(kErrBadParameter, "a line preview request of an older size");
    request_.intent = given.intent;
    request_.startEnding = given.startEnding;
    request_.endEnding = given.endEnding;
    request_.leaderLength = given.leaderLength;
    request_.leaderExtension = given.leaderExtension;
    request_.leaderOffset = given.leaderOffset;
    if (given.label != nullptr) label_ = TextString::FromHostText(given.label);
    // label_ keeps the text for the destructor, while request_ borrows it; it is null when the
    // caller gave no label.
    request_.label = label_;
    request_.doc = given.doc;
    request_.drawLine = given.drawLine;
    // The converted color lives in the optional member, so the pointer in request_ stays valid for
    // as long as this object does.
    if (given.lineColor != nullptr)
      request_.lineColor = &lineColor_.emplace(RgbOf(*given.lineColor));
    if (given.markerColor != nullptr)
      request_.markerColor = &markerColor_.emplace(RgbOf(*given.markerColor));
    request_.marker = given.marker;
    request_.fillMarker = given.fillMarker;
    request_.labelAnchor = given.labelAnchor;
  }
  ~Request() { TextString::Destroy(label_); }
  // A copy would destroy the label twice, and its color pointers would lead into the other object.
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  const LineDrawRequest& get() const { return request_; }

 private:
  LineDrawRequest request_;
  TextString* label_ = nullptr;
  std::optional<ColorValue> lineColor_;
  std::optional<ColorValue> markerColor_;
};

/// Runs a preview for the page view's current page at its zoom and hands
/// the results out only when it succeeded.
template <typename Make>
void Preview(VXPageView pageView, const CommentsLineDrawRequest* request, ZilObj* outForm,
             FixedRect* outBox, Make&& make) {
  // A preview callback, asked at every pointer move of a measure: the caller gets no form and draws
  // none, not a warning at each move.
  Guarded(0, [&] {
    // Checked inside Guarded, so a null argument ends as a quiet return instead of an error
    // crossing into the caller.
    if (request == nullptr || outForm == nullptr || outBox == nullptr)
      RaiseHostError(kErrBadParameter, "a line preview without its request or results");
    const Request converted(*request);
    const ScopedPDPage page(gHost.verdView->PageOfPageView(pageView));
    const Fixed zoom = FixedFromDouble(gHost.verdView->GetZoom(pageView));
    FixedRect box{};
    // Both converted and page end with this block, so make must not keep references to them past
    // its return.
    const ZilObj form = make(page.get(), zoom, converted.get(), box);
    *outForm = form;
    *outBox = box;
    return 0;
  });
}

}  // namespace

void CommentsCreateMeasureLine(VXPageView pageView, FixedPoint start, FixedPoint end,
                               const CommentsLineDrawRequest* request, ZilObj* outForm,
                               FixedRect* outBox) {
  // Preview calls the lambda before it returns, so capturing the parameters by reference holds.
  Preview(pageView, request, outForm, outBox,
          [&](PDPage page, Fixed zoom, const LineDrawRequest& converted, FixedRect& box) {
            return MakeLineDriverPreview(page, zoom, start, end, converted, box);
          });
}

void CommentsCreateMeasurePolyLine(VXPageView pageView, const FixedPoint* points,
                                   std::int32_t count, const CommentsLineDrawRequest* request,
                                   ZilObj* outForm, FixedRect* outBox) {
  Preview(pageView, request, outForm, outBox,
          [&](PDPage page, Fixed zoom, const LineDrawRequest& converted, FixedRect& box) {
            // The points and their count are handed on as given; only the request is converted.
            return MakePolyLineDriverPreview(page, zoom, points, count, converted, box);
          });
}

void CommentsCreateMeasurePolygon(VXPageView pageView, const FixedPoint* points, std::int32_t count,
                                  const CommentsLineDrawRequest* request, ZilObj* outForm,
                                  FixedRect* outBox) {
  Preview(pageView, request, outForm, outBox,
          [&](PDPage page, Fixed zoom, const LineDrawRequest& converted, FixedRect& box) {
            return MakePolygonDriverPreview(page, zoom, points, count, converted, box);
          });
}

}  // namespace vidadi
