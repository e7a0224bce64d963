/*
 * Collects a shape's vertices from presses and hands them, in page space, to a completion
 * procedure. Begin records the first vertex and starts the tracking; Step then turns each pointer
 * event into a CreationEvent, which Advance carries out as a new vertex, a preview, a menu or
 * completion. The state and info_ go together: info_ holds the vertices while a creation runs and
 * is dropped when it ends, so Step tests the state before touching it. Complete and Finish tell
 * the finished procedure, Cancel does not.
 */
#include "handlers/tools/multi_click_creator.h"

#include <cmath>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/pageview/drag_point_rules.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

constexpr const char* kMenuName = "Vidadi:MultiClickAnnotCreatorContextMenu";
constexpr const char* kMenuTitle = "MultiClickAnnotCreatorContextMenu";

using MenuChoice = CVXAnnotTool::MultiClickAnnotCreator::MenuChoice;

// The menu procedures get the address of ShowContextMenu's local choice as their data and only
// record the pick there; Advance acts on it later.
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

CVXAnnotTool::MultiClickAnnotCreator::~MultiClickAnnotCreator() { PointerTrack::EndOwnedBy(this); }

void CVXAnnotTool::MultiClickAnnotCreator::Begin(const PagePointer& press) {
  PointerTrack::EndOwnedBy(this);  // a creation still under way gives up
  doubleIntervalMs_ = static_cast<std::uint64_t>(gHost.verdViewUI->DoubleClickInterval());
  lastPressMs_.reset();
  const CreationPage page(press);
  info_.emplace(
      CreationInfo{page, {}, {}, preview_ ? std::make_unique<CreationPreview>(page) : nullptr});
  previous_ = press.device;
  const std::int32_t error = CatchHostError([&] {
    AddVertex(page.Clamp(press.device));
    gHost.verdView->SetCursor(gHost.verdView->GetCursor(kVerdCursorCrosshair));
    state_ = State::kCollecting;
    TrackSteps(press.pageView, *this);
  });
  // Clears the half-begun creation before the error travels on, so that a failed start leaves the
  // creator idle.
  if (error != 0) Cancel();
  Reraise(error);
}

bool CVXAnnotTool::MultiClickAnnotCreator::Step(PointerKind kind, const PagePointer& at) {
  if (state_ == State::kIdle) return false;
  if (kind == PointerKind::kCancel) {
    Finish();
    return false;
  }
  CreationEvent event = CreationEvent::kNone;
  if (kind == PointerKind::kContextPress) {
    event = CreationEvent::kContextClick;
    // Forgets the last press, so that one before the menu and one after it cannot pair as a double
    // press.
    lastPressMs_.reset();
  } else if (kind == PointerKind::kPress) {
    event = ClassifyPress(at.timeMs);
  }
  // Releases do nothing but move the pointer.
  if (event == CreationEvent::kNone && !(at.device == previous_)) event = CreationEvent::kMoved;
  previous_ = at.device;
  if (event == CreationEvent::kNone) return true;
  // A host error ends the creation too, and travels on.
  const std::int32_t error = CatchHostError([&] {
    DoublePoint pointer = info_->page.Clamp(at.device);
    // Shift snaps the pointer relative to the last vertex. A pointer exactly on that vertex gives
    // no direction and is left alone. The snapped point may fall outside the page, hence the
    // second clamp.
    if (ShiftHeld() && !(pointer == info_->device.back()))
      pointer = info_->page.Clamp(NearestEighthFromAnchor(info_->device.back(), pointer));
    Advance(event, pointer);
  });
  if (error != 0) Cancel();
  Reraise(error);
  return state_ != State::kIdle;
}

void CVXAnnotTool::MultiClickAnnotCreator::Cancel() {
  // The state is idle before the track ends, so a Step arriving during that call would return at
  // once and leave finished_ untold.
  info_.reset();
  state_ = State::kIdle;
  PointerTrack::EndOwnedBy(this);  // the next press is a new one
}

CreationEvent CVXAnnotTool::MultiClickAnnotCreator::ClassifyPress(std::uint64_t timeMs) {
  // With an interval of 500 ms, presses at 1000, 1400 and 1600 classify as single, double and
  // single. The order test comes before the subtraction because unsigned times that ran backwards
  // would wrap to a huge gap.
  if (lastPressMs_ && timeMs >= *lastPressMs_ && timeMs - *lastPressMs_ <= doubleIntervalMs_) {
    lastPressMs_.reset();  // a third quick press is a single one again
    return CreationEvent::kDoublePress;
  }
  lastPressMs_ = timeMs;
  return CreationEvent::kPress;
}

void CVXAnnotTool::MultiClickAnnotCreator::Advance(CreationEvent event,
                                                   const DoublePoint& pointer) {
  switch (event) {
    case CreationEvent::kPress: {
      // A copy, not a reference: AddVertex grows the vector before it converts the point, so a
      // reference into the vector could dangle by then.
      const DoublePoint first = info_->device.front();
      // Only a shape with enough vertices closes: a click near the first
      // one before then is a vertex like any other, not a shape thrown away.
      if (closeAtFirst_ && info_->device.size() >= minimumVertices_ &&
          std::abs(pointer.x - first.x) < kCloseDistance &&
          std::abs(pointer.y - first.y) < kCloseDistance) {
        // Repeats the first vertex exactly, wherever within the close distance the click fell: a
        // closed triangle reaches complete_ as four points, the last equal to the first.
        AddVertex(first);
        Complete();
      } else {
        AddVertex(pointer);
      }
      return;
    }
    case CreationEvent::kDoublePress:
      // The first press of the pair has already placed its vertex, so none is added here. With too
      // few vertices the double press is ignored and the creation goes on.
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
  // The preview object is made in Begin, and only if a procedure was set by then, so SetPreview
  // must come before Begin.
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
    // Each arm points back towards the first vertex. With that vertex at x = 100, the left corners
    // lie at 90 with arms to 97, the right ones at 110 with arms to 103. The half side of 10
    // matches kCloseDistance, so the marks frame the area where a click closes the shape.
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
  // A menu dismissed without a pick leaves kNone, and the creation carries on.
  view.PopUpMenu(info_->page.pageView(), menu.get(), at.x, at.y, true, 0);
  return choice;
}

// Keeps the two lists index for index: device points serve hit tests and snapping, page points the
// preview and the result.
void CVXAnnotTool::MultiClickAnnotCreator::AddVertex(const DoublePoint& device) {
  info_->device.push_back(device);
  info_->onPage.push_back(info_->page.ToPage(device));
}

void CVXAnnotTool::MultiClickAnnotCreator::Complete() {
  // The procedure gets references into info_, so Finish, which destroys it, must come after. If
  // the procedure fails, Finish is skipped and Step cancels instead.
  complete_(info_->page, info_->onPage);
  Finish();
}

void CVXAnnotTool::MultiClickAnnotCreator::Finish() {
  state_ = State::kIdle;
  info_.reset();
  if (finished_) finished_();
}

}  // namespace vidadi
