#include "one_click_creator.h"

#include <algorithm>

#include "creation_mouse.h"
#include "host_tables.h"

namespace vidadi {

namespace {

DoubleRect OrderedRect(const DoublePoint& a, const DoublePoint& b) {
  DoubleRect rect;
  rect.left = std::min(a.x, b.x);
  rect.right = std::max(a.x, b.x);
  rect.bottom = std::min(a.y, b.y);
  rect.top = std::max(a.y, b.y);
  return rect;
}

}  // namespace

CVXAnnotTool::OneClickAnnotCreator::OneClickAnnotCreator(ClickProc click, DragProc drag)
    : click_(std::move(click)), drag_(std::move(drag)) {}

void CVXAnnotTool::OneClickAnnotCreator::Run(VXPageView pageView, double x, double y) {
  struct Reset {
    OneClickAnnotCreator& creator;
    ~Reset() {
      creator.info_.reset();
      creator.state_ = State::kIdle;
    }
  } reset{*this};
  const DoublePoint pressed{x, y};
  const CreationPage page(pageView, pressed);
  info_.emplace(CreationInfo{page, page.ToPage(pressed),
                             preview_ ? std::make_unique<CreationPreview>(page) : nullptr});
  state_ = State::kPressed;
  CreationMouse mouse(pageView);
  while (state_ != State::kIdle) {
    if (CreationMouse::Cancelled()) return;  // nothing is made
    const bool released = mouse.Poll() == CreationEvent::kRelease;
    Step(released, mouse.where());
  }
}

void CVXAnnotTool::OneClickAnnotCreator::ShowPreview(const DoublePoint& pointer) {
  const DoublePoint current = info_->page.ToPage(pointer);
  if (!preview_ || current == info_->start) return;
  if (info_->previewedAt && *info_->previewedAt == current) return;  // not moved
  info_->previewedAt = current;
  info_->preview->Update(
      [&](CContentStreamWriter& writer) { preview_(writer, OrderedRect(info_->start, current)); });
}

bool CVXAnnotTool::OneClickAnnotCreator::FarFromStart(const DoublePoint& pointer) const {
  return info_->page.IsOver(pointer) &&
         info_->start.DistanceTo(info_->page.ToPage(pointer)) >= kMinDistance;
}

void CVXAnnotTool::OneClickAnnotCreator::Step(bool released, const DoublePoint& pointer) {
  if (state_ == State::kPressed) {
    if (released) {
      state_ = State::kIdle;
      click_(info_->page, info_->start);
      return;
    }
    ShowPreview(pointer);
    if (FarFromStart(pointer)) state_ = State::kDragging;
    return;
  }
  if (state_ != State::kDragging) return;
  if (!released) return ShowPreview(pointer);
  state_ = State::kIdle;
  if (FarFromStart(pointer) && drag_)
    drag_(info_->page, OrderedRect(info_->start, info_->page.ToPage(pointer)));
}

}  // namespace vidadi
