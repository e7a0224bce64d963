// The plug-in's HTTP layer through the real host's Conduit table, against
// our recording peer: exact request bytes, replies cut short, one-way
// messages, background reading.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/runtime/core/event_loop.h"
#include "net/http/http_request.h"
#include "tests/support/live_host.h"
#include "tests/support/loopback_port.h"
#include "tests/support/recording_server.h"

namespace vidadi {
namespace {

using verdant::testing::RecordingServer;

// Sends requests over a host connection to a recording server and checks both sides: the bytes the
// server received, and the calls the reply callback got. Each test fills an HTTPRequestState,
// passes an optional body writer, and gathers the reply through Collect into a Received. The
// server is shared by the whole suite while each test opens its own connection, so request counts
// only mean something relative to an earlier count or as the newest request. Background requests
// deliver nothing until the test pumps the host's pending work.
class BodyWriter : public CRequestWriter {
 public:
  BodyWriter(std::string type, std::string body) : type_(std::move(type)), body_(std::move(body)) {}
  const char* GetContentType() override { return type_.c_str(); }
  // Each call opens a new stream over body_, so one writer can serve several requests, as in the
  // one-way test, but it has to outlive the streams it hands out.
  SXStream GetBodyStream() override {
    return gHost.support->OpenMemoryStream(body_.data(), body_.size());
  }

 private:
  std::string type_;
  std::string body_;
};

struct Received {
  std::string bytes;
  // Holds the length of each call in order, the closing zero included, so a test can tell an
  // untouched callback from one that only got the final call.
  std::vector<std::size_t> lengths;
  int finalCalls = 0;
  std::int32_t finalError = 0;
};

bool Collect(SXFile, const char* bytes, std::size_t length, void* data, std::int32_t error) {
  auto& received = *static_cast<Received*>(data);
  received.lengths.push_back(length);
  // A length of zero marks the end of the reply, and only then is the error code kept. Data blocks
  // are appended and leave finalError alone.
  if (length == 0) {
    ++received.finalCalls;
    received.finalError = error;
    return true;
  }
  received.bytes.append(bytes, length);
  return true;
}

class HTTPLayer : public ::testing::Test {
 protected:
  // The suite owns the server through a raw static pointer, freed in TearDownTestSuite. When it
  // cannot start, the pointer is null and why_ holds the reason that SetUp reports.
  static void SetUpTestSuite() { server_ = RecordingServer::Start(why_).release(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    verdant::testing::LiveHost();
    if (server_ == nullptr) VIDADI_PEER_MISSING(why_);
    connection_ = gHost.conduit->OpenConnection("vidadi-test", nullptr, 0);
    const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 3000, 3000};
    gHost.conduit->SetTimeouts(connection_, &timeouts);
  }
  void TearDown() override {
    // TearDown also runs after a SetUp that stopped early, when connection_ is still 0 and there
    // is nothing to close.
    if (connection_ > 0) gHost.conduit->CloseConnection(connection_);
  }

