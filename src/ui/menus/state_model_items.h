#pragma once
// Menu items for the review states of the state models the collaboration
// manager knows: one item per state (or per model), each carrying a
// host-memory record that says which state of which model it stands for.
// The status submenus of the comments' context menu and of the Show menu
// are built with it.

#include <cstdint>
#include <vector>

#include "core/review/comment_access.h"
#include "ui/menus/menu_builders.h"
#include "verd_menus.h"

namespace vidadi {

/// The client data of a state item. `state` is kWholeModel for an item
/// that stands for its whole model.
struct StateItemRecord {
  SXAtom state;
  SXAtom model;
  void* owner;
};
inline constexpr SXAtom kWholeModel = static_cast<SXAtom>(0xFFFF);

/// The records of one built menu, freed when replaced and when it goes.
class StateItemBlocks {
 public:
  StateItemBlocks() = default;
  ~StateItemBlocks() { Free(); }
  StateItemBlocks(const StateItemBlocks&) = delete;
  StateItemBlocks& operator=(const StateItemBlocks&) = delete;

  StateItemRecord* Add(SXAtom state, SXAtom model, void* owner);
  void Free();
  std::size_t size() const { return blocks_.size(); }

 private:
  std::vector<StateItemRecord*> blocks_;
};

/// Bits of BuildStateModelItems' flags.
enum StateItemFlags : std::uint32_t {
  kStateItemsWithHidden = 0x1,  // hidden models too (when there is no test)
  kStateItemsPerModel = 0x2,    // one item per model instead of per state
  kStateItemsFlat = 0x8,        // every item in the menu itself
};

/// Adds the items at the end of `menu`: into the menu itself for a model of
/// one state, with kStateItemsFlat, or when only one model is included,
/// else into a submenu per model. `test` (may be null) decides which models
/// and states are included. With no model registered nothing changes;
/// otherwise the old records are freed first. Host errors pass on.
void BuildStateModelItems(VerdMenu menu, StateItemBlocks& records, const MenuItemProcs& procs,
                          void* owner, std::uint32_t flags, PrivacyEditProc test);

}  // namespace vidadi
