// The view wrappers, the size step buttons and the floating window base on
// the host's view suites, in the real window's application.
#include <gtest/gtest.h>

#include <QDialog>

#include <vector>

#include "core/host/host_error.h"
#include "tests/support/viewer_driver.h"
#include "ui/views/incr_size_btns.h"
#include "ui/views/vx_container_views.h"
#include "ui/views/vx_control_views.h"
#include "ui/views/vx_dialog_view.h"

namespace {

using verdant::testing::ViewerDriver;
using namespace vidadi;

constexpr std::int32_t kOtherCode = VerdFourCC("othr");

class ProbeWindow : public CVXDialogView {
 public:
  bool valid = false;
  int closes = 0;
  std::vector<std::int32_t> hits;
  CVXStaticTextView text;

  void Prepare() override {
    if (window() != nullptr) return;
    SetWindow(GetWindowSuite()->NewWindow("Probe"));
    const VXView content = GetWindowSuite()->ContentView(window());
    CVXContainerView row(CVXContainerView::FindChildHandle(content));
    text.SetHandle(CVXStaticTextView::FindChildHandle(row.handle(), VerdFourCC("text")));
    text.SetText(u"Hello");
    CVXPlatformPushButtonView::FindChildHandle(row.handle(), kOtherCode, "Other");
    CVXPlatformPushButtonView::FindChildHandle(row.handle(), kOK, "OK");
    CVXPlatformPushButtonView::FindChildHandle(row.handle(), kCancel, "Cancel");
  }
  void OnClose() override { ++closes; }
  void OnItemHit(std::int32_t, VXView item) override {
    hits.push_back(GetBaseViewSuite()->GetCode(item));
  }
  bool Validate() override { return valid; }
};

class ViewsTest : public ::testing::Test {
 protected:
  ViewerDriver driver_;
};

TEST_F(ViewsTest, OKClosesWhenValidAndOtherButtonsReachTheSubclass) {
  ProbeWindow probe;
  bool stayed = false;
  driver_.AnswerDialog([&](QDialog* window) {
    ViewerDriver::ClickItem(window, "othr");
    ViewerDriver::ClickItem(window, "1");
    stayed = window->isVisible() && probe.closes == 0;
    probe.valid = true;
    ViewerDriver::ClickItem(window, "1");
  });
  EXPECT_EQ(probe.RunModal(), CVXDialogView::kOK);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(probe.closes, 1);
  EXPECT_EQ(probe.hits, std::vector<std::int32_t>{kOtherCode});
  EXPECT_NE(probe.FindItem(kOtherCode), nullptr);  // the window stays for the next show
}

TEST_F(ViewsTest, TheCloseBoxEndsARunAsCancel) {
  ProbeWindow probe;
  probe.valid = true;
  driver_.RejectDialog();
  EXPECT_EQ(probe.RunModal(), CVXDialogView::kCancel);
  EXPECT_EQ(probe.closes, 1);
  // Shown again, the same window with its callbacks once.
  driver_.AnswerDialog([](QDialog* window) { ViewerDriver::ClickItem(window, "1"); });
  EXPECT_EQ(probe.RunModal(), CVXDialogView::kOK);
  EXPECT_EQ(probe.closes, 2);
}

TEST_F(ViewsTest, AWrapperForgetsAViewTheHostDestroyed) {
  ProbeWindow probe;
  probe.Show();
  ASSERT_NE(probe.text.handle(), nullptr);
  CVXContainerView outer(
      CVXContainerView::FindChildHandle(GetWindowSuite()->ContentView(probe.window())));
  CVXStaticTextView inner(CVXStaticTextView::FindChildHandle(outer.handle()));
  outer.DestroyView();  // its children go with it
  EXPECT_EQ(outer.handle(), nullptr);
  EXPECT_EQ(inner.handle(), nullptr);
  inner.SetText(u"ignored");  // no host call with a dead handle
  EXPECT_FALSE(inner.IsVisible());
  probe.Cancel();
}

double gLastSize = 0;
int gChanges = 0;
bool Changed(void*, double size) {
  gLastSize = size;
  ++gChanges;
  return true;
}

TEST_F(ViewsTest, SizeButtonsStepThroughTheirList) {
  ProbeWindow probe;
  probe.Show();
  const VXView content = GetWindowSuite()->ContentView(probe.window());
  auto steps = CIncrSizeBtns::Create(content, nullptr, nullptr, {8, 10, 12}, 11);  // 11: not listed
  EXPECT_EQ(steps->GetSize(), 8);
  EXPECT_FALSE(steps->Step(true));  // no handler yet: nothing changes
  EXPECT_EQ(steps->GetSize(), 8);
  steps->SetChangeHandler(&Changed, nullptr);
  EXPECT_FALSE(steps->decreaseButton().IsEnabled());
  EXPECT_TRUE(steps->increaseButton().IsEnabled());

  EXPECT_TRUE(steps->Step(true));
  EXPECT_TRUE(steps->Step(true));
  EXPECT_EQ(gLastSize, 12);
  EXPECT_FALSE(steps->increaseButton().IsEnabled());
  EXPECT_TRUE(steps->decreaseButton().IsEnabled());
  steps->Step(true);  // at the last size: stays, the handler still hears it
  EXPECT_EQ(gLastSize, 12);
  EXPECT_EQ(gChanges, 3);
  EXPECT_FALSE(steps->SetSize(13));
  EXPECT_EQ(steps->GetSize(), 12);

  auto one = CIncrSizeBtns::Create(content, nullptr, nullptr, {9}, 9);
  EXPECT_FALSE(one->increaseButton().IsEnabled());
  EXPECT_FALSE(one->decreaseButton().IsEnabled());
  EXPECT_EQ(CatchHostError([&] { CIncrSizeBtns::Create(content, nullptr, nullptr, {}, 9); }),
            kErrBadParameter);
  EXPECT_EQ(CatchHostError([&] {
              CIncrSizeBtns::Create(content, nullptr, nullptr, {12, 8}, 9);
            }),
            kErrBadParameter);
  probe.Cancel();
}

}  // namespace
