#pragma once
// Init and term steps that give the annotation factory the Highlight,
// Underline, StrikeOut and Squiggly implementation factories, and take them
// back.

namespace vidadi {

bool RegisterHighlightImpl();
bool RegisterStrikeOutImpl();
bool RegisterUnderlineImpl();
bool RegisterSquigglyImpl();
/// Deletes the factory its register step made; a missing or foreign entry
/// is left alone and does not fail.
bool UnregisterSquigglyImpl();
bool UnregisterUnderlineImpl();
bool UnregisterStrikeOutImpl();
bool UnregisterHighlightImpl();

}  // namespace vidadi
