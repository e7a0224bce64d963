#pragma once
// One request on the wire: the connection and credentials chosen, the
// headers set, the body sent, the reply's blocks fed to a response reader,
// and the outcome read into the record.

#include <memory>

#include "core/agg/agg.h"
#include "net/http/http_request.h"
#include "soap/mime/multipart_reader.h"
#include "soap/request/request_body.h"
#include "soap/request/response_readers.h"

namespace vidadi::soap {

class SoapExchange {
 public:
  /// Builds the body; `ok()` is false (with a SOAPError description) when
  /// it could not be written.
  SoapExchange(CAgg record, bool asynchronous);
  ~SoapExchange();
  SoapExchange(const SoapExchange&) = delete;
  SoapExchange& operator=(const SoapExchange&) = delete;

  bool ok() const { return ok_; }
  /// The status Send answered, or what the background reading learnt.
  std::int32_t status() const;
  /// True when a started asynchronous request will report its end.
  bool WillCallBack() const;
  CAgg& record() { return record_; }
  /// Sends; `done` is called (asynchronous requests) after the final block.
  std::int32_t Send(void (*done)(void*), void* doneData);
  /// Reads the outcome into the record; answers success. `asynchronous`
  /// picks the fault description of handlers.
  bool Finish(std::int32_t status, bool asynchronous);

 private:
  static bool OnBlock(SXFile file, const char* bytes, std::size_t length, void* data,
                      std::int32_t networkError);
  bool DecodeSoap(bool asynchronous);

  CAgg record_;
  CAgg credentials_;  // what the authentication procedure is handed
  RequestBody body_;
  std::unique_ptr<HTTPRequestState> state_;
  std::unique_ptr<CResponseReader> reader_;
  CMultipartReader* parts_ = nullptr;  // owned by state_ while it reads
  std::unique_ptr<CMultipartReply> keptParts_;
  void (*done_)(void*) = nullptr;
  void* doneData_ = nullptr;
  bool ok_ = false;
  bool ended_ = false;
  bool described_ = false;
  std::int32_t sendStatus_ = -1;
  std::size_t replyBytes_ = 0;  // of the body, as the blocks came
};

}  // namespace vidadi::soap
