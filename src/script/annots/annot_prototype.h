#pragma once
// The prototype of all annotation objects of one engine: their methods,
// computed properties and catch-all accessors.

#include "qshft_table.h"

namespace vidadi {

/// The engine's prototype, made on first use and kept as private data
/// "vidadiProto" of its global object.
QSHFTObject GetVidadiPrototype(QSHFTContext engine);

/// Gives an annotation object the accessors and finaliser every "Markup"
/// object has (the engine keeps them per object).
void InstallAnnotObjectHooks(QSHFTObject object);

}  // namespace vidadi
