#pragma once
// The modifier keys held, as the tools read them (`MouseState::modifiers`).
// Every key pressed or let go and every button pressed anywhere in the
// program brings them up to date, so a key let go in a dialog, a menu or
// another widget than the pages (Ctrl after a shortcut such as Ctrl+Z) is
// not thought held. Main thread only.

#include <Qt>

#include <cstdint>

namespace verdant {

/// The host's modifier bits (kVerdModifier...) of Qt's modifiers.
std::int16_t ModifierBits(Qt::KeyboardModifiers modifiers);

/// Starts following the keys for the whole program; later calls do nothing.
/// Needs the application object, and lives as long as it.
void FollowHeldKeys();

}  // namespace verdant
