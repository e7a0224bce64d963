#include "multi_click_creator.h"

#include <cmath>

#include "drag_steps.h"
#include "host_error.h"
#include "host_tables.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

bool ShiftHeld() { return (gHost.verdView->ModifierKeys() & kVerdModifierShift) != 0; }

}  // namespace

CVXAnnotTool::MultiClickAnnotCreator::MultiClickAnnotCreator(CompleteProc complete,
                                                             FinishedProc finished,
                                                             std::size_t minimumVertices,
                                                             bool closeAtFirstVertex)
    : complete_(std::move(complete)),
      finished_(std::move(finished)),
      minimumVertices_(minimumVertices),
      closeAtFirst_(closeAtFirstVertex) {}

void CVXAnnotTool::MultiClickAnnotCreator::Run(VXPageView pageView, double x, double y) {
  struct Reset {
    MultiClickAnnotCreator& creator;
    ~Reset() {
      creator.info_.reset();
      creator.state_ = State::kIdle;
    }
  } reset{*this};
  doubleInterval_ = std::chrono::milliseconds(gHost.verdViewUI->DoubleClickInterval());
  lastPress_.reset();
  const DoublePoint pressed{x, y};
  const CreationPage page(pageView, pressed);
  info_.emplace(CreationInfo{page, {}, {}});
  AddVertex(page.Clamp(pressed));
  gHost.verdView->SetCursor(gHost.verdView->GetCursor(kVerdCursorCrosshair));
  state_ = State::kCollecting;
  CreationMouse mouse(pageView);
  DoublePoint previous = pressed;
  while (state_ != State::kIdle) {
    if (CreationMouse::Cancelled()) {
      Finish();
      break;
    }
    CreationEvent event = Classify(mouse.Poll());
    if (event == CreationEvent::kNone && !(mouse.where() == previous))
      event = CreationEvent::kMoved;
    previous = mouse.where();
    DoublePoint pointer = info_->page.Clamp(mouse.where());
    if (ShiftHeld() && !(pointer == info_->device.back()))
      pointer = info_->page.Clamp(EighthStep(info_->device.back(), pointer));
    if (event != CreationEvent::kNone) Step(event, pointer);
  }
}

CreationEvent CVXAnnotTool::MultiClickAnnotCreator::Classify(CreationEvent polled) {
  if (polled != CreationEvent::kPress) return CreationEvent::kNone;  // releases do nothing
  const auto now = std::chrono::steady_clock::now();
  if (lastPress_ && now - *lastPress_ <= doubleInterval_) {
    lastPress_.reset();  // a third quick press is a single one again
    return CreationEvent::kDoublePress;
  }
  lastPress_ = now;
  return CreationEvent::kPress;
}

void CVXAnnotTool::MultiClickAnnotCreator::Step(CreationEvent event, const DoublePoint& pointer) {
  switch (event) {
    case CreationEvent::kPress: {
      const DoublePoint first = info_->device.front();
      if (closeAtFirst_ && std::abs(pointer.x - first.x) < kCloseDistance &&
          std::abs(pointer.y - first.y) < kCloseDistance) {
        AddVertex(first);
        Complete();
      } else {
        AddVertex(pointer);
      }
      return;
    }
    case CreationEvent::kDoublePress:
      if (info_->device.size() >= minimumVertices_) Complete();
      return;
    case CreationEvent::kMoved:
      return;
    default:
      Finish();
  }
}

void CVXAnnotTool::MultiClickAnnotCreator::AddVertex(const DoublePoint& device) {
  info_->device.push_back(device);
  info_->onPage.push_back(info_->page.ToPage(device));
}

void CVXAnnotTool::MultiClickAnnotCreator::Complete() {
  complete_(info_->page, info_->onPage);
  Finish();
}

void CVXAnnotTool::MultiClickAnnotCreator::Finish() {
  state_ = State::kIdle;
  info_.reset();
  if (finished_) finished_();
}

}  // namespace vidadi
