#pragma once
// Init and term steps that give the annotation factory the Caret
// implementation factory and the observer that lets the symbol follow the
// contents.

namespace vidadi {

bool RegisterCaretImpl();
/// Deletes the factory its register step made; a missing or foreign entry
/// is left alone and does not fail.
bool UnregisterCaretImpl();

}  // namespace vidadi
