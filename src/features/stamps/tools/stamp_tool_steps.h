#pragma once
// Start-up and unload of the stamps in the viewer.

namespace vidadi {

/// The Stamp handler and tool, and its button.
bool InitStampTool();
/// The clipboard picture's tool and its button.
bool InitStampFromClipboardTool();
/// Destroys the clipboard picture's tool; its button must be gone.
bool DestroyStampFromClipboardTool();
/// Lets go of the catalogue: the cached file, every stamp, the scratch
/// document.
bool ReleaseStampCatalog();

}  // namespace vidadi
