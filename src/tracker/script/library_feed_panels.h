#pragma once
// The feed panels of the host's script library: each driver the library
// puts under HostFeedPanels[name] becomes the feed panel registered under
// that name, run in the application engine. Feeds name them as their
// panel (their Inbox feedUI), as "urn://" names. Main thread only.

namespace vidadi {

/// The init step: registers the library's panels; true also when there
/// are none.
bool CreateLibraryFeedPanels();

}  // namespace vidadi
