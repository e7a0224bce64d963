#pragma once
// The viewer's annotation handlers of the plug-in, one per subtype, owned
// from their start-up step until unload. A subtype's start-up step makes its
// handler (which registers itself last in its constructor) and hands it
// here; its unload step destroys it, withdrawing its record from the host,
// while the manager and the host tables still exist. Each handler carries
// the label in force when it was handed over.

#include <memory>
#include <string_view>

namespace vidadi {

class CVXAnnotHandler;

/// Takes a registered handler for the plug-in's lifetime; answers it.
CVXAnnotHandler* AdoptViewerAnnotHandler(std::unique_ptr<CVXAnnotHandler> handler);
/// The label of the handlers handed over from now on (a static text; empty
/// for none).
void SetViewerAnnotHandlerLabel(std::string_view label);
/// Destroys the adopted handlers of that label, newest first. Answers true.
bool DestroyViewerAnnotHandlersLabelled(std::string_view label);

}  // namespace vidadi
