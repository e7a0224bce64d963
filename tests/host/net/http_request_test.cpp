// Requests as host files, through the served Conduit and VerdSupport tables,
// against a real Apache on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/tables/served_tables.h"
#include "tests/support/apache_server.h"
#include "tests/support/loopback_port.h"

namespace {

using namespace verdant;
using verdant::testing::ApacheServer;

// Sends requests through the served tables as a host would, treating each request as a file. Open
// makes a path from a request spec, opens it and binds the connection; the request goes out when a
// reply is first needed, on an empty write, or at close. The tests on the fixture share one Apache
// and its document folder, while each gets a connection of its own. Login and asynchronous
// callbacks reach their state through the pointer given with the request. The timeout test stands
// apart and uses a bare listening socket.
const ConduitTable& Conduit() { return ConduitServed().table; }
const VerdSupportTable& Support() { return VerdSupportServed().table; }

// The digest realm named here must equal the one passed to WriteDigestUsers, because a digest
// password hash covers user, realm and password together.
constexpr const char* kApacheConfig = R"(
<Location "/basic">
  AuthType Basic
  AuthName "Basic Realm"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Location>
<Location "/digest">
  AuthType Digest
  AuthName "Digest Realm"
  AuthDigestDomain /digest/
  AuthDigestProvider file
  AuthUserFile "@ROOT@/digest.users"
  Require valid-user
</Location>
Redirect 302 /moved /hello.txt
)";

// The server lives for the whole suite and the connection for one test. A failed start leaves
// apache_ null and the reason in why_, which SetUp then reports for each test.
class ConduitRequests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The suite takes ownership from the smart pointer here, and TearDownTestSuite deletes the
    // server.
    apache_ = ApacheServer::Start(kApacheConfig, why_).release();
    if (apache_ == nullptr) return;
    apache_->WriteFile("hello.txt", "hello, world\n");
    apache_->WriteFile("one.txt", "x");
    apache_->WriteFile("basic/secret.txt", "basic secret");
    apache_->WriteFile("digest/secret.txt", "digest secret");
    apache_->WriteBasicUsers("ann", "pass word");
    apache_->WriteDigestUsers("Digest Realm", "bob", "s3cret");
    // Apache hands a CGI script the request's Content-Type as CONTENT_TYPE, its Depth header as
    // HTTP_DEPTH and its body on standard input, so the reply shows what really went over the
    // wire.
    apache_->WriteScript("echo",
                         "#!/bin/sh\nprintf 'Content-Type: text/plain\\n\\n'\n"
                         "printf '%s %s\\n' \"$REQUEST_METHOD\" \"$CONTENT_TYPE\"\n"
                         "printf 'depth=%s\\n' \"$HTTP_DEPTH\"\ncat\n");
    apache_->WriteScript("slow",
                         "#!/bin/sh\nprintf 'Content-Type: text/plain\\n\\n'\n"
                         "printf 'first '\nsleep 3\nprintf 'last'\n");
  }
  static void TearDownTestSuite() {
    delete apache_;
    apache_ = nullptr;
  }
  void SetUp() override {
    if (apache_ == nullptr) VIDADI_PEER_MISSING(why_);
    Conduit().Initialize();
    connection_ = Conduit().OpenConnection("verdant-test", nullptr, 0);
    // The slow script is silent for 3 s between its writes: within what the
    // connection allows a server to be silent.
    const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 5000, 5000};
    Conduit().SetTimeouts(connection_, &timeouts);
  }
  void TearDown() override {
    // The number is still 0 when SetUp ended before opening a connection.
    if (connection_ > 0) Conduit().CloseConnection(connection_);
  }

  // The path is released as soon as the file is open, and the file goes on working without it; the
  // caller closes the file. Binding the connection here, before anything is read, puts its
  // timeouts and login in force for the request. An EXPECT is used because a gtest ASSERT cannot
  // leave a function that returns a value.
  SXFile Open(const std::string& url, const char* verb) {
    const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), verb, 0};
    SXPath path = Support().MakePath(Conduit().InternetFileSystem(), InternAtom("EFSOpenData"),
                                     &spec, nullptr);
    SXFile file = nullptr;
    EXPECT_EQ(Support().OpenFile(Conduit().InternetFileSystem(), path, 3, &file), 0);
    Support().ReleasePath(Conduit().InternetFileSystem(), path);
    Conduit().SetRequestConnection(file, connection_, nullptr);
    return file;
  }

  // Reads until a call yields 0 bytes. A reply longer than the 700-byte block takes several reads:
  // 1500 bytes need at least three, plus the empty one that ends the loop.
  static std::string ReadAll(SXFile file) {
    std::string reply;
    char block[700];
    for (std::size_t got; (got = Support().ReadFileBytes(file, block, sizeof block)) > 0;)
      reply.append(block, got);
    return reply;
  }

  // The value comes back in a block the caller must free, so it is copied first. An absent header
  // becomes "(none)", which keeps it distinct from a header with an empty value.
  std::string Header(SXFile file, const char* name) {
    char* value = Conduit().GetResponseHeader(file, name, 0);
    if (value == nullptr) return "(none)";
    std::string text = value;
    FreeBlock(value);
    return text;
  }

  static ApacheServer* apache_;
  static std::string why_;
  std::int32_t connection_ = 0;
};

