#pragma once
// Init and term steps that give the annotation factory the Ink
// implementation factory, and take it back.

namespace vidadi {

bool RegisterInkImpl();
/// Deletes the factory its register step made; never fails.
bool UnregisterInkImpl();

}  // namespace vidadi
