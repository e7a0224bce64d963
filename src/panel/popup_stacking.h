#pragma once
// Opening many pop-ups at once (Open All Pop-ups) puts each beside its
// comment, where comments close together would pile their pop-ups on top of
// one another. This places the pop-ups just opened so that none covers
// another on its page.

#include <vector>

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// Moves the pop-ups of `opened` (comments whose pop-ups were just opened)
/// down their page, top first, until each is clear of every open pop-up of
/// that page as `pageView` shows them (a pop-up keeps its size at every
/// zoom); where the page has no room below, the next column to the left is
/// tried from the same height, and one that finds no room keeps its place.
/// Pop-ups open before, placed by the user or a file, stay where they are.
void SpreadOpenedPopups(VXPageView pageView, const std::vector<CPDAnnot*>& opened,
                        const std::vector<CPDAnnot*>& all);

}  // namespace vidadi
