#pragma once
// Init and term steps that give the annotation factory the file-attachment
// implementation factory, and take it back.

namespace vidadi {

/// Also keeps "FSZilObj" out of the tools' stored default properties.
bool RegisterAttachImpl();
/// Deletes the factory its register step made; a foreign entry is left alone.
bool UnregisterAttachImpl();

}  // namespace vidadi
