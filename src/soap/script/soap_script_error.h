#pragma once
// Script errors from the error descriptions of failed requests.

#include "core/agg/agg.h"
#include "qshft_table.h"

namespace vidadi::soap {

/// Throws "SOAPError" (with faultCode, faultActor, faultDetail) or
/// "NetworkError" (with statusCode) from the description; answers false for
/// the method to answer. A description of another type throws a plain
/// script error with its text.
bool ThrowSOAPError(QSHFTContext engine, const char* where, CAgg& description);

}  // namespace vidadi::soap
