#pragma once
// Init and term steps that give the annotation factory the note ("Text")
// implementation factory, and take it back.

namespace vidadi {

bool RegisterNoteImpl();
/// Deletes the factory its register step made; a foreign entry is left alone.
bool UnregisterNoteImpl();

}  // namespace vidadi
