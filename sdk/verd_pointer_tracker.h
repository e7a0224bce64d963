#pragma once
// Pointer tracking: a plug-in that began a drag or a creation in a click
// callback hands the page view a tracker and returns; the page view then
// calls the tracker for each press, move and release of the pointer (and
// for Escape and context presses) until the tracker answers false. No
// call waits for the mouse: everything arrives as the window's own events.
//
// The plug-in owns the tracker record and keeps it alive from
// VerdView.TrackPointer until its OnPointer answers false, its Dropped is
// called or it is taken back with VerdView.EndPointerTracking. Every
// callback runs on the main thread.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

/// What happened to the pointer.
enum class VerdPointerKind : std::int16_t {
  kPress = 1,         // the left button went down
  kRelease = 2,       // the left button came up
  kContextPress = 5,  // the right button went down
  kMove = 9,          // the pointer moved, the button up or down
  kCancel = 27,       // Escape: the tracker should give up
};

/// One event as the page view saw it. The page under the pointer is
/// worked out once, by the page view, and handed on with the point.
struct VerdPointerEvent {
  std::size_t size;  // sizeof(VerdPointerEvent)
  VerdPointerKind kind;
  VXPageView pageView;
  /// Device pixels of the page view from its top left, y down.
  double x;
  double y;
  /// The page under the point, or -1 between pages; `pageX` and `pageY`
  /// are the point in that page's space (0 between pages).
  std::int32_t page;
  double pageX;
  double pageY;
  /// kVerdModifier* bits held at the event.
  std::int16_t modifiers;
  /// For presses: 1, 2 for the second of a double click, 3 for a triple.
  std::int16_t clickCount;
  /// The window system's time stamp of the event, in milliseconds.
  std::uint64_t timeMs;
};

struct VerdPointerTracker {
  std::size_t size;  // sizeof(VerdPointerTracker)
  /// An event for the tracker. Answer true to go on receiving them, false
  /// when done: the page view forgets the tracker as the call returns, so
  /// the plug-in may free it inside the call.
  bool (*OnPointer)(VerdPointerTracker* tracker, const VerdPointerEvent* event);
  /// The page view let the tracker go before it was done (the view
  /// closed, or another tracker took the pointer); it is not called again.
  /// Null: nothing to tell.
  void (*Dropped)(VerdPointerTracker* tracker);
  void* clientData;
};
