#pragma once
// Init and term steps that give the annotation factory the Polygon and
// PolyLine implementation factories, and take them back.

namespace vidadi {

bool RegisterPolygonImpl();
bool RegisterPolyLineImpl();
/// Deletes the factory its register step made; a missing or foreign entry
/// is left alone and does not fail.
bool UnregisterPolygonImpl();
bool UnregisterPolyLineImpl();

}  // namespace vidadi
