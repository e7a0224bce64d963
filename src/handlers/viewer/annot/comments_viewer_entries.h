#pragma once
// The "COMMENTS" selectors that forward another plug-in's mouse and key
// events to our annotation handlers and tools (see comments_table.h, "viewer
// dispatch"). Each runs in its own host exception frame: a failure is shown
// and answers the entry's empty result.

#include <cstdint>

#include "comments_table.h"

namespace vidadi {

bool CommentsDoClick(SXAtom key, PDAnnot annot, VXPageView pageView, double x, double y,
                     std::int16_t modifiers, std::int16_t clickCount);
bool CommentsDoRightClick(SXAtom key, PDAnnot annot, VXPageView pageView, double x, double y,
                          std::int16_t modifiers, std::int16_t clickCount);
bool CommentsAdjustCursor(SXAtom key, PDAnnot annot, VXPageView pageView, double x, double y);
std::int32_t CommentsGetActiveToolCode();
bool CommentsDispatchDriver(SXAtom key, PDAnnot annot, std::uintptr_t word, std::uint16_t code,
                            std::int16_t flags);

}  // namespace vidadi
