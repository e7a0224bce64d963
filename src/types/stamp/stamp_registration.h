#pragma once
// Init and term steps that give the annotation factory the Stamp
// implementation factory, and take it back.

namespace vidadi {

bool RegisterStampImpl();
/// Deletes the factory its register step made; never fails.
bool UnregisterStampImpl();

}  // namespace vidadi