ApacheServer* ConduitRequests::apache_ = nullptr;
std::string ConduitRequests::why_;

TEST_F(ConduitRequests, GetReadsTheReplyAndItsHeaders) {
  const StHostFrame frame;
  SXFile file = Open(apache_->Url("/hello.txt"), "GET");
  // Nothing was sent explicitly: the first read sends the request and waits for the reply.
  EXPECT_EQ(ReadAll(file), "hello, world\n");
  EXPECT_EQ(Conduit().RequestStatus(file), 200);
  // The lower-case name finds the header too, so the lookup ignores case. The length of 13 below
  // is the 12 characters of the greeting plus its line feed.
  EXPECT_EQ(Header(file, "content-type"), "text/plain");
  EXPECT_EQ(Header(file, "Content-Length"), "13");
  EXPECT_EQ(Header(file, "X-None"), "(none)");
  EXPECT_EQ(Conduit().RequestNetworkError(file), kNetErrNone);
  Support().CloseFile(file);
}

TEST_F(ConduitRequests, StatusesComeBackAsTheServerSentThem) {
  const StHostFrame frame;
  SXFile missing = Open(apache_->Url("/missing.txt"), "GET");
  // Asking for the status is enough to send the request; the body need not be read.
  EXPECT_EQ(Conduit().RequestStatus(missing), 404);
  Support().CloseFile(missing);
  // A redirection is the reply; it is not followed.
  SXFile moved = Open(apache_->Url("/moved"), "GET");
  EXPECT_EQ(Conduit().RequestStatus(moved), 302);
  EXPECT_EQ(Header(moved, "Location"), apache_->Url("/hello.txt"));
  Support().CloseFile(moved);
}

TEST_F(ConduitRequests, TheBodyAndHeadersGoOutWithTheVerb) {
  const StHostFrame frame;
  // The lower-case "propfind" checks that a verb is sent as given, without being folded to
  // capitals.
  for (const char* verb : {"POST", "PUT", "PROPFIND", "propfind"}) {
    SXFile file = Open(apache_->Url("/cgi-bin/echo"), verb);
    Conduit().AddRequestHeaderField(file, "Content-Type", "text/xml; charset=UTF-8");
    // A complete header line may carry its own line end, as long as it holds a single header.
    Conduit().AddRequestHeader(file, "Depth: 1\r\n");
    const std::string body = "<a>body</a>";
    EXPECT_EQ(Support().WriteFileBytes(file, body.data(), body.size()), body.size());
    Support().WriteFileBytes(file, nullptr, 0);  // sends
    EXPECT_EQ(Conduit().RequestStatus(file), 200) << verb;
    // For POST the script answers "POST text/xml; charset=UTF-8", then "depth=1", then the body
    // unchanged.
    EXPECT_EQ(ReadAll(file), std::string(verb) + " text/xml; charset=UTF-8\ndepth=1\n" + body);
    Support().CloseFile(file);
  }
}

