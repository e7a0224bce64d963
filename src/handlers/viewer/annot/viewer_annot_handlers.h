#pragma once
// The viewer's annotation handlers of the plug-in, one per subtype, owned
// from their start-up step until unload. A subtype's start-up step makes its
// handler (which registers itself last in its constructor) and hands it
// here; the unload step destroys them newest first, each withdrawing its
// record from the host, while the manager and the host tables still exist.

#include <memory>

namespace vidadi {

class CVXAnnotHandler;

/// Takes a registered handler for the plug-in's lifetime; answers it.
CVXAnnotHandler* AdoptViewerAnnotHandler(std::unique_ptr<CVXAnnotHandler> handler);
/// Unload step: destroys every adopted handler. Answers true.
bool DestroyViewerAnnotHandlers();

}  // namespace vidadi
