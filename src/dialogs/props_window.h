#pragma once
// The plug-in's side of the host's Properties window: it makes the tabs of
// every new window, chooses which of them show for the viewer document's
// selection and the window's title, follows the selection while the window
// is open, and sets the lock of the selected comments. A selected comment
// tool gets the tabs of its kind, which edit the tool's defaults.

namespace vidadi {

/// Init and unload steps: install and withdraw the provider.
bool CreatePropertiesWindowProvider();
bool DestroyPropertiesWindowProvider();

}  // namespace vidadi
