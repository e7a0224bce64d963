#pragma once
// A plug-in's page in the host's Preferences window.
//
// The plug-in fills a record and registers it (VerdViewUserInterface.
// RegisterPrefsPanel); the record and its client data stay the plug-in's and
// must live until UnregisterPrefsPanel. The host calls the procedures on the
// main thread, always with the record's clientData; none may let an
// exception out.

#include <cstddef>
#include <cstdint>

#include "verd_toolkit_suites.h"

/// The page's room, in the page's units: x and y its top left, right and
/// bottom as the panel reports its size.
struct VerdPrefsPanelRect {
  std::int32_t x, y, right, bottom;
};

struct VerdPrefsPanelRecord {
  std::size_t size;  // sizeof(VerdPrefsPanelRecord)
  void* clientData;
  /// The page's title in the window's list (UTF-8, the plug-in's).
  const char* (*Title)(void* clientData);
  /// Builds the page's items into `page` the first time it is shown and
  /// sets the rectangle's right and bottom to the room they take.
  void (*Build)(QITItem page, VerdPrefsPanelRect* rect, void* clientData);
  /// The window is closing: forget the items (the host destroys them).
  /// Called only for a page that was built.
  void (*Destroy)(void* clientData);
  void (*Show)(void* clientData);
  void (*Hide)(void* clientData);
  /// OK was pressed: false keeps the window open on this page.
  bool (*Validate)(void* clientData);
  /// Stores the page's values; called for every built page once all
  /// validated.
  void (*Apply)(void* clientData);
};
