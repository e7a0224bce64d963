#pragma once
// Script values and aggregate values, converted into each other
// recursively. Script objects of the classes "Aggregate", "ZilObjShadow"
// and "Stream" are made where the value calls for them. Engine failures
// raise their host errors.

#include "core/agg/agg.h"
#include "qshft_table.h"

namespace vidadi {

/// Reads a script value into `destination`. Plain objects become
/// dictionaries keyed by text (`textKeys`) or by atom; array elements are
/// always read with atom keys. An object met again inside its own
/// conversion becomes an empty value.
void QSValueToCAgg(CAgg& destination, QSHFTValue value, bool textKeys);

/// Stores `value` into `result`; the value is converted in place to a kind
/// that has a script form. Kinds without one give the null object, an empty
/// value the engine's empty value.
void CAggToQSValue(QSHFTValue result, CAgg& value);

/// Puts every entry of `entries` (made a text-keyed dictionary) on the object.
void SetScriptObjectProperties(QSHFTObject object, CAgg& entries);
/// Deletes every enumerable property of the object.
void ClearScriptObjectProperties(QSHFTObject object);

}  // namespace vidadi
