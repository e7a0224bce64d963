#pragma once
// The global script objects "SOAP" and "Net" and the children of "Net".

#include "qshft_table.h"

namespace vidadi::soap {

/// The global property `name` when it holds an object, else a new object of
/// the engine class stored there. Not held for the caller: the global keeps it.
QSHFTObject GetOrMakeGlobalObject(QSHFTContext engine, const char* name, const char* className);

/// A new object of `className` stored as the property `propertyName` of
/// `parent`; null when it could not be made.
QSHFTObject AddNetChild(QSHFTContext engine, QSHFTObject parent, const char* className,
                        const char* propertyName);

}  // namespace vidadi::soap
