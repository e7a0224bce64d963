#include "soap/request/soap_executor.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/warnings/warning_channel.h"
#include "soap/request/soap_exchange.h"
#include "soap/request/soap_request_record.h"

namespace vidadi::soap {

namespace {

/// One asynchronous request, from its start until it has delivered once;
/// it deletes itself after delivering.
class CAsyncRequestHandler {
 public:
  explicit CAsyncRequestHandler(CAgg record) : exchange_(std::move(record), true) {}
  virtual ~CAsyncRequestHandler() {
    if (scheduled_) gHost.verdView->UnregisterIdleProc(&OnIdle, this);
  }
  CAsyncRequestHandler(const CAsyncRequestHandler&) = delete;
  CAsyncRequestHandler& operator=(const CAsyncRequestHandler&) = delete;

  /// Sends; a failure before the reply delivers at the next idle time.
  void Start() {
    if (!exchange_.ok()) {
      failedEarly_ = true;
      Schedule();
      return;
    }
    exchange_.Send(&OnDone, this);
    if (!exchange_.WillCallBack()) Schedule();
  }

 protected:
  /// (response, error, header); the description is the error on failure.
  virtual void Deliver(CAgg& response, CAgg& error, CAgg& header) = 0;

 private:
  static void OnDone(void* data) { static_cast<CAsyncRequestHandler*>(data)->Schedule(); }
  void Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    gHost.verdView->RegisterIdleProc(&OnIdle, this, 0);
  }
  static void OnIdle(void* data) {
    const std::unique_ptr<CAsyncRequestHandler> self(static_cast<CAsyncRequestHandler*>(data));
    gHost.verdView->UnregisterIdleProc(&OnIdle, data);
    self->scheduled_ = false;
    // An idle procedure must not raise: the request's own record carries its outcome.
    Guarded(false, WarnOnError("complete a SOAP request", ""), [&] {
      self->Complete();
      return true;
    });
  }
  void Complete() {
    CAgg& record = exchange_.record();
    const bool succeeded = !failedEarly_ && exchange_.Finish(exchange_.status(), true);
    CAgg& response = Entry(record, "response");
    CAgg& header = Entry(record, "header");
    if (succeeded) {
      CAgg noError;
      Deliver(response, noError, header);
    } else {
      CAgg description = response;
      Deliver(response, description, header);
    }
  }
  SoapExchange exchange_;
  bool scheduled_ = false;
  bool failedEarly_ = false;
};

class CJSAsyncRequestHandler : public CAsyncRequestHandler {
 public:
  CJSAsyncRequestHandler(CAgg record, QSHFTObject handler)
      : CAsyncRequestHandler(std::move(record)), handler_(handler) {
    gHost.qshft->HoldObject(handler_);
    gHost.qshft->AwaitCallback(true);  // a batch run waits for the handler
    // The handler answers as the script that asked, not as whatever runs
    // when the reply comes (a trusted script's dialog, say).
    documentsOwn_ = gHost.qshft->InOwnDocumentScript(gHost.qshft->GetEngine(handler_));
  }
  ~CJSAsyncRequestHandler() override {
    WarnOfHostError("let go of a SOAP request's handler", "",
                    [&] { gHost.qshft->ReleaseObject(handler_); });  // release cannot fail
    gHost.qshft->AwaitCallback(false);
  }

 private:
  void Deliver(CAgg& response, CAgg& error, CAgg& header) override {
    const QSHFTTable& qs = *gHost.qshft.table;
    const QSHFTContext engine = qs.GetEngine(handler_);
    qs.EnterEngine(engine);
    CQS::Val values[] = {CQS::Val(engine), CQS::Val(engine, ""), CQS::Val(engine),
                         CQS::Val(engine)};
    CAggToQSValue(values[0].handle(), response);
    CAggToQSValue(values[2].handle(), error);
    CAggToQSValue(values[3].handle(), header);
    const QSHFTValue raw[] = {values[0].handle(), values[1].handle(), values[2].handle(),
                              values[3].handle()};
    const QSHFTObject args = qs.NewArgumentList(engine, raw, 4);
    CQS::Val result(engine);
    // Its errors are the script's. No document goes with the call: its
    // document may be gone by now.
    const std::int32_t code = CatchHostError([&] {
      if (documentsOwn_)
        CallOwnDocumentScript(handler_, nullptr, "response", args, result.handle());
      else
        CallScriptMethod(handler_, "response", args, result.handle());
    });
    qs.ReleaseObject(args);
    qs.LeaveEngine(engine);
    Reraise(code);  // once the engine is left
  }

  QSHFTObject handler_;
  bool documentsOwn_ = false;  // a document's (or comments file's) own script asked
};

class CProcRequestHandler : public CAsyncRequestHandler {
 public:
  CProcRequestHandler(CAgg record, SoapCabinetCallback callback, void* clientData)
      : CAsyncRequestHandler(std::move(record)), callback_(callback), clientData_(clientData) {}

 private:
  void Deliver(CAgg& response, CAgg&, CAgg&) override {
    const SXCabinet cabinet = response.ToCabinet();
    callback_(cabinet, clientData_);
    gHost.sxExtra->DestroyCabinet(cabinet);
  }

  SoapCabinetCallback callback_;
  void* clientData_;
};

}  // namespace

bool ExecuteSOAPRequest(CAgg& record) {
  SoapExchange exchange(std::move(record), false);
  bool succeeded = false;
  if (exchange.ok()) {
    const std::int32_t status = exchange.Send(nullptr, nullptr);
    succeeded = exchange.Finish(status, false);
  }
  record = std::move(exchange.record());
  return succeeded;
}

void StartScriptAsyncRequest(CAgg record, QSHFTObject handler) {
  auto request = std::make_unique<CJSAsyncRequestHandler>(std::move(record), handler);
  request.release()->Start();  // it deletes itself once it has delivered
}

void StartProcAsyncRequest(CAgg record, SoapCabinetCallback callback, void* clientData) {
  auto request = std::make_unique<CProcRequestHandler>(std::move(record), callback, clientData);
  request.release()->Start();
}

}  // namespace vidadi::soap
