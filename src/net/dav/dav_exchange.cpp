#include "net/dav/dav_exchange.h"

#include <array>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/dav/dav_request_file.h"

namespace vidadi::dav {

namespace {
// The host hands over at most a block each idle pass: a small one makes a
// large answer take thousands of passes.
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::int32_t kCompletionTicks = 0;
}  // namespace

struct DavExchange::Pending {
  DavExchange* exchange;
  std::size_t index;
  std::unique_ptr<RequestFile> request;
  std::unique_ptr<DavAnswer> answer;
  std::int64_t offset = 0;
  bool ended = false;
  std::array<char, kBlock> buffer;
};

DavExchange::DavExchange(std::vector<DavRequestSpec> specs, Done done)
    : specs_(std::move(specs)),
      replies_(specs_.size()),
      results_(specs_.size(), -1),
      done_(std::move(done)) {}

std::unique_ptr<DavExchange> DavExchange::Start(const DavSession& session,
                                                std::vector<DavRequestSpec> specs, Done done) {
  std::unique_ptr<DavExchange> exchange(new DavExchange(std::move(specs), std::move(done)));
  DavExchange& self = *exchange;
  for (std::size_t i = 0; i < self.specs_.size(); ++i) {
    auto one = std::make_unique<Pending>();
    one->exchange = &self;
    one->index = i;
    Pending& pending = *one;
    self.pending_.push_back(std::move(one));
    if (!InternetTablePresent()) {
      self.replies_[i].failure = "the host offers no HTTP service";
      self.End(pending, 0, true);
      continue;
    }
    if ((self.specs_[i].mode & kFileModeRead) == 0) {  // nothing to fetch: an empty local file
      const std::int32_t code = CatchHostError([&] {
        if (self.specs_[i].keepReply)
          self.replies_[i].file =
              std::make_unique<DavOpenFile>(self.specs_[i].url, self.specs_[i].mode);
      });
      self.results_[i] = code == 0 ? 0 : -1;
      if (code != 0) self.replies_[i].failure = HostErrorText(code);
      pending.ended = true;
      ++self.ended_;
      continue;
    }
    const std::int32_t code = CatchHostError([&] {
      pending.request = OpenAndSend(session, self.specs_[i], self.replies_[i]);
      if (!pending.request) return;
      pending.answer = std::make_unique<DavAnswer>(self.specs_[i], self.replies_[i]);
      self.ReadOn(pending);
    });
    if (code != 0 || !pending.request) self.End(pending, code, true);
  }
  if (self.ended_ == self.specs_.size() && !self.idleRegistered_) {
    self.idleRegistered_ = true;
    gHost.verdView->RegisterIdleProc(&DavExchange::OnIdle, &self, kCompletionTicks);
  }
  return exchange;
}

DavExchange::~DavExchange() {
  // Closing a request file cancels its read: OnRead is not called again.
  pending_.clear();
  if (idleRegistered_)
    CatchHostError([&] { gHost.verdView->UnregisterIdleProc(&DavExchange::OnIdle, this); });
}

void DavExchange::ReadOn(Pending& one) {
  gHost.conduit->ReadAsync(one.request->file(), one.buffer.data(), one.offset, one.buffer.size(),
                           &DavExchange::OnRead, &one);
}

void DavExchange::OnRead(SXFile, void*, std::int64_t, std::int32_t, std::size_t length,
                         std::int32_t error, void* clientData) {
  auto& one = *static_cast<Pending*>(clientData);
  one.exchange->Received(one, length, error);
}

void DavExchange::Received(Pending& one, std::size_t length, std::int32_t error) {
  if (one.ended) return;
  bool more = false;
  const std::int32_t code = CatchHostError([&] {
    if (length == 0 || error != 0) return;
    if (!one.answer->Take(one.buffer.data(), length)) return;
    one.offset += static_cast<std::int64_t>(length);
    ReadOn(one);
    more = true;
  });
  if (!more) End(one, code, false);
}

void DavExchange::End(Pending& one, std::int32_t code, bool readFailed) {
  if (one.ended) return;
  one.ended = true;
  std::int32_t result = -1;
  if (code == 0 && one.request && one.answer) {
    code = CatchHostError([&] { result = one.answer->Finish(one.request->file(), readFailed); });
  }
  results_[one.index] = Settle(code, result, specs_[one.index], replies_[one.index]);
  // The request's file closes now that its answer is read (the host allows
  // that inside the read's own completion).
  one.request.reset();
  one.answer.reset();
  if (++ended_ < specs_.size() || idleRegistered_) return;
  idleRegistered_ = true;
  gHost.verdView->RegisterIdleProc(&DavExchange::OnIdle, this, kCompletionTicks);
}

void DavExchange::OnIdle(void* clientData) {
  auto& self = *static_cast<DavExchange*>(clientData);
  self.idleRegistered_ = false;
  gHost.verdView->UnregisterIdleProc(&DavExchange::OnIdle, &self);
  // Taken out first: the completion may destroy the exchange.
  Done done = std::move(self.done_);
  std::vector<std::int32_t> results = std::move(self.results_);
  std::vector<DavReply> replies = std::move(self.replies_);
  if (!done) return;
  const std::int32_t code = CatchHostError([&] { done(std::move(results), std::move(replies)); });
  // An idle procedure has nobody to hand the error to but the warning channel.
  if (code != 0) Warn({"finish a WebDAV exchange", "", HostErrorText(code)});
}

}  // namespace vidadi::dav
