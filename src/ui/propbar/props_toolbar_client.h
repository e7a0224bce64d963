#pragma once
// The plug-in as the client of the viewer's properties toolbar: it makes
// each window's toolbar contents, and on every change of selection, tool
// or document decides which page (and title) fits and shows it.

namespace vidadi {

/// Init step: builds the line style catalogue and registers the client.
bool RegisterToolbarVisibility();
/// Term step: withdraws the client (the host destroys the toolbars it made
/// first), then lets go of what the toolbars used.
bool UnregisterToolbarVisibility();

}  // namespace vidadi
