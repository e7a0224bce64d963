// Review state models built from their definitions.
#include "core/review/state_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::CAgg;
using vidadi::CHostText;
using vidadi::StateModel;
using vidadi::TextString;

/// Icons by file name, for the states that name one the catalogue knows.
vidadi::IconRec* const kCheckIcon = reinterpret_cast<vidadi::IconRec*>(0x1000);
// Every name but check.png gives null, so a state that names another file ends up without an icon.
// The tests only compare the pointer that comes back, so it need not point at a real icon.
vidadi::Icon FindIcon(const char* fileName) {
  return std::strcmp(fileName, "check.png") == 0 ? kCheckIcon : nullptr;
}

class StateModels : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    // The loader is set through a free function and not through a model, so it would outlast the
    // test. TearDown sets it back to null.
    vidadi::SetStateIconLoader(&FindIcon);
  }
  void TearDown() override { vidadi::SetStateIconLoader(nullptr); }
  static SXAtom Atom(const char* name) { return vidadi::gHost.core->InternAtom(name); }
  static void AddState(CAgg& states, const char* state, const char* uiName, const char* icon) {
    // Asking for the entry creates it, and the reference then fills it as a nested dictionary with
    // text keys.
    CAgg& entry = states.EntryByAtom(Atom(state));
    entry.EntryByName("Name") = CAgg(vidadi::CTextStringPtr(uiName).get());
    // A null icon leaves the key out, while "" stores an empty name. The two are separate cases
    // for the model.
    if (icon != nullptr) entry.EntryByName("Icon") = CAgg(vidadi::CTextStringPtr(icon).get());
  }
  static bool Reads(const CHostText& text, const char* expected) {
    return text.Compare(CHostText(expected, vidadi::HostTextForm::kPDFText)) == 0;
  }
};

TEST_F(StateModels, StatesAreListedInAtomOrderWithTheIconsFound) {
  CAgg states;
  AddState(states, "Rejected", "Rejected", "check.png");
  AddState(states, "Accepted", "Accepted", "check.png");
  AddState(states, "Cancelled", "Cancelled", "");
  AddState(states, "Completed", "Completed", nullptr);
  AddState(states, "None", "None", "missing.png");
  StateModel model(Atom("Review"), CHostText("Review", vidadi::HostTextForm::kPDFText), states,
                   Atom("None"), {.history = true});

  // The order of atoms depends on their values and not on their spelling, so the expected list is
  // sorted here and not written out in order.
  std::vector<SXAtom> atoms{Atom("Rejected"), Atom("Accepted"), Atom("Cancelled"),
                            Atom("Completed"), Atom("None")};
  std::sort(atoms.begin(), atoms.end());
  EXPECT_EQ(model.stateList(), atoms);
  // Two of the five states name check.png. The empty name, the absent key and missing.png add
  // nothing to the map, not even a null icon.
  ASSERT_EQ(model.icons().size(), 2u);
  EXPECT_EQ(model.icons().at(Atom("Accepted")), kCheckIcon);
  EXPECT_EQ(model.icons().at(Atom("Rejected")), kCheckIcon);
  EXPECT_EQ(model.defaultState(), Atom("None"));
  EXPECT_TRUE(model.history());
  EXPECT_TRUE(Reads(model.GetCAggStringAt(Atom("Accepted")), "Accepted"));
}

TEST_F(StateModels, AModelWithoutADictionaryHasNoStates) {
  StateModel model(Atom("Empty"), CHostText(), CAgg(), kNullAtom, {.hidden = true});
  EXPECT_TRUE(model.stateList().empty());
  EXPECT_TRUE(model.icons().empty());
  EXPECT_TRUE(model.hidden());
}

TEST_F(StateModels, AskingForAnUnknownStateAddsAnEmptyEntry) {
  CAgg states;
  AddState(states, "Accepted", "Accepted", nullptr);
  StateModel model(Atom("Review"), CHostText(), states, kNullAtom, {.history = true});
  // The lookup itself inserts the entry, so reading an unknown state changes the model. The next
  // check relies on this call having run first.
  EXPECT_TRUE(model.GetCAggStringAt(Atom("Unheard")).IsEmpty());
  EXPECT_TRUE(model.states().HasEntryByAtom(Atom("Unheard")));
}

}  // namespace
