#pragma once
// The feed panels of the host's script library: each driver the library
// puts under HostFeedPanels[name] becomes the feed panel registered under
// that name, run in the application engine. Feeds name them as their
// panel (their Inbox feedUI), as "urn://" names. Main thread only.

namespace vidadi {

/// The init step: asks for the library's panels to be registered on the
/// event loop's first turn, once every module has added its script objects
/// (the application engine, made then, gets them all), and has every panel
/// told willUnload when the program quits, while engines still run. True.
bool CreateLibraryFeedPanels();
/// Registers the library's panels now (panels of names already taken are
/// left as they are).
void RegisterLibraryFeedPanels();

}  // namespace vidadi
