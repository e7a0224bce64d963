#pragma once
// The "PDFEditRead" and "PDFEditWrite" operations on page content
// elements, as the host serves them.

#include <cstddef>
#include <cstdint>

#include "host/document/content/page_elements.h"
#include "pdfedit_read_table.h"
#include "pdfedit_write_table.h"

namespace verdant::pdfedit {

PDEContent ContentFromStreams(ZilObj contents, ZilObj resources);
PDEElement ElementAt(PDEContent content, std::int32_t index);
void ElementBBox(PDEElement element, FixedRect* outBox);
void Release(PDEObject object);

PDEElement NewPath();
void AddPathSegment(PDEElement path, std::int32_t kind, Fixed x1, Fixed y1, Fixed x2, Fixed y2,
                    Fixed x3, Fixed y3);
void SetPathPaint(PDEElement path, std::uint32_t paint);
void SetGState(PDEElement element, const PDEGraphicState* state, std::size_t size);
PDEColorSpace ColorSpaceByName(SXAtom name);
void InsertElement(PDEContent content, std::int32_t after, PDEElement element);
void RemoveElement(PDEContent content, std::int32_t index);
void ContentToStreams(PDEContent content, std::uint32_t flags, ZilDoc target, ZilObj* outContents,
                      ZilObj* outResources);

/// A handle for an element the caller owns (one that no content lists),
/// answered by ElementBBox and let go with ReleaseOwnElement.
PDEElement AdoptElement(PageArea area);
void ReleaseOwnElement(PDEElement element, const char* operation);

/// Live page-content handles (for tests of clean-up).
std::size_t LivePageElementHandles();

}  // namespace verdant::pdfedit
