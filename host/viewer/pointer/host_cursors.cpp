/*
 * Turns the host's cursor numbers into Qt cursors, hands them out as opaque handles and passes the
 * one to show to the installed target. A handle is the address of an element in one static array,
 * so it stays the same for the whole run and can be checked by comparing addresses. The array is
 * built at the first call of TheCursors, which must not come before the application exists.
 */
#include "host/viewer/pointer/host_cursors.h"

#include <QGuiApplication>

#include <array>
#include <utility>

#include "host/runtime/core/host_errors.h"
#include "verd_cursors.h"

namespace verdant {

namespace {

struct Shape {
  VerdCursorId id;
  Qt::CursorShape shape;
};

// Some ids share a Qt shape, such as the crosshair and the vertex, but each has its own element
// and so its own handle. The position here is also the index into Cursors::cursors.
constexpr std::array kShapes{
    Shape{kVerdCursorResizeHorizontal, Qt::SizeHorCursor},
    Shape{kVerdCursorResizeVertical, Qt::SizeVerCursor},
    Shape{kVerdCursorCrosshair, Qt::CrossCursor},
    Shape{kVerdCursorArrowInList, Qt::ArrowCursor},
    Shape{kVerdCursorWait, Qt::WaitCursor},
    Shape{kVerdCursorNoDrop, Qt::ForbiddenCursor},
    Shape{kVerdCursorPlaceStamp, Qt::DragCopyCursor},
    Shape{kVerdCursorResizeDiagonal, Qt::SizeFDiagCursor},
    Shape{kVerdCursorResizeAntiDiagonal, Qt::SizeBDiagCursor},
    Shape{kVerdCursorPointer, Qt::ArrowCursor},
    Shape{kVerdCursorAttachSide, Qt::SizeHorCursor},
    Shape{kVerdCursorAttachEnd, Qt::SizeVerCursor},
    Shape{kVerdCursorMove, Qt::SizeAllCursor},
    Shape{kVerdCursorLeaderHandle, Qt::SplitVCursor},
    Shape{kVerdCursorRotate, Qt::PointingHandCursor},
    Shape{kVerdCursorVertex, Qt::CrossCursor},
    Shape{kVerdCursorTextBox, Qt::IBeamCursor},
    Shape{kVerdCursorTypewriter, Qt::IBeamCursor},
    Shape{kVerdCursorGrabArea, Qt::OpenHandCursor},
    Shape{kVerdCursorTextMarkup, Qt::IBeamCursor},
};

struct Cursors {
  std::array<QCursor, kShapes.size()> cursors;
  // Only compared, to tell who installed the target; it is not read through.
  const void* owner = nullptr;
  CursorTarget target;
  VerdCursor current = nullptr;
  Cursors() {
    for (std::size_t i = 0; i < kShapes.size(); ++i) cursors[i] = QCursor(kShapes[i].shape);
  }
};

Cursors& TheCursors() {
  // Built at first use and not at program start, when there is no application yet.
  static Cursors cursors;
  return cursors;
}

VerdCursor HandleAt(std::size_t index) {
  return reinterpret_cast<VerdCursor>(&TheCursors().cursors[index]);
}

}  // namespace

VerdCursor HostCursor(std::int32_t id) {
  // Cursors exist only once the application does: before it, making one ends the process.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    RaiseError(kErrGeneral, "VerdView.GetCursor: there is no window system to show cursors yet");
  for (std::size_t i = 0; i < kShapes.size(); ++i)
    if (kShapes[i].id == id) return HandleAt(i);
  return nullptr;
}

const QCursor& QtCursorOf(VerdCursor cursor) {
  // Compares addresses instead of casting the handle back, so a foreign pointer raises an error
  // and is not read.
  for (std::size_t i = 0; i < kShapes.size(); ++i)
    if (HandleAt(i) == cursor) return TheCursors().cursors[i];
  RaiseError(kErrBadParameter, "showing a cursor: the cursor is not one of the host's");
}

void SetCursorTarget(const void* owner, CursorTarget target) {
  TheCursors().owner = owner;
  TheCursors().target = std::move(target);
}

void DropCursorTarget(const void* owner) {
  // If a second view installs its target before the first drops its own, the late drop must leave
  // the newer target in place.
  if (TheCursors().owner != owner) return;
  TheCursors().owner = nullptr;
  TheCursors().target = nullptr;
}

void ShowHostCursor(VerdCursor cursor) {
  // Looked up first, so that an unknown handle raises before the current cursor changes.
  const QCursor& shape = QtCursorOf(cursor);
  TheCursors().current = cursor;
  // With no target the cursor is still remembered, but a target installed later is not told of it
  // here.
  if (TheCursors().target) TheCursors().target(shape);
}

VerdCursor CurrentHostCursor() {
  Cursors& cursors = TheCursors();
  return cursors.current != nullptr ? cursors.current : HostCursor(kVerdCursorPointer);
}

}  // namespace verdant