TEST_F(ConduitRequests, LineBreaksInHeadersAreRefused) {
  const StHostFrame frame;
  SXFile file = Open(apache_->Url("/hello.txt"), "GET");
  struct Case {
    const char* name;
    const char* value;
  };
  // The first value would put a second header line into the request. The others cover a bare line
  // feed at the end of a value, a line break inside a name, an empty name and a name with a space.
  for (const Case& bad : {Case{"X-A", "1\r\nX-Injected: 2"}, Case{"X-A", "1\n"},
                          Case{"X-A\r\nX-B", "1"}, Case{"", "1"}, Case{"X A", "1"}}) {
    EXPECT_THROW(Conduit().AddRequestHeaderField(file, bad.name, bad.value), HostError)
        << bad.name << ": " << bad.value;
  }
  // One closing line end is accepted elsewhere, but here a second header follows it, so the whole
  // call is refused.
  EXPECT_THROW(Conduit().AddRequestHeader(file, "X-A: 1\r\nX-B: 2\r\n"), HostError);
  Support().CloseFile(file);
  // A verb with a line break cannot make a path at all.
  const std::string url = apache_->Url("/");
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), "GET\r\nX: 1", 0};
  EXPECT_THROW(
      Support().MakePath(Conduit().InternetFileSystem(), InternAtom("EFSOpenData"), &spec, nullptr),
      HostError);
}

struct Login {
  std::string user;
  std::string password;
  std::vector<std::string> asked;  // realm/attempt
};
// Stands in for the credentials when a request was bound with a null pointer, as Open does.
Login* gLogin = nullptr;

// Answers a challenge with the wrong password on attempt 1, the stored one on attempt 2, and gives
// up from attempt 3 on. Each call is logged before that decision, so a refusal counts as asked.
// The answers are returned in blocks from AllocateBlock, with one byte more than the text for its
// terminator.
bool AnswerLogin(const char* server, const char* realm, char** user, char** password,
                 std::int32_t attempt, void* scheme, void* credentials) {
  Login& login = *static_cast<Login*>(credentials != nullptr ? credentials : gLogin);
  login.asked.push_back(std::string(realm) + "/" + std::to_string(attempt) + "@" +
                        static_cast<const char*>(scheme) + "://" + server);
  if (attempt > 2) return false;
  // The first attempt is wrong on purpose: the second must be asked.
  const std::string typed = attempt == 1 ? "wrong" : login.password;
  *user = static_cast<char*>(AllocateBlock(login.user.size() + 1));
  std::strcpy(*user, login.user.c_str());
  *password = static_cast<char*>(AllocateBlock(typed.size() + 1));
  std::strcpy(*password, typed.c_str());
  return true;
}

