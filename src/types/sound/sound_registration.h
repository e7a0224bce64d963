#pragma once
// Init and term steps that give the annotation factory the sound
// implementation factory, and take it back.

namespace vidadi {

/// Also keeps "SZilObj" out of the tools' stored default properties.
bool RegisterSoundImpl();
/// Deletes the factory its register step made; a foreign entry is left alone.
bool UnregisterSoundImpl();

}  // namespace vidadi
