/*
 * Ties four annotation subtype names to the factories that make their implementations. Each
 * subtype has one slot, shared by its register and unregister steps, and the two must name the
 * same slot because nothing else links them.
 */
#include "types/markup/markup_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "types/markup/markup_line_impl.h"
#include "types/markup/pd_highlight.h"
#include "types/markup/pd_squiggly.h"

namespace vidadi {

namespace {

// The slots start with no factory and last as long as the program, so that an unregister step can
// get back to what its register step made.
ImplFactorySlot gHighlightSlot{pdf_names::gHighlight, nullptr};
ImplFactorySlot gStrikeOutSlot{pdf_names::gStrikeOut, nullptr};
ImplFactorySlot gUnderlineSlot{pdf_names::gUnderline, nullptr};
ImplFactorySlot gSquigglySlot{pdf_names::gSquiggly, nullptr};

}  // namespace

bool RegisterHighlightImpl() { return RegisterImplSlot<CPDHighlightImplFactory>(gHighlightSlot); }
bool RegisterStrikeOutImpl() { return RegisterImplSlot<CPDStrikeOutImplFactory>(gStrikeOutSlot); }
bool RegisterUnderlineImpl() { return RegisterImplSlot<CPDUnderlineImplFactory>(gUnderlineSlot); }
bool RegisterSquigglyImpl() { return RegisterImplSlot<CPDSquigglyImplFactory>(gSquigglySlot); }
bool UnregisterSquigglyImpl() { return UnregisterImplSlot(gSquigglySlot); }
bool UnregisterUnderlineImpl() { return UnregisterImplSlot(gUnderlineSlot); }
bool UnregisterStrikeOutImpl() { return UnregisterImplSlot(gStrikeOutSlot); }
bool UnregisterHighlightImpl() { return UnregisterImplSlot(gHighlightSlot); }

}  // namespace vidadi
