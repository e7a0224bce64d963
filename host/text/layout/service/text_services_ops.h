/*
 * Declares the operations on a context, which OpenContext must supply first and CloseContext ends
 * together with its layouts. Text is either laid out straight into content, or stored by
 * CreateLayout and written by LayoutToContent. The calls that lay out or measure leave metrics in
 * the context for GetFontMetrics, except FitText. The last two functions take no context and ask
 * the installed fallback fonts directly.
 */
#pragma once
// The text layout operations of the "VerdTextServices" table (contracts in
// verd_text_services_table.h).

#include "verd_text_services_table.h"

namespace verdant::text_layout {

VerdTextContext OpenContext(ZilDoc doc, std::uint32_t flags, std::uint32_t version);
void CloseContext(VerdTextContext context);
VerdTextLayout CreateLayout(VerdTextContext context, SXCabinet spans,
                            const VerdTextAttributes* attributes);
SXText LayoutPlainText(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                       const FixedRect* box, std::uint32_t flags);
SXText LayoutRichText(VerdTextContext context, SXCabinet spans,
                      const VerdTextAttributes* attributes, const FixedRect* box,
                      std::uint32_t flags);
SXText LayoutTextAt(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                    const FixedPoint* origin, std::uint32_t flags);
SXText LayoutToContent(VerdTextContext context, VerdTextLayout layout, const FixedRect* box,
                       std::uint32_t flags, Fixed lineSpacing, bool* overflow);
void MeasureText(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                 Fixed* width, Fixed* height);
Fixed FitText(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
              Fixed width, Fixed height, std::uint32_t flags, Fixed minimumSize);
// Covers fonts from calls that wrote content; measuring and fitting add none.
VerdUsedFont* UsedFonts(VerdTextContext context, std::int32_t* count);
void GetFontMetrics(VerdTextContext context, VerdTextMetrics* metrics, std::uint32_t flags,
                    std::uint32_t reserved);
// Needed only to free a layout early, as closing the context frees the rest.
void ReleaseLayout(VerdTextContext context, VerdTextLayout layout);
void GetFamilyFontMetrics(PDDoc doc, const char* family, bool bold, bool italic, Fixed size,
                          VerdFontMetrics* metrics);
SXAtom FaceForCharacter(const char* family, std::uint32_t character);

}  // namespace verdant::text_layout
