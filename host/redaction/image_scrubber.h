#pragma once
// Overwrites the samples of an image that lie under redaction areas: image
// XObjects with their soft masks and stencil masks, and inline images. The
// image is drawn in the unit square of `ctm`. Old data are never kept: the
// result is a new, unfiltered stream that the writer compresses.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <string>

#include "host/redaction/area_geometry.h"
#include "host/redaction/page_areas.h"

namespace verdant::redaction {

/// A new image XObject, or nothing when no sample lies under an area.
/// Throws Refusal for data that cannot be decoded or are damaged.
std::optional<QPDFObjectHandle> ScrubImage(QPDF& pdf, QPDFObjectHandle image, const Matrix& ctm,
                                           const PageAreas& areas, QPDFObjectHandle resources);

/// The same for an inline image (its dictionary as the content gives it,
/// and its data): the new "BI ... EI" text, or nothing.
std::optional<std::string> ScrubInlineImage(QPDF& pdf, QPDFObjectHandle dict,
                                            const std::string& data, const Matrix& ctm,
                                            const PageAreas& areas, QPDFObjectHandle resources);

}  // namespace verdant::redaction
