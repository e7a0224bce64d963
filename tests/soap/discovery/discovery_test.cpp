// Browse and resolve against real peers: avahi-daemon with services that
// avahi-publish announces, and dnsmasq answering unicast questions. Results
// arrive on the main thread from idle procedures; stopping joins the worker
// first, also when it is asked for from inside a callback.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "host/runtime/core/event_loop.h"
#include "soap/discovery/discover.h"
#include "soap/discovery/discovery_request.h"
#include "soap/envelope/soap_members.h"
#include "tests/soap/discovery/discovery_peers.h"
#include "tests/support/live_host.h"
#include "tests/support/loopback_port.h"
#include "tests/support/peer_required.h"

namespace vidadi::discovery {
namespace {

using Clock = std::chrono::steady_clock;

/// Runs the host's idle work until `done` or the time is up.
bool PumpUntil(const std::function<bool()>& done, int seconds) {
  // Callbacks run only while this loop pumps, on the calling thread, so `done` can read what they
  // wrote without a lock. A condition that stays false makes it pump for the full time, which the
  // tests use to show that no further call comes. The last check after the loop catches a
  // condition met during the final sleep.
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < deadline) {
    verdant::RunPendingWork(verdant::NowTicks() + 1000);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// A missing key and an empty text both give an empty string, so a caller cannot tell them apart.
std::string Text(CAgg& dict, const char* key) {
  CAgg* found = soap::FindMember(dict, key);
  return found != nullptr ? soap::TextOf(*found) : std::string();
}

// The context of a query, filled across callbacks. It lives on the test's stack, so the request
// must be released before it goes out of scope.
struct Seen {
  std::map<std::string, std::string> added;  // name to domain
  std::vector<std::string> removed;
  int calls = 0;
  // Both an order and a signal: set, it asks OnQuery to release that request; null again, it tells
  // the test that this was done.
  DiscoveryRequest* releaseInCallback = nullptr;
  CDiscover* discover = nullptr;
};

void OnQuery(CAgg& added, CAgg& removed, void* context) {
  auto& seen = *static_cast<Seen*>(context);
  ++seen.calls;
  // One call may carry only additions or only removals, so each side is checked before it is
  // walked.
  if (added.GetKind() != kAggEmpty)
    soap::ForEachMember(added, [&](const std::string& name, CAgg& service) {
      // Keyed by name, so a service reported twice still counts once when a test compares the
      // size.
      seen.added[name] = Text(service, "domain");
    });
  if (removed.GetKind() != kAggEmpty)
    soap::ForEachMember(removed,
                        [&](const std::string& name, CAgg&) { seen.removed.push_back(name); });
  if (seen.releaseInCallback != nullptr && !seen.added.empty()) {
    seen.discover->Release(seen.releaseInCallback);  // carried out after this returns
    // Cleared so that a later call cannot release the same request a second time.
    seen.releaseInCallback = nullptr;
  }
}

struct Resolved {
  int calls = 0;
  std::string name, target, port, path;
  bool empty = false;
};

// An empty result means that no answer came in time; the text fields then stay as they were.
void OnResolve(const std::string& name, CAgg& result, void* context) {
  auto& resolved = *static_cast<Resolved*>(context);
  ++resolved.calls;
  resolved.name = name;
  resolved.empty = result.GetKind() == kAggEmpty;
  if (resolved.empty) return;
  resolved.target = Text(result, "target");
  resolved.port = Text(result, "port");
  resolved.path = Text(result, "path");
}

TEST(Discovery, OnlyMulticastAndUnicastKindsExist) {
  EXPECT_NE(CDiscover::Create(0), nullptr);
  EXPECT_NE(CDiscover::Create(1), nullptr);
  EXPECT_EQ(CDiscover::Create(2), nullptr);
}

// The tests of this suite share one peer, since starting the daemons can take many seconds. A
// failed start leaves peer_ null and the reason in why_, which SetUp reports for each test.
class Multicast : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { peer_ = testing::MdnsPeer::Start(why_).release(); }
  // Deleting the peer here, not at program exit, stops its daemons and unsets the bus address
  // before another suite runs.
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override {
    verdant::testing::LiveHost();
    if (peer_ == nullptr) VIDADI_PEER_MISSING(why_);
  }
  static testing::MdnsPeer* peer_;
  static std::string why_;
};
testing::MdnsPeer* Multicast::peer_ = nullptr;
std::string Multicast::why_;

TEST_F(Multicast, ServicesAppearAndGoAndOneResolvesToItsAddressPortAndText) {
  std::string why;
  // Publish returns only once the service is established, so both shelves are announced before the
  // query starts.
  auto shelf = peer_->Publish("Review Shelf", "vidadi", 21612, {"path=/reviews", "note="}, why);
  ASSERT_NE(shelf, nullptr) << why;
  auto spare = peer_->Publish("Spare Shelf", "vidadi", 21613, {}, why);
  ASSERT_NE(spare, nullptr) << why;

  auto discover = CDiscover::Create(0);
  Seen seen;
  DiscoveryRequest* query = discover->Query("vidadi", &OnQuery, &seen);
  ASSERT_TRUE(PumpUntil([&] { return seen.added.size() == 2; }, 15)) << seen.added.size();
  EXPECT_EQ(seen.added["Review Shelf"], "local.");
  // Destroying the process object ends avahi-publish and with it the announcement, which must
  // reach the query as a removal.
  spare.reset();  // its publication ends
  ASSERT_TRUE(PumpUntil([&] { return !seen.removed.empty(); }, 15));
  // Compares the whole list: the shelf that is still published must not appear, and the other must
  // appear only once.
  EXPECT_EQ(seen.removed, (std::vector<std::string>{"Spare Shelf"}));
  discover->Release(query);

  Resolved resolved;
  DiscoveryRequest* resolve =
      discover->Resolve("vidadi", nullptr, "Review Shelf", 60, &OnResolve, &resolved);
  ASSERT_TRUE(PumpUntil([&] { return resolved.calls > 0; }, 15));
  EXPECT_EQ(resolved.target, testing::MdnsPeer::kAddress);
  // Text reads each value as a string, hence the quoted number.
  EXPECT_EQ(resolved.port, "21612");
  EXPECT_EQ(resolved.path, "/reviews");
  // It stopped after its answer: no second call.
  PumpUntil([] { return false; }, 1);
  EXPECT_EQ(resolved.calls, 1);
  discover->Release(resolve);
}

// Nothing publishes this name, so the only call can be the one at the timeout. The extra second of
// pumping shows that it is not repeated.
TEST_F(Multicast, AResolveWithoutAnswerCallsBackOnceEmptyAtItsTimeout) {
  auto discover = CDiscover::Create(0);
  Resolved resolved;
  DiscoveryRequest* resolve =
      discover->Resolve("vidadi", nullptr, "Nobody Here", 2, &OnResolve, &resolved);
  ASSERT_TRUE(PumpUntil([&] { return resolved.calls > 0; }, 10));
  EXPECT_TRUE(resolved.empty);
  PumpUntil([] { return false; }, 1);
  EXPECT_EQ(resolved.calls, 1);
  discover->Release(resolve);
}

TEST_F(Multicast, AReleaseFromInsideTheCallbackWaitsForItToReturn) {
  std::string why;
  auto shelf = peer_->Publish("Inside Shelf", "vidadi", 21614, {}, why);
  ASSERT_NE(shelf, nullptr) << why;
  auto discover = CDiscover::Create(0);
  Seen seen;
  seen.discover = discover.get();
  // Callbacks wait for the pump, so the request is stored here before OnQuery can look at it.
  seen.releaseInCallback = discover->Query("vidadi", &OnQuery, &seen);
  ASSERT_TRUE(PumpUntil([&] { return seen.releaseInCallback == nullptr; }, 15));
  // Taken once the release has been asked for; another second of pumping must not raise it.
  const int calls = seen.calls;
  PumpUntil([] { return false; }, 1);
  EXPECT_EQ(seen.calls, calls) << "a released request calls no more";
}

class Unicast : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The three records describe one instance: PTR lists it for a browse, SRV gives host and port,
    // and TXT gives the path.
    peer_ = testing::DnsPeer::Start(
                "vidadi.test",
                {"--ptr-record=_vidadi._tcp.vidadi.test,shelf._vidadi._tcp.vidadi.test",
                 "--srv-host=shelf._vidadi._tcp.vidadi.test,shelf.vidadi.test,21612,0,0",
                 "--txt-record=shelf._vidadi._tcp.vidadi.test,path=/reviews,note=x"},
                why_)
                .release();
  }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override {
    verdant::testing::LiveHost();
    if (peer_ == nullptr) VIDADI_PEER_MISSING(why_);
  }
  static testing::DnsPeer* peer_;
  static std::string why_;
};
testing::DnsPeer* Unicast::peer_ = nullptr;
std::string Unicast::why_;

