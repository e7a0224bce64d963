#include "multi_click_creator.h"

#include <cmath>

#include "content_stream_writer.h"
#include "drag_point_rules.h"
#include "host_error.h"
#include "host_tables.h"
#include "menu_builders.h"
#include "menu_holds.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

constexpr const char* kMenuName = "Vidadi:MultiClickAnnotCreatorContextMenu";
constexpr const char* kMenuTitle = "MultiClickAnnotCreatorContextMenu";

using MenuChoice = CVXAnnotTool::MultiClickAnnotCreator::MenuChoice;

void ChooseCancel(void* choice) { *static_cast<MenuChoice*>(choice) = MenuChoice::kCancel; }
void ChooseComplete(void* choice) { *static_cast<MenuChoice*>(choice) = MenuChoice::kComplete; }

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
  info_.emplace(
      CreationInfo{page, {}, {}, preview_ ? std::make_unique<CreationPreview>(page) : nullptr});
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
    const CreationEvent polled = mouse.Poll();
    DoublePoint contextAt;
    const bool context = mouse.TakeContextClick(contextAt);
    CreationEvent event = CreationEvent::kContextClick;
    if (context) {
      lastPress_.reset();
    } else {
      event = Classify(polled);
    }
    if (event == CreationEvent::kNone && !(mouse.where() == previous))
      event = CreationEvent::kMoved;
    previous = mouse.where();
    DoublePoint pointer = info_->page.Clamp(context ? contextAt : mouse.where());
    if (ShiftHeld() && !(pointer == info_->device.back()))
      pointer = info_->page.Clamp(NearestEighthFromAnchor(info_->device.back(), pointer));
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
      // Only a shape with enough vertices closes: a click near the first
      // one before then is a vertex like any other, not a shape thrown away.
      if (closeAtFirst_ && info_->device.size() >= minimumVertices_ &&
          std::abs(pointer.x - first.x) < kCloseDistance &&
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
      ShowPreview(pointer);
      return;
    case CreationEvent::kContextClick:
      switch (ShowContextMenu(pointer)) {
        case MenuChoice::kCancel:
          Finish();
          return;
        case MenuChoice::kComplete:
          AddVertex(pointer);
          Complete();
          return;
        case MenuChoice::kNone:
          return;
      }
      return;
    default:
      Finish();
  }
}

void CVXAnnotTool::MultiClickAnnotCreator::ShowPreview(const DoublePoint& pointer) {
  if (!preview_) return;
  const DoublePoint current = info_->page.ToPage(pointer);
  info_->preview->Update([&](CContentStreamWriter& writer) {
    preview_(writer, info_->onPage, current);
    if (closeAtFirst_ && info_->device.size() >= minimumVertices_) MarkFirstVertex(writer);
  });
}

void CVXAnnotTool::MultiClickAnnotCreator::MarkFirstVertex(CContentStreamWriter& writer) const {
  // Four corner marks of a square around the first vertex, measured in
  // device pixels so that they keep their size at every zoom.
  const DoublePoint first = info_->device.front();
  const double half = kCloseMarkSize / 2;
  const DoublePoint corners[4] = {{first.x - half, first.y - half},
                                  {first.x + half, first.y - half},
                                  {first.x + half, first.y + half},
                                  {first.x - half, first.y + half}};
  writer.SaveGState();
  writer.SetLineWidth(Fixed::FromInt(0));
  for (const DoublePoint& corner : corners) {
    const double towardX = corner.x < first.x ? kCloseMarkReach : -kCloseMarkReach;
    const double towardY = corner.y < first.y ? kCloseMarkReach : -kCloseMarkReach;
    const DoublePoint alongX = info_->page.ToPage({corner.x + towardX, corner.y});
    const DoublePoint at = info_->page.ToPage(corner);
    const DoublePoint alongY = info_->page.ToPage({corner.x, corner.y + towardY});
    writer.MoveTo(alongX.x, alongX.y);
    writer.LineTo(at.x, at.y);
    writer.LineTo(alongY.x, alongY.y);
  }
  writer.Stroke();
  writer.RestoreGState();
}

CVXAnnotTool::MultiClickAnnotCreator::MenuChoice
CVXAnnotTool::MultiClickAnnotCreator::ShowContextMenu(const DoublePoint& at) const {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuHold menu(view.NewMenu(kMenuTitle, kMenuName, gHost.extension));
  MenuChoice choice = MenuChoice::kNone;
  AddMenuItem(menu.get(), "Vidadi:Cancel", IDS_MENU_CANCEL, {.execute = &ChooseCancel}, nullptr,
              kVerdMenuEnd, &choice);
  // Completing adds the clicked point: offered once that makes enough.
  if (info_->device.size() + 1 >= minimumVertices_)
    AddMenuItem(menu.get(), "Vidadi:Complete", IDS_MENU_COMPLETE, {.execute = &ChooseComplete},
                nullptr, kVerdMenuEnd, &choice);
  view.PopUpMenu(info_->page.pageView(), menu.get(), at.x, at.y, true, 0);
  return choice;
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
