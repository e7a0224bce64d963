#pragma once
// Init and term steps that give the annotation factory the Line
// implementation factory and the observer that rebuilds captions.

namespace vidadi {

bool RegisterLineImpl();
/// Deletes the factory its register step made; a missing or foreign entry
/// is left alone and does not fail.
bool UnregisterLineImpl();

}  // namespace vidadi
