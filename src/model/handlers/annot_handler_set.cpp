/*
 * Creates one handler for each row of a fixed table of annotation subtypes, owns them for the life
 * of the plug-in's registration and destroys them together.
 */
#include "model/handlers/annot_handler_set.h"

#include <array>
#include <memory>
#include <vector>

#include "model/handlers/pd_an_annot_handler.h"
#include "model/handlers/stamp_appearance_cache.h"

namespace vidadi {

namespace {

constexpr Fixed kMarkVersion = Fixed::FromRaw(0x8000);   // 0.5
constexpr Fixed kIconVersion = Fixed::FromRaw(0x30000);  // 3.0: shown with an icon and pop-up

// The size must match the rows: with fewer rows the array would be filled up with empty traits,
// and a handler made for each.
constexpr std::array<AnnotHandlerTraits, 17> kHandlerTraits{{
    {"Line", kMarkVersion, true, false},
    {"Square", kMarkVersion, true, false},
    {"Circle", kMarkVersion, true, false},
    {"Caret", kMarkVersion, false, false},
    {"Highlight", kMarkVersion, false, false},
    {"FileAttachment", kIconVersion, true, true},
    {"Ink", kMarkVersion, true, false},
    {"Polygon", kMarkVersion, true, false},
    {"PolyLine", kMarkVersion, true, false},
    {"Text", kIconVersion, true, true},
    {"Stamp", kMarkVersion, true, false},
    {"StrikeOut", kMarkVersion, false, false},
    {"Redact", kMarkVersion, false, false},
    {"Underline", kMarkVersion, false, false},
    {"FreeText", kMarkVersion, true, false},
    {"Sound", kIconVersion, true, true},
    {"Squiggly", kMarkVersion, false, false},
}};

// Held by pointer so that a handler keeps its address when the vector grows.
std::vector<std::unique_ptr<CPDAnAnnotHandler>>& Handlers() {
  static std::vector<std::unique_ptr<CPDAnAnnotHandler>> handlers;
  return handlers;
}

}  // namespace

bool RegisterAnnotHandlers() {
  // A repeated call must not create a second handler for a subtype.
  if (!Handlers().empty()) return true;
  for (const AnnotHandlerTraits& traits : kHandlerTraits)
    Handlers().push_back(std::make_unique<CPDAnAnnotHandler>(traits));
  return true;
}

bool UnregisterAnnotHandlers() {
  Handlers().clear();  // each withdraws its record first
  StampAppearanceCache::DestroyInstance();
  return true;
}

// Gives 17 while registered and 0 otherwise.
int AnnotHandlerCount() { return static_cast<int>(Handlers().size()); }

}  // namespace vidadi
