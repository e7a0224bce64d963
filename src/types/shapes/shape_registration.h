#pragma once
// Init and term steps that give the annotation factory the Square and
// Circle implementation factories, and take them back.

namespace vidadi {

bool RegisterCircleImpl();
bool RegisterSquareImpl();
/// Deletes the factory its register step made; a missing or foreign entry
/// is left alone and does not fail.
bool UnregisterSquareImpl();
bool UnregisterCircleImpl();

}  // namespace vidadi
