#pragma once
// A request as a host file (the device behind a path of Conduit's file
// system): headers and body are collected until the request is sent, then
// reads take the reply. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conduit_table.h"
#include "host/net/http_transfer.h"
#include "host/runtime/files/file_device.h"

namespace verdant {

/// The record behind a request path: what MakePath was given.
class RequestPath : public DevicePath {
 public:
  RequestPath(std::string url, std::string verb) : url_(std::move(url)), verb_(std::move(verb)) {}
  std::string Describe() const override { return verb_ + " " + url_; }
  const std::string& url() const { return url_; }
  const std::string& verb() const { return verb_; }

 private:
  std::string url_;
  std::string verb_;
};

class HttpRequestFile : public FileDevice {
 public:
  explicit HttpRequestFile(const RequestPath& path);
  ~HttpRequestFile() override;

  /// A request file behind a host file; raises kErrBadParameter otherwise.
  static HttpRequestFile& Of(SXFile file);

  // FileDevice: the first read sends; a write of no bytes sends; closing
  // a request never sent sends it and lets it finish on its own.
  std::size_t Read(void* buffer, std::size_t size) override;
  std::size_t Write(const void* buffer, std::size_t size) override;
  void Close() override;
  std::string Url() const override { return path_->url(); }

  void UseConnection(std::int32_t connection, void* credentials);
  void AddHeader(const std::string& name, const std::string& value);
  /// Waits for the reply's headers (sending first when needed).
  std::int32_t Status();
  std::optional<std::string> ResponseHeader(const std::string& name, std::int32_t index);
  std::int32_t NetworkError();

  /// Background reading (async_reads.h drives it).
  void StartAsyncRead(SXFile self, void* buffer, std::int64_t offset, std::size_t length,
                      ConduitReadProc proc, void* clientData);
  /// Runs the pending read's completion when it can; answers whether it ran.
  bool CompleteAsyncRead();

 private:
  struct AsyncRead {
    SXFile file;
    void* buffer;
    std::int64_t offset;
    std::size_t length;
    ConduitReadProc proc;
    void* clientData;
  };

  void Send();
  /// Asks the connection's procedure when the server wants credentials.
  void AnswerChallenge();
  void WaitFor(bool (HttpRequestFile::*ready)());
  bool BytesOrEnd();
  bool HeadersArrived();
  std::string What() const { return path_->Describe(); }

  std::shared_ptr<const DevicePath> pathKeeper_;
  const RequestPath* path_;
  std::int32_t connection_ = 0;  // 0: the first open connection
  void* credentials_ = nullptr;
  std::vector<std::string> headers_;
  std::string body_;
  std::shared_ptr<HttpTransfer> transfer_;
  std::optional<AsyncRead> asyncRead_;
  bool oneWay_ = false;  // sent by closing: left to finish
};

/// True while a blocking request waits: the host's own background work
/// should hold still (a login dialog the request asks may run events), since
/// the script that waits is not finished. A blocking request runs no events
/// of its own; a request that must not hold up the window reads in the
/// background (StartAsyncRead).
bool BlockingRequestWaiting();

}  // namespace verdant