TEST_F(Unicast, ABrowseAsksTheDefaultDomainAndAResolveGivesTargetPortAndText) {
  auto discover = CDiscover::Create(1);
  Seen seen;
  DiscoveryRequest* query = discover->Query("vidadi", &OnQuery, &seen);
  ASSERT_TRUE(PumpUntil([&] { return !seen.added.empty(); }, 15));
  // The record's full name is cut down to the instance and its domain:
  // shelf._vidadi._tcp.vidadi.test becomes "shelf" in "vidadi.test". The domain comes from
  // LOCALDOMAIN, which the peer has set, as the query names none.
  EXPECT_EQ(seen.added, (std::map<std::string, std::string>{{"shelf", "vidadi.test"}}));
  discover->Release(query);

  // The full DNS name, the instance in its domain, and the instance in the
  // resolver's default domain all reach the same service.
  const std::string domain = "vidadi.test";
  const struct {
    const char* name;
    const std::string* domain;
  } asked[] = {{"shelf._vidadi._tcp.vidadi.test", nullptr}, {"shelf", &domain}, {"shelf", nullptr}};
  for (const auto& ask : asked) {
    SCOPED_TRACE(ask.name);
    // A fresh result for each form of the name, so an answer from the previous round cannot
    // satisfy the wait.
    Resolved resolved;
    DiscoveryRequest* resolve =
        discover->Resolve("vidadi", ask.domain, ask.name, 60, &OnResolve, &resolved);
    ASSERT_TRUE(PumpUntil([&] { return resolved.calls > 0; }, 15));
    // The target keeps the closing dot of a full DNS name, unlike the domain that the browse
    // reported.
    EXPECT_EQ(resolved.target, "shelf.vidadi.test.");
    EXPECT_EQ(resolved.port, "21612");
    EXPECT_EQ(resolved.path, "/reviews");
    // Released inside the loop, because the request holds a pointer to this round's `resolved`.
    discover->Release(resolve);
  }
}

TEST_F(Unicast, ReleasingAQueryThatWaitsOnASilentServerJoinsItsWorker) {
  // A name server that takes the question and never answers.
  const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int port = verdant::testing::FreeLoopbackPort();
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The running peer has set this variable, so there is a value to copy. It is put back at the end
  // because later tests of the suite still need the peer's address.
  const std::string saved = std::getenv("VIDADI_DNS_SERVER");
  ::setenv("VIDADI_DNS_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  // Created after the variable was changed, so that its question goes to the silent socket.
  auto discover = CDiscover::Create(1);
  Seen seen;
  DiscoveryRequest* query = discover->Query("vidadi", &OnQuery, &seen);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the question is out
  // Only the release is timed: it has to join a worker that is still waiting for its answer, and
  // must return within 15 seconds.
  const auto start = Clock::now();
  discover->Release(query);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
  EXPECT_TRUE(seen.added.empty());
  ::setenv("VIDADI_DNS_SERVER", saved.c_str(), 1);
  ::close(silent);
}

}  // namespace
}  // namespace vidadi::discovery
