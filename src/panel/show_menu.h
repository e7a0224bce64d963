#pragma once
// The Show menu: which comments a document shows (all, none, or only some
// types, reviewers, review states and check marks) and what its pop-ups do
// (open or close them all, the lines that join them to their comments,
// whether they stand at the page's edge, whether they stay in the window).
// The Comments menu and the comments panel's Show button each hand a
// submenu to RegisterShowMenu; it is built the first time it opens and
// brought up to date at every later opening. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "ui/menus/state_model_items.h"
#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

struct ShowMenuState;

struct ShowMenuOptions {
  bool commentsListItem = false;  // an item that shows or hides the comments list
  bool scaleToFitItems = false;   // the items that keep pop-ups and comments inside the window
};

/// One filter value an item turns on or off: a key of the document's
/// filter and an atom of it, a reviewer's name, or a state of a model; a
/// show-all item empties its key.
struct FilterChoice {
  SXAtom key;
  SXAtom atom = kNullAtom;
  std::string author;
  SXAtom model = kNullAtom;  // with `atom` the state, for the key "state"
  bool showAll = false;
  ShowMenuState* owner = nullptr;
};

/// One place that offers a Show menu. It outlives its menu.
struct ShowMenuState {
  VXDoc doc = nullptr;  // null: the front document at each use
  ShowMenuOptions options;
  VerdMenu reviewers = nullptr;  // the submenus filled at each opening (weak)
  VerdMenu statuses = nullptr;
  std::deque<FilterChoice> choices;          // made with the menu
  std::deque<FilterChoice> reviewerChoices;  // made at each opening
  StateItemBlocks statusRecords;
};

/// The menu fills itself as it first opens.
void RegisterShowMenu(ShowMenuState& state, VerdMenu submenu, ShowMenuOptions options);

/// The document filter operations behind the items; without a document
/// they do nothing and answer false.
void ToggleFilterValue(const FilterChoice& choice);
bool IsFilterValueSet(const FilterChoice& choice);

/// The comments panel's toolbar drops this Show menu.
void AttachPanelShowMenu(VerdMenu menu);
/// Init step: the Comments menu's Show submenu, after its comments-list item.
bool AddCommentsMenuShowItem();

/// Opens or closes the pop-up of every comment of the front document.
void SetAllPopupsOpen(bool open);
/// Turns the pop-ups' place at the page's edge on or off (the Commenting
/// preference), and moves the front document's pop-ups to their new
/// places: by the edge, or beside their comments.
void SetPopupsAlignedToEdge(bool aligned);

}  // namespace vidadi
