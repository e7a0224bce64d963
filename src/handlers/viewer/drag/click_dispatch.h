#pragma once
// A press on one of our annotations: whether it is ours to handle, the
// selection it changes, and the drag it starts while the button stays down.

#include <cstdint>
#include <functional>

#include "verd_annot_handler_record.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotAnnotHandler;

/// The first stage of every click: false `proceed` ends the click with
/// `handled` (another tool's click, a refused one, or the move of a
/// multiple selection).
void PrepareClick(CVXAnnotAnnotHandler& handler, PDAnnot annot, VXPageView pageView,
                  const VerdClickRecord& click, bool& handled, bool& proceed);

/// Without modifiers the annotation becomes the only one selected; with
/// them a single click toggles it and a double click adds it. The handles
/// of the selection are built anew.
void UpdateSelectionOnClick(std::int16_t modifiers, VXDoc doc, PDAnnot annot,
                            std::int16_t clickCount);

/// Hit-tests the press and begins the drag of the part hit; `then` runs
/// once it is over (at once when the press begins none).
void DragAnnot(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, const VerdClickRecord& click,
               VXPageView pageView, std::function<void()> then);

/// Moves every annotation of a multiple selection together when all of them
/// may be; answers true (also when they may not, and nothing happened).
bool MoveSelectedAnnots(VXPageView pageView, double x, double y);

}  // namespace vidadi
