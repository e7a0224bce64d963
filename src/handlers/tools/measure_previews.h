#pragma once
// The "COMMENTS" entries that draw a measuring plug-in's line, polyline or
// polygon in the comment tools' style while it measures. Each runs in its
// own host exception frame: a failure leaves the outputs untouched.

#include "comments_table.h"

namespace vidadi {

void CommentsCreateMeasureLine(VXPageView pageView, FixedPoint start, FixedPoint end,
                               const CommentsLineDrawRequest* request, ZilObj* outForm,
                               FixedRect* outBox);
void CommentsCreateMeasurePolyLine(VXPageView pageView, const FixedPoint* points,
                                   std::int32_t count, const CommentsLineDrawRequest* request,
                                   ZilObj* outForm, FixedRect* outBox);
void CommentsCreateMeasurePolygon(VXPageView pageView, const FixedPoint* points, std::int32_t count,
                                  const CommentsLineDrawRequest* request, ZilObj* outForm,
                                  FixedRect* outBox);

}  // namespace vidadi