TEST_F(ConduitRequests, BasicAndDigestChallengesAskTheLoginWithTheAttempt) {
  const StHostFrame frame;
  Conduit().EnableAuthentication(connection_, true);
  Conduit().SetAuthenticationProc(connection_, &AnswerLogin);
  // The server name the callback receives includes the port, so the expected text needs it as
  // well.
  const std::string server = "http://127.0.0.1:" + std::to_string(apache_->port());
  struct Case {
    const char* path;
    Login login;
    const char* body;
    const char* realm;
  };
  // The loop takes its cases by non-const reference because the callback writes into each login;
  // the temporary vector lives until the loop ends.
  for (Case& test : std::vector<Case>{
           {"/basic/secret.txt", {"ann", "pass word", {}}, "basic secret", "Basic Realm"},
           {"/digest/secret.txt", {"bob", "s3cret", {}}, "digest secret", "Digest Realm"}}) {
    SXFile file = Open(apache_->Url(test.path), "GET");
    // Open bound the connection with null credentials. Binding again before the first read gives
    // the request this case's login instead.
    Conduit().SetRequestConnection(file, connection_, &test.login);
    EXPECT_EQ(ReadAll(file), test.body);
    EXPECT_EQ(Conduit().RequestStatus(file), 200);
    const std::string realm = test.realm;
    // Exactly these entries mean that the wrong first answer led to a second question and the
    // right one ended the exchange.
    EXPECT_EQ(test.login.asked,
              (std::vector<std::string>{realm + "/1@" + server, realm + "/2@" + server}));
    Support().CloseFile(file);
  }
  // A login that gives up leaves the challenge as the reply.
  Login refusing{"ann", "never", {}};
  // This request keeps the null credentials from Open, so the callback falls back to this pointer.
  // It is cleared at the end because the login it points to is a local.
  gLogin = &refusing;
  SXFile file = Open(apache_->Url("/basic/secret.txt"), "GET");
  EXPECT_EQ(Conduit().RequestStatus(file), 401);
  // Attempt 1 sends "wrong", attempt 2 sends "never", which is not the user's password either, and
  // attempt 3 is logged and refused.
  EXPECT_EQ(refusing.asked.size(), 3u);
  Support().CloseFile(file);
  gLogin = nullptr;
}

// State shared between a test and its read callback. It must be constructed on the main thread,
// whose id it records, and must outlive the reads, which fill its buffer and carry a pointer to
// it.
struct AsyncRun {
  std::string reply;
  int calls = 0;
  bool ended = false;
  std::int32_t error = 0;
  bool onMainThread = true;
  std::thread::id main = std::this_thread::get_id();
  char buffer[512];
};

// Keeps a chain of reads going: each completion copies its block out, then asks for the next at
// offset plus length into the same buffer. After 512 bytes at offset 0 the next read starts at
// 512. A length of 0 ends the chain, with the error telling a normal end from a failure.
void OnAsyncRead(SXFile file, void* buffer, std::int64_t offset, std::int32_t, std::size_t length,
                 std::int32_t error, void* clientData) {
  auto& run = *static_cast<AsyncRun*>(clientData);
  ++run.calls;
  // Once false this stays false, so a single callback on another thread is not hidden by later
  // ones.
  run.onMainThread = run.onMainThread && std::this_thread::get_id() == run.main;
  if (length == 0) {
    run.ended = true;
    run.error = error;
    return;
  }
  // The offset reported is where this block starts, which must equal the bytes gathered so far; a
  // gap or a repeated block would show here.
  EXPECT_EQ(offset, static_cast<std::int64_t>(run.reply.size()));
  run.reply.append(static_cast<char*>(buffer), length);
  Conduit().ReadAsync(file, run.buffer, offset + static_cast<std::int64_t>(length),
                      sizeof run.buffer, &OnAsyncRead, &run);
}

