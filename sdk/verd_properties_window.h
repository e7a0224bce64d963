#pragma once
// The host's modeless Properties window and the plug-in's tabs in it.
//
// The host owns the window, its title, its tabs and its common controls (the
// lock box, the make-default box and Close). Every tab is a property panel a
// plug-in supplies through a VerdPropertyPanelRecord. A plug-in that fills
// the window registers one VerdPropertiesProvider: the host calls its Fill
// once for every window it builds, and Show each time the user asks for the
// properties of a viewer document's selection. Everything runs on the main
// thread; no procedure may let an exception out.

#include <cstddef>
#include <cstdint>

#include "verd_fixed.h"
#include "verd_toolkit_suites.h"
#include "verd_types.h"

VERD_DECLARE_HANDLE(VerdPropsWindow);  // the Properties window while it is open
VERD_DECLARE_HANDLE(VerdColorButton);  // a colour chooser the host puts on a dialog item

/// One tab. The record and its client stay the plug-in's until the host
/// calls Destroy (when the window closes); every procedure gets the record.
struct VerdPropertyPanelRecord {
  std::size_t size;  // sizeof(VerdPropertyPanelRecord)
  void* client;
  /// Makes the tab's dialog (a hidden dialog of the conversion suite whose
  /// content the host moves into the tab); null when it cannot.
  ZDMDialog (*CreateDialog)(VerdPropertyPanelRecord* record);
  /// The window is going: the panel forgets its items and frees itself.
  void (*Destroy)(VerdPropertyPanelRecord* record);
  /// The tab's identity in the window.
  SXAtom (*PanelId)(VerdPropertyPanelRecord* record);
  /// A new text the host destroys: the tab's title.
  SXText (*Title)(VerdPropertyPanelRecord* record);
  /// The room the tab's items take.
  void (*Size)(VerdPropertyPanelRecord* record, std::int32_t* outWidth, std::int32_t* outHeight);
  /// An item of the tab changed (by the user: the notifier's type says).
  void (*ItemChanged)(VerdPropertyPanelRecord* record, ZDMItem item, ZDMNotifier notifier,
                      std::int32_t code);
};

/// The plug-in that fills the window.
struct VerdPropertiesProvider {
  std::size_t size;  // sizeof(VerdPropertiesProvider)
  void* client;
  /// A new window: add the tabs (VerdViewUserInterface.AddPropertyPanel).
  void (*Fill)(VerdPropsWindow window, void* client);
  /// Show the properties of the document's selection: choose the tabs and
  /// the title. The host shows the window afterwards.
  void (*Show)(VerdPropsWindow window, VXDoc doc, void* client);
  /// The user turned the lock box on or off.
  void (*SetLocked)(VerdPropsWindow window, bool locked, void* client);
};

/// A colour as a colour button shows it: space 0 gray, 1 RGB, 2 CMYK,
/// 127 no colour; 16.16 components.
struct VerdButtonColor {
  std::int32_t space = 0;
  Fixed components[4] = {};
};

/// What a colour button is made from.
struct VerdColorButtonRecord {
  std::size_t size;  // sizeof(VerdColorButtonRecord)
  /// The push button of a dialog item the chooser takes over.
  ZDMItem item;
  /// The chooser offers "No Color" (a fill).
  bool offersNoColor;
  /// The user chose a colour (a different one or not).
  void (*Changed)(const VerdButtonColor* color, void* client);
  void* client;
};
