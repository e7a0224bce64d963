/*
 * Builds a state model from a dictionary of states, listing the state atoms and looking up their
 * icons once, in the constructor. The icon loader therefore has to be set before the models are
 * made; setting it later adds no icons to existing ones.
 */
#include "core/review/state_model.h"

#include "core/agg/agg_containers.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

namespace {

StateIconLoader gIconLoader = nullptr;

/// The icon a state names, or null.
Icon IconOfState(CAgg& state) {
  // The key is tested first, since asking for a missing entry would add an empty one to the state.
  if (gIconLoader == nullptr || !state.HasEntryByAtom(pdf_names::gIcon.Get())) return nullptr;
  const CTextStringPtr fileName(TextString::CloneAs(
      state.EntryByAtom(pdf_names::gIcon.Get()).AsTextString(), kTextHostScript));
  if (!fileName || TextString::IsEmpty(fileName.get())) return nullptr;
  return gIconLoader(TextString::GetBytes(fileName.get()));
}

}  // namespace

void SetStateIconLoader(StateIconLoader loader) { gIconLoader = loader; }

StateModel::StateModel(SXAtom name, const CHostText& uiName, const CAgg& states,
                       SXAtom defaultState, StateModelUse use)
    : name_(name),
      uiName_(uiName),
      defaultState_(defaultState),
      states_(states),
      hidden_(use.hidden),
      history_(use.history) {
  for (auto& [atom, state] : states_.AsAtomDict()) {
    stateList_.push_back(atom);
    // States without an icon get no entry, so a reader of icons() must expect missing keys.
    if (const Icon icon = IconOfState(state)) icons_[atom] = icon;
  }
}

CHostText StateModel::GetCAggStringAt(SXAtom state) {
  return CHostText(states_.EntryByAtom(state).EntryByAtom(pdf_names::gName.Get()).AsTextString());
}

}  // namespace vidadi
