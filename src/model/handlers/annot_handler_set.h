#pragma once
// The document-level handlers of the seventeen comment subtypes.

namespace vidadi {

class CPDAnnotHandler;

/// Init step: makes and registers one handler per subtype.
bool RegisterAnnotHandlers();
/// Term step: withdraws and destroys them, and drops the stamp cache.
bool UnregisterAnnotHandlers();
/// The number of handlers made (0 before init and after term).
int AnnotHandlerCount();

}  // namespace vidadi
