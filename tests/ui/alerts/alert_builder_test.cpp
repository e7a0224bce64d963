// Alerts through the live host: what the presenter is shown, the answers
// the ready-made note and question give, and don't-show-again keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/runtime/alerts/alert_ops.h"
#include "tests/support/live_host.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {
namespace {

using verdant::AlertRequest;

// Stands in for the user. The presenter keeps a copy of each request, then sets the check box to
// `tick` and presses button `answer`. The copy is taken first, so `shown` holds what the host sent
// and not the reply. The presenter captures the fixture, so TearDown must remove it before the
// fixture is gone.
class AlertBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    verdant::SetAlertPresenter([this](AlertRequest& request) {
      shown.push_back(request);
      request.checked = tick;
      return answer;
    });
  }
  void TearDown() override { verdant::SetAlertPresenter(nullptr); }

  /// A key no earlier run has stored.
  std::string FreshKey(const char* name) const {
    return std::string("Test:") + name + ":" +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           std::to_string(reinterpret_cast<std::uintptr_t>(this));
  }
  SXText Message(const char* text) const { return gHost.sxExtra->TextFromString(text); }

  std::vector<AlertRequest> shown;
  // The number of the pressed button, counted from 1: 1 is "Yes" or "OK", 2 is "No".
  std::int32_t answer = 1;
  bool tick = false;
};

// The tick together with "Yes" stores 1 under the key. The second call finds it and returns true
// without reaching the presenter, so the count of requests stays at 1.
TEST_F(AlertBuilderTest, AQuestionTickedAndConfirmedIsNotAskedAgain) {
  const std::string key = FreshKey("confirm");
  tick = true;
  EXPECT_TRUE(AlertConfirm(nullptr, Message("Go on?"), key.c_str(), kVerdAlertQuestion,
                           AlertOption::kNone, AlertText::kTaken));
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].message, "Go on?");
  ASSERT_EQ(shown[0].buttons.size(), 2U);
  EXPECT_EQ(shown[0].buttons[0], (std::pair<std::int32_t, std::string>{1, "Yes"}));
  EXPECT_EQ(shown[0].buttons[1], (std::pair<std::int32_t, std::string>{2, "No"}));
  EXPECT_TRUE(shown[0].checkBoxShown);
  EXPECT_FALSE(shown[0].checkBoxText.empty());
  EXPECT_EQ(ReadDontShowAgain(key.c_str()), 1);

  EXPECT_TRUE(AlertConfirm(nullptr, Message("Again?"), key.c_str(), kVerdAlertQuestion,
                           AlertOption::kNone, AlertText::kTaken));
  EXPECT_EQ(shown.size(), 1U) << "a remembered answer asks nothing";
}

TEST_F(AlertBuilderTest, OnlyAStoredOneSuppressesAndANullKeyShowsNoCheckBox) {
  const std::string key = FreshKey("two");
  // A stored value other than 1 must not silence the question. The alert below is still shown, and
  // its "No" comes back as false.
  StoreDontShowAgain(key.c_str(), 2);
  answer = 2;
  EXPECT_FALSE(AlertConfirm(nullptr, Message("Delete?"), key.c_str(), kVerdAlertCaution,
                            AlertOption::kNone, AlertText::kTaken));
  AlertNote(nullptr, Message("Done."), nullptr, kVerdAlertNote, AlertOption::kNone,
            AlertText::kTaken);
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_FALSE(shown[1].checkBoxShown);
  ASSERT_EQ(shown[1].buttons.size(), 1U);
  EXPECT_EQ(shown[1].buttons[0].second, "OK");

  // A declined question is not remembered even when ticked.
  tick = true;
  EXPECT_FALSE(AlertConfirm(nullptr, Message("Delete?"), key.c_str(), kVerdAlertCaution,
                            AlertOption::kNone, AlertText::kTaken));
  // Had the tick been stored in spite of the "No", this would read 1, and the next call would take
  // the deletion as confirmed without asking.
  EXPECT_EQ(ReadDontShowAgain(key.c_str()), 2);
  EXPECT_EQ(ReadDontShowAgain(nullptr), 0);
}

// Whatever becomes of the odd numbers 0, 7 and 5, the four calls must end as two visible buttons,
// "OK" and then "Yes", with the third place not shown.
TEST_F(AlertBuilderTest, TheBuilderPlacesButtonsAndTextsAsAsked) {
  AlertBuilder builder;
  // Id 0 means no title. The record keeps a null, and the host fills in its own name when it shows
  // the alert.
  builder.SetTitleId(static_cast<StringId>(0));
  EXPECT_EQ(builder.record().title, nullptr);
  builder.AddButton(0);
  builder.AddButton(7);
  builder.AddButtonWithTextId(5, IDS_OK);
  builder.AddButtonWithTextId(2, IDS_YES);
  builder.SetMessage(Message("Choose"), true);
  // The box starts ticked and the presenter clears it, so a false after Show can only have come
  // back from the host.
  builder.SetCheckBoxTextId(IDS_OK, true);
  EXPECT_EQ(builder.record().buttons[2].shown, 0);
  answer = 2;
  tick = false;
  EXPECT_EQ(builder.Show(nullptr), 2);
  EXPECT_FALSE(builder.IsCheckBoxChecked()) << "the host writes the box back";
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].title, "verdant");
  ASSERT_EQ(shown[0].buttons.size(), 2U);
  EXPECT_EQ(shown[0].buttons[0].second, "OK");
  EXPECT_EQ(shown[0].buttons[1].second, "Yes");
  EXPECT_EQ(shown[0].checkBoxText, "OK");
  builder.Release();
  EXPECT_EQ(builder.record().message, nullptr);
}

// Both failures must read as a refusal: a caller that asks before a risky step may not take an
// alert that never appeared for a "Yes".
TEST_F(AlertBuilderTest, AnAlertTheHostCannotShowAnswersNotConfirmed) {
  // No message: the host refuses the record.
  EXPECT_FALSE(AlertConfirmId(nullptr, static_cast<StringId>(0), nullptr, kVerdAlertQuestion,
                              AlertOption::kNone));
  verdant::SetAlertPresenter(nullptr);
  EXPECT_FALSE(AlertConfirm(nullptr, Message("Anyone?"), nullptr, kVerdAlertQuestion,
                            AlertOption::kNone, AlertText::kTaken));
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace vidadi
