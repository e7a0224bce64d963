#pragma once
// Init and term steps that give the annotation factory the Square and
// Circle implementation factories, and take them back.

namespace vidadi {

bool RegisterCircleImpl();
bool RegisterSquareImpl();
/// Deletes the factory that comes back; nothing when there is none.
bool UnregisterSquareImpl();
bool UnregisterCircleImpl();

}  // namespace vidadi
