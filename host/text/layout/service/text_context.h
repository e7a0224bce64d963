#pragma once
// The records behind text-services handles. A context belongs to one
// document; its layouts keep the styled text they were made from.

#include <cstdint>
#include <set>

#include "host/text/layout/shaping/styled_text.h"
#include "host/text/layout/subsetting/document_fonts.h"
#include "verd_text_services_table.h"

struct VerdTextContextRec {
  std::uintptr_t serial = 0;  // of the low-level document
  VerdTextMetrics last{};
  std::set<verdant::text_layout::EmbeddedFont*> used;
  std::set<VerdTextLayoutRec*> layouts;
};

struct VerdTextLayoutRec {
  verdant::text_layout::StyledText text;
};

namespace verdant::text_layout {

/// A new context for a live document (the caller's).
VerdTextContext NewContext(ZilDoc doc);
/// Ends a context and any layouts left with it.
void EndContext(VerdTextContext context);
/// The record of a live context; raises kErrBadParameter naming `operation`.
VerdTextContextRec& ContextOf(VerdTextContext context, const char* operation);
/// The fonts of the context's document; raises when it was closed.
DocumentFonts& FontsOf(const VerdTextContextRec& context, const char* operation);
/// The record of a layout of the context; raises kErrBadParameter.
VerdTextLayoutRec& LayoutOf(VerdTextContextRec& context, VerdTextLayout layout,
                            const char* operation);

}  // namespace verdant::text_layout
