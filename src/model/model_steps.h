#pragma once
// The annotation model's steps of the init and term sequences.

namespace vidadi {

/// First init step: the annotation factory, before any subtype registers.
bool InitAnnotModel();
/// Term step: the factory and the name index.
bool TermAnnotModel();

}  // namespace vidadi
