#pragma once
// Init and term steps that give the annotation factory the Redact
// implementation factory, and take it back.

namespace vidadi {

bool RegisterRedactImpl();
/// Deletes the factory its register step made; a missing or foreign entry
/// is left alone and does not fail.
bool UnregisterRedactImpl();

}  // namespace vidadi