  static RecordingServer* server_;
  static std::string why_;
  std::int32_t connection_ = 0;
};

RecordingServer* HTTPLayer::server_ = nullptr;
std::string HTTPLayer::why_;

TEST_F(HTTPLayer, ARequestGoesOutAsWrittenAndItsReplyEndsWithAFinalCall) {
  // The verb is left at its default here, and the request is expected to go out as a POST.
  HTTPRequestState state(connection_, nullptr);
  state.url = server_->Url("/xml");
  state.cookies = "a=b";
  AddRequestHeader(state, "SOAPAction", "\"urn:x\"");
  BodyWriter writer("text/xml; charset=UTF-8", "<q/>");
  Received received;
  EXPECT_EQ(SendRequest(state, &writer, &Collect, &received), 200);
  EXPECT_EQ(received.bytes, "<ok>fine</ok>");
  EXPECT_EQ(received.finalCalls, 1);
  EXPECT_EQ(received.lengths.back(), 0u);
  EXPECT_EQ(state.contentType, "text/xml");
  // Before sending, the list held SOAPAction; afterwards it holds the reply's headers instead, so
  // a state's request headers do not survive the call.
  ASSERT_EQ(state.headers.size(), 1u);
  EXPECT_EQ(state.headers[0].name, "Content-Type");

  // The request count doubles as the number of the newest request.
  const std::string request = server_->Request(server_->RequestCount());
  EXPECT_TRUE(request.starts_with("POST /xml HTTP/1.1\r\n")) << request;
  // Our headers, in our order, once each; none that curl adds on its own.
  EXPECT_NE(request.find("\r\nContent-Type: text/xml; charset=UTF-8\r\nCookie: a=b\r\n"
                         "SOAPAction: \"urn:x\"\r\n"),
            std::string::npos)
      << request;
  EXPECT_EQ(request.find("Expect:"), std::string::npos);
  // The second search starts one character past the first match, so it finds something only if the
  // header was sent twice.
  EXPECT_EQ(request.find("Content-Type:", request.find("Content-Type:") + 1), std::string::npos);
  EXPECT_TRUE(request.ends_with("\r\nContent-Length: 4\r\n\r\n<q/>")) << request;
}

TEST_F(HTTPLayer, AOneByteReplyReachesTheCallback) {
  HTTPRequestState state(connection_, nullptr);
  state.verb = "GET";
  state.url = server_->Url("/one");
  Received received;
  EXPECT_EQ(SendRequest(state, nullptr, &Collect, &received), 200);
  EXPECT_EQ(received.bytes, "1");
  EXPECT_EQ(received.lengths, (std::vector<std::size_t>{1, 0}));
}

TEST_F(HTTPLayer, AReplyCutShortFailsWithTheBytesThatCame) {
  for (const char* path : {"/cut", "/cut-chunked"}) {
    HTTPRequestState state(connection_, nullptr);
    state.verb = "GET";
    state.url = server_->Url(path);
    Received received;
    // A broken reply returns 0 and not the status the server began with, yet the bytes that
    // arrived are delivered, followed by one final call that carries the error.
    EXPECT_EQ(SendRequest(state, nullptr, &Collect, &received), 0) << path;
    EXPECT_EQ(state.networkError, kNetErrAborted) << path;
    EXPECT_TRUE(received.bytes.starts_with("<a><b>")) << path;
    EXPECT_EQ(received.finalCalls, 1) << path;
    EXPECT_EQ(received.finalError, kNetErrAborted) << path;
  }
}

TEST_F(HTTPLayer, LineBreaksInAnyHeaderAreRefusedBeforeAnythingIsSent) {
  HTTPRequestState state(connection_, nullptr);
  state.url = server_->Url("/record");
  EXPECT_NE(CatchHostError([&] { AddRequestHeader(state, "X-A", "1\r\nX-Injected: 1"); }), 0);
  EXPECT_NE(CatchHostError([&] { AddRequestHeader(state, "X-A\nX-B", "1"); }), 0);
  EXPECT_TRUE(state.headers.empty());
  // The server has already counted the requests of earlier tests, so only the difference matters.
  const int before = server_->RequestCount();
  Received received;
  // Cookies and the body's content type do not pass through AddRequestHeader, so SendRequest has
  // to check them itself.
  state.cookies = "a=b\r\nX-Injected: 1";
  EXPECT_NE(CatchHostError([&] { SendRequest(state, nullptr, &Collect, &received); }), 0);
  // Cleared so that the next refusal can come only from the content type. The last case passes no
  // writer for the same reason, leaving the header as the sole cause.
  state.cookies.clear();
  BodyWriter badType("text/xml\r\nX-Injected: 1", "<q/>");
  EXPECT_NE(CatchHostError([&] { SendRequest(state, &badType, &Collect, &received); }), 0);
  state.headers.push_back({"X-A", "1\nX-Injected: 1"});  // even when put there directly
  EXPECT_NE(CatchHostError([&] { SendRequest(state, nullptr, &Collect, &received); }), 0);
  // Nothing may arrive: there is no event to await, so a request that
  // slipped out is given a moment to reach the server.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(server_->RequestCount(), before);
  EXPECT_TRUE(received.lengths.empty());
}

TEST_F(HTTPLayer, OneWayMessagesReportOnlyWhetherTheyWentOut) {
  HTTPRequestState answered(connection_, nullptr);
  answered.url = server_->Url("/status/500");
  answered.oneWay = true;
  BodyWriter writer("text/xml", "<m/>");
  Received received;
  // The server's status is still the result, even a 500, but the callback is not called at all,
  // not even for the end of the reply.
  EXPECT_EQ(SendRequest(answered, &writer, &Collect, &received), 500);
  EXPECT_TRUE(received.lengths.empty());  // nothing read

  HTTPRequestState nobody(connection_, nullptr);
  const int port = verdant::testing::FreeLoopbackPort();
  // Nobody is expected to listen on a port just found free, so the connection is refused: the
  // result is 0 and the reason is in networkError.
  nobody.url = "http://127.0.0.1:" + std::to_string(port) + "/";
  nobody.oneWay = true;
  EXPECT_EQ(SendRequest(nobody, &writer, &Collect, &received), 0);
  EXPECT_EQ(nobody.networkError, kNetErrNoConnection);

  HTTPRequestState unsent(kNoHTTPConnection, nullptr);
  unsent.url = server_->Url("/");
  EXPECT_EQ(SendRequest(unsent, &writer, &Collect, &received), 0);
}

// Watches the caller's counter by reference while pending work runs. At the deadline it simply
// returns, so the caller has to check the count itself to notice a reply that never ended.
void PumpUntil(const int& calls, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
    verdant::RunPendingWork(verdant::NowTicks() + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The reading's own idle step after the final call closes its file.
  verdant::RunPendingWork(verdant::NowTicks() + 1);
}

TEST_F(HTTPLayer, BackgroundReadingDeliversEveryBlockThenTheFinalCall) {
  struct Case {
    const char* path;
    std::int32_t status;
    const char* body;
    std::int32_t error;
  };
  // An HTTP error status is not a network error: the 404 delivers its body and ends with error 0.
  // The cut reply is the reverse, with status 0 and an error after the partial body.
  for (const Case& test :
       {Case{"/xml", 200, "<ok>fine</ok>", 0}, Case{"/status/404", 404, "status body", 0},
        Case{"/cut", 0, "<a><b>cut</b>", kNetErrAborted}}) {
    // The state and the received record are used by the reading after SendRequest has returned, so
    // both have to live until PumpUntil is done.
    HTTPRequestState state(connection_, nullptr);
    state.verb = "GET";
    state.url = server_->Url(test.path);
    state.async = true;
    Received received;
    // In the background case 0 does not mean failure. The real outcome appears later in
    // state.status and in the final call.
    EXPECT_EQ(SendRequest(state, nullptr, &Collect, &received), 0);
    EXPECT_TRUE(received.lengths.empty());  // nothing before idle time
    PumpUntil(received.finalCalls, 10);
    EXPECT_EQ(received.finalCalls, 1) << test.path;
    EXPECT_EQ(received.bytes, test.body) << test.path;
    EXPECT_EQ(received.finalError, test.error) << test.path;
    EXPECT_EQ(state.status, test.status) << test.path;
  }
}

TEST_F(HTTPLayer, AGetDeliversOnlyASuccessfulReplyAndAsksForTheUsersLanguage) {
  // LC_ALL overrides LC_MESSAGES, so it has to go first or the language set next would have no
  // effect.
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
  Received missing;
  EXPECT_FALSE(HTTPGet(connection_, nullptr, server_->Url("/status/404"), &Collect, &missing, {}));
  // For an unsuccessful status the callback hears nothing, neither the error page nor a final
  // call; the false result is the only sign.
  EXPECT_TRUE(missing.lengths.empty());
  Received found;
  EXPECT_TRUE(
      HTTPGet(connection_, nullptr, server_->Url("/xml"), &Collect, &found, {{"X-Extra", "yes"}}));
  EXPECT_EQ(found.bytes, "<ok>fine</ok>");
  EXPECT_EQ(found.finalCalls, 1);
  const std::string request = server_->Request(server_->RequestCount());
  EXPECT_TRUE(request.starts_with("GET /xml HTTP/1.1\r\n")) << request;
  EXPECT_NE(request.find("\r\nX-Extra: yes\r\n"), std::string::npos);
  // The locale pt_BR.UTF-8 loses its character set and its underscore becomes a hyphen, giving
  // pt-BR.
  EXPECT_NE(request.find("\r\nAccept-Language: pt-BR\r\n"), std::string::npos) << request;
  // A locale that names no language asks for none.
  setenv("LC_MESSAGES", "C", 1);
  EXPECT_TRUE(HTTPGet(connection_, nullptr, server_->Url("/xml"), &Collect, &found, {}));
  EXPECT_EQ(server_->Request(server_->RequestCount()).find("Accept-Language"), std::string::npos);
  unsetenv("LC_MESSAGES");
}

}  // namespace
}  // namespace vidadi