// Runs the host's pending work on the calling thread, which is where the callbacks fire. The flag
// is taken by reference because a callback changes it during the loop, and the deadline keeps a
// lost completion from hanging the test.
void PumpUntil(const bool& done, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    RunPendingWork(NowTicks() + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(ConduitRequests, AsyncReadsCompleteOnTheMainThreadFromIdleTime) {
  const StHostFrame frame;
  std::string big;
  // This makes 48890 bytes, so with a 512-byte buffer the reply needs at least 96 reads that carry
  // data.
  for (int i = 0; i < 5000; ++i) big += "line " + std::to_string(i) + "\n";
  apache_->WriteFile("big.txt", big);
  AsyncRun run;
  SXFile file = Open(apache_->Url("/big.txt"), "GET");
  Conduit().ReadAsync(file, run.buffer, 0, sizeof run.buffer, &OnAsyncRead, &run);
  EXPECT_EQ(run.calls, 0);  // returns at once
  PumpUntil(run.ended, 10);
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.error, kNetErrNone);
  EXPECT_EQ(run.reply, big);
  EXPECT_TRUE(run.onMainThread);
  EXPECT_EQ(Conduit().RequestStatus(file), 200);
  Support().CloseFile(file);

  // A slow reply keeps the main thread free: idle work goes on meanwhile.
  AsyncRun slow;
  SXFile slowFile = Open(apache_->Url("/cgi-bin/slow"), "GET");
  Conduit().ReadAsync(slowFile, slow.buffer, 0, sizeof slow.buffer, &OnAsyncRead, &slow);
  const auto started = std::chrono::steady_clock::now();
  PumpUntil(slow.ended, 10);
  // The script sleeps for 3 s between its writes, so an end before 2 s would mean the second part
  // was not waited for.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_EQ(slow.reply, "first last");
  Support().CloseFile(slowFile);
}

TEST_F(ConduitRequests, ClosingAnUnsentRequestSendsIt) {
  const StHostFrame frame;
  apache_->WriteScript("record",
                       "#!/bin/sh\nprintf 'Content-Type: text/plain\\n\\n'\n"
                       "cat > \"$DOCUMENT_ROOT/recorded.txt\"\n");
  SXFile file = Open(apache_->Url("/cgi-bin/record"), "POST");
  Support().WriteFileBytes(file, "one-way", 7);
  Support().CloseFile(file);  // neither read nor the empty write
  std::string recorded;
  // The script runs on the server in its own time, so the file is polled for, with 50 ms between
  // tries. The shell creates it empty before cat fills it, which is why an empty reply is tried
  // again too.
  for (int i = 0; i < 100 && recorded.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SXFile check = Open(apache_->Url("/recorded.txt"), "GET");
    if (Conduit().RequestStatus(check) == 200) recorded = ReadAll(check);
    Support().CloseFile(check);
  }
  EXPECT_EQ(recorded, "one-way");
}

TEST(ConduitFailures, AServerThatNeverAnswersTimesOut) {
  const StHostFrame frame;
  // A socket that accepts (the kernel does) and never says a word.
  const int port = verdant::testing::FreeLoopbackPort();
  ASSERT_GT(port, 0);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // There is no call to accept: a client connects through the kernel's queue, so the connection
  // succeeds and the wait for a reply is what runs out.
  ASSERT_EQ(::listen(fd, 4), 0);
  Conduit().Initialize();
  const std::int32_t connection = Conduit().OpenConnection("verdant-test", nullptr, 0);
  const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 1000, 1000};
  Conduit().SetTimeouts(connection, &timeouts);
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), "GET", 0};
  SXPath path =
      Support().MakePath(Conduit().InternetFileSystem(), InternAtom("EFSOpenData"), &spec, nullptr);
  SXFile file = nullptr;
  ASSERT_EQ(Support().OpenFile(Conduit().InternetFileSystem(), path, 1, &file), 0);
  Conduit().SetRequestConnection(file, connection, nullptr);
  char byte = 0;
  // A blocking read reports the failure by throwing, whereas an asynchronous one passes it to its
  // callback. The status stays 0 because no status line arrived, and the network error gives the
  // cause.
  EXPECT_THROW(Support().ReadFileBytes(file, &byte, 1), HostError);
  EXPECT_EQ(Conduit().RequestStatus(file), 0);
  EXPECT_EQ(Conduit().RequestNetworkError(file), kNetErrTimeout);
  Support().CloseFile(file);
  Support().ReleasePath(Conduit().InternetFileSystem(), path);
  Conduit().CloseConnection(connection);
  ::close(fd);
}

}  // namespace
