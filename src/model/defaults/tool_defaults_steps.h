#pragma once
// The tool defaults' step of the term sequence.

namespace vidadi {

/// Term: stores the users' changes of the tool defaults. A host failure is
/// swallowed, so that unloading goes on; the stored value then stays as it
/// was before.
bool SaveToolDefaultsStep();

}  // namespace vidadi
