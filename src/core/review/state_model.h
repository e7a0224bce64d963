#pragma once
// StateModel: one review state model, the set of states (such as accepted
// or rejected) that reviewers mark comments with, with an icon per state.

#include <map>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/text/host_text.h"
#include "verd_types.h"

namespace vidadi {

/// Finds the icon of a file name, or null. The icon catalogue supplies it;
/// until one is set, states carry their icon names but no icons.
using StateIconLoader = Icon (*)(const char* fileName);
void SetStateIconLoader(StateIconLoader loader);

/// How a state model is offered: `hidden` keeps it out of the state
/// menus (its states are set by code), `history` keeps each change in the
/// comment's history. Callers name the fields: `{.history = true}`.
struct StateModelUse {
  bool hidden = false;
  bool history = false;
};

class StateModel {
 public:
  /// `states` maps each state's atom to a dictionary whose "Name" is its UI
  /// name and whose "Icon" names its icon file. A value that holds no
  /// dictionary gives a model without states.
  StateModel(SXAtom name, const CHostText& uiName, const CAgg& states, SXAtom defaultState,
             StateModelUse use);

  SXAtom name() const { return name_; }
  const CHostText& uiName() const { return uiName_; }
  /// kNullAtom when the model names no default.
  SXAtom defaultState() const { return defaultState_; }
  /// Every state atom, in ascending atom order.
  const std::vector<SXAtom>& stateList() const { return stateList_; }
  bool hidden() const { return hidden_; }
  /// Whether state changes of this model are kept in a comment's history.
  bool history() const { return history_; }
  /// The icon of each state whose icon could be found.
  const std::map<SXAtom, Icon>& icons() const { return icons_; }
  CAgg& states() { return states_; }

  /// The UI name of a state; a state the model lacks gets an empty entry
  /// and answers an empty text.
  CHostText GetCAggStringAt(SXAtom state);

 private:
  SXAtom name_;
  CHostText uiName_;
  SXAtom defaultState_;
  CAgg states_;
  std::vector<SXAtom> stateList_;
  bool hidden_;
  bool history_;
  std::map<SXAtom, Icon> icons_;
};

}  // namespace vidadi
