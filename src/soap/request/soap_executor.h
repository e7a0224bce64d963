#pragma once
// Running a request record (see soap_request_record.h): the body written,
// sent through the HTTP layer, the reply read and decoded into "response",
// or an error description there.

#include "core/agg/agg.h"
#include "qshft_table.h"
#include "sxextra_table.h"

namespace vidadi::soap {

/// Synchronous: true with the decoded reply in "response" (the reply
/// stream for raw requests, nothing for one-way messages) and the reply's
/// header in "header"; false with the error description in "response".
bool ExecuteSOAPRequest(CAgg& record);

/// Asynchronous, for scripts: returns at once; the handler object's
/// `response(response, text, error, header)` is called once on the main
/// thread when the request has ended. The handler is held until then.
void StartScriptAsyncRequest(CAgg record, QSHFTObject handler);

/// Asynchronous, for other plug-ins: `callback(cabinet, clientData)` is
/// called once with the decoded reply or the error description; the
/// cabinet is destroyed after it returns.
using SoapCabinetCallback = void (*)(SXCabinet response, void* clientData);
void StartProcAsyncRequest(CAgg record, SoapCabinetCallback callback, void* clientData);

}  // namespace vidadi::soap
