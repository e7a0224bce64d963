// CVXAlert through the live host: which buttons each kind shows, how the
// pressed one becomes an answer, and the message's "%s".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/runtime/alerts/alert_ops.h"
#include "tests/support/live_host.h"
#include "ui/alerts/vx_alert.h"

namespace vidadi {
namespace {

using verdant::AlertRequest;

// The presenter records each request and presses the button numbered `pressed`, from 1 upwards,
// with 0 for none. It captures the fixture, so TearDown removes it.
class VXAlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    verdant::SetAlertPresenter([this](AlertRequest& request) {
      shown.push_back(request);
      return pressed;
    });
  }
  void TearDown() override { verdant::SetAlertPresenter(nullptr); }

  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    // Looks at the latest request only, so an alert must have been shown before this is called.
    for (const auto& [number, label] : shown.back().buttons) labels.push_back(label);
    return labels;
  }

  std::vector<AlertRequest> shown;
  std::int32_t pressed = 1;
};

TEST_F(VXAlertTest, EachKindOfButtonsAnswersByWhatWasPressed) {
  struct Case {
    AlertButtons buttons;
    std::vector<std::string> labels;
    AlertAnswer answers[3];
  };
  const Case cases[] = {
      {AlertButtons::kOK, {"OK"}, {kAlertOK, kAlertNone, kAlertNone}},
      {AlertButtons::kOKCancel, {"OK", "Cancel"}, {kAlertOK, kAlertCancel, kAlertNone}},
      {AlertButtons::kYesNo, {"Yes", "No"}, {kAlertYes, kAlertNo, kAlertNone}},
      {AlertButtons::kYesNoCancel, {"Yes", "No", "Cancel"}, {kAlertYes, kAlertNo, kAlertCancel}},
  };
  // All three numbers are pressed for every kind, even where fewer buttons exist. Button 2 on a
  // lone "OK" gives kAlertNone, and button 3 is "Cancel" only for kYesNoCancel.
  for (const Case& c : cases)
    for (std::int32_t button = 1; button <= 3; ++button) {
      pressed = button;
      EXPECT_EQ(CVXAlert().AskWithString(kVerdAlertQuestion, c.buttons, IDS_OK),
                c.answers[button - 1])
          << static_cast<int>(c.buttons) << " pressed " << button;
      EXPECT_EQ(Labels(), c.labels);
    }
  // Closing is not the same as declining: a question with "Yes" and "No" gives kAlertNone here and
  // not kAlertNo.
  pressed = 0;  // closed without a button
  EXPECT_EQ(CVXAlert().AskWithString(kVerdAlertQuestion, AlertButtons::kYesNo, IDS_OK), kAlertNone);
}

// The string behind IDS_GENERIC_STRING is just "%s", as the last check shows, so the inserted name
// makes up the whole message.
TEST_F(VXAlertTest, TheTextTakesThePlaceOfPercentS) {
  const std::u16string name = u"Review.pdf";
  CVXAlert().AskWithString(kVerdAlertNote, AlertButtons::kOK, IDS_GENERIC_STRING, &name);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].message, "Review.pdf");
  CVXAlert().AskWithString(kVerdAlertNote, AlertButtons::kOK, IDS_GENERIC_STRING);
  EXPECT_EQ(shown[1].message, "%s");  // without a text the string stands as it is
}

}  // namespace
}  // namespace vidadi
