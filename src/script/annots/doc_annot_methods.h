#pragma once
// The comment methods of every script Doc object: addAnnot, getAnnot,
// getVidadi, syncVidadIcan and the annotFilter property.

#include "qshft_table.h"

namespace vidadi {

/// Adds the methods and properties to a new Doc object, with its marker
/// object kept as private data "CAESAnnotFactory".
void InstallDocAnnotMethods(QSHFTContext engine, QSHFTObject docObject);
/// Lets the marker go when the Doc object goes away.
void RemoveDocAnnotMethods(QSHFTObject docObject);

}  // namespace vidadi
