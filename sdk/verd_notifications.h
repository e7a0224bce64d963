#pragma once
// Host notifications: numbered events that plug-ins register handlers for.
//
// Handlers run on the main thread, in order of priority (higher first) and,
// within one priority, in order of registration. A handler may register or
// unregister handlers, itself included, while a notification is delivered.

#include <cstdint>

#include "verd_types.h"

/// The numbers of the notifications this host sends. Numbers are fixed:
/// plug-ins name them.
enum class VerdNotification : std::uint32_t {
  kAppWillQuit = 1,
  kDocDidClose = 56,
  kDocWillClose = 59,
  kDocDidOpen = 89,
};

/// What a notification carries. Fields that a notification does not use are
/// null or 0.
struct VerdNotice {
  VerdNotification number;
  PDDoc document;
  VXDoc viewerDoc;
  PDPage page;
  PDAnnot annot;
  std::int32_t pageNumber;
  std::int32_t error;  // 0, or the host error of the event
};

/// A notification handler: the notice and the data it was registered with.
using VerdNotifyProc = void (*)(const VerdNotice* notice, void* clientData);

/// An idle procedure: called no more often than once per period.
using VerdIdleProc = void (*)(void* clientData);
/// Periods of idle procedures count ticks of 1/60 s.
inline constexpr std::int32_t kTicksPerSecond = 60;

/// A deferred call: run once from the event loop, after the current event.
using VerdDeferredProc = void (*)(void* clientData);

inline constexpr std::int32_t kDefaultNotifyPriority = 0;
