// The link between two running copies of the program, both ends in this
// process: who listens and who connects, requests and their replies, a peer
// that never answers, goes away, sends a request that does not read, or is
// another user.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "review/instances/message_status.h"
#include "review/instances/socket_io.h"
#include "review/instances/verdant_instance_comm.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kHello = FourCC("tsHI");

class InstanceLinkTest : public ::testing::Test {
 protected:
  InstanceLinkTest() {
    verdant::testing::LiveHost();
    folder_ = fs::temp_directory_path() / ("vidadi-link-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::permissions(folder_, fs::perms::owner_all);
  }
  ~InstanceLinkTest() override { fs::remove_all(folder_); }

  std::unique_ptr<CVerdantInstanceComm> Link(double timeout,
                                             CVerdantInstanceComm::ClientHandler handler = {}) {
    return std::make_unique<CVerdantInstanceComm>("Test", timeout, std::move(handler),
                                                  folder_.string());
  }

  /// Runs `work` on a thread while `serving` answers its requests here, as
  /// the other copy's idle time would.
  static void WhileServing(const std::vector<CVerdantInstanceComm*>& serving,
                           const std::function<void()>& work) {
    std::atomic<bool> done = false;
    std::thread worker([&] {
      work();
      done = true;
    });
    while (!done) {
      for (CVerdantInstanceComm* link : serving) link->DispatchOne();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
  }

  /// Answers what arrives for a while: a request without reply is on its
  /// way once sent.
  static void Settle(CVerdantInstanceComm& link) {
    for (int i = 0; i < 60; ++i) {
      link.DispatchOne();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  fs::path folder_;
};

TEST_F(InstanceLinkTest, TheFirstListensTheSecondConnectsAndAThirdTakesNoPart) {
  auto first = Link(5.0);
  EXPECT_EQ(first->localName(), (folder_ / "vidadi.inst.Test1").string());
  EXPECT_FALSE(first->IsConnected());
  EXPECT_EQ(first->SendSignal(kHello), kMessageNotConnected);
  EXPECT_EQ(fs::status(first->localName()).permissions() & fs::perms::all, fs::perms::owner_all);

  std::unique_ptr<CVerdantInstanceComm> second;
  WhileServing({first.get()}, [&] { second = Link(5.0); });
  EXPECT_EQ(second->localName(), (folder_ / "vidadi.inst.Test2").string());
  EXPECT_EQ(second->state(), CVerdantInstanceComm::kConnected);
  EXPECT_EQ(first->state(), CVerdantInstanceComm::kConnected);
  EXPECT_TRUE(first->IsConnected());

  auto third = Link(5.0);
  EXPECT_TRUE(third->localName().empty());
  EXPECT_FALSE(third->listening());
  EXPECT_EQ(third->SendSignal(kHello), kMessageNotConnected);
  std::uint32_t reply = 7;
  EXPECT_EQ(third->SendWithReply(kHello, "x", 1, &reply), kMessageNotConnected);
  EXPECT_EQ(reply, 0u);

  // The second goes: it says so, and the first stops sending to it.
  WhileServing({first.get()}, [&] { second.reset(); });
  Settle(*first);
  EXPECT_EQ(first->state(), CVerdantInstanceComm::kNotConnected);
  EXPECT_EQ(first->SendSignal(kHello), kMessageNotConnected);
  // A new copy takes the free name and connects again.
  WhileServing({first.get()}, [&] { second = Link(5.0); });
  EXPECT_EQ(first->state(), CVerdantInstanceComm::kConnected);
}

TEST_F(InstanceLinkTest, RequestsArriveWithTheirBytesAndTheAnswerComesBack) {
  std::string heard;
  auto first = Link(5.0, [&](std::uint32_t id, const std::uint8_t* bytes, std::size_t length,
                             std::uint32_t* reply) {
    heard = std::to_string(id == kHello) + ":" + std::string(bytes, bytes + length);
    *reply = 42;
  });
  std::unique_ptr<CVerdantInstanceComm> second;
  WhileServing({first.get()}, [&] { second = Link(5.0); });
  std::uint32_t reply = 0;
  std::int32_t status = -1;
  const std::string payload("a\0b", 3);
  WhileServing({first.get()}, [&] {
    status = second->SendWithReply(kHello, payload.data(), payload.size(), &reply);
  });
  EXPECT_EQ(status, kMessageOK);
  EXPECT_EQ(reply, 42u);
  EXPECT_EQ(heard, std::string("1:a\0b", 5));
  // A request larger than a peer reads is not sent at all.
  const std::string huge(kMaxMessageBytes + 1, 'x');
  EXPECT_EQ(second->Send(kHello, huge.data(), huge.size()), kMessageNoMemory);
}

TEST_F(InstanceLinkTest, ACopyThatNeverAnswersTimesOutAndItsLateAnswerGoesNowhere) {
  std::uint32_t next = 1;
  auto first = Link(5.0, [&](std::uint32_t, const std::uint8_t*, std::size_t,
                             std::uint32_t* reply) { *reply = next++; });
  std::unique_ptr<CVerdantInstanceComm> second;
  WhileServing({first.get()}, [&] { second = Link(1.0); });
  std::uint32_t reply = 99;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(second->SendWithReply(kHello, "x", 1, &reply), kMessageReceiveTimeout);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // The main thread comes to it late: that answer (1) is not the next one's.
  std::this_thread::sleep_for(std::chrono::milliseconds(4500));
  first->DispatchOne();
  std::int32_t status = -1;
  WhileServing({first.get()}, [&] { status = second->SendWithReply(kHello, "y", 1, &reply); });
  EXPECT_EQ(status, kMessageOK);
  EXPECT_EQ(reply, 2u);
}

/// Sends raw bytes to a socket and reads the 8-byte answer (status only).
std::int32_t RawRequest(const std::string& path, const std::string& bytes, bool closeEarly) {
  const StSocket socket(ConnectToSocket(path));
  if (socket.get() < 0) return 1;
  WriteFully(socket.get(), bytes.data(), bytes.size(), DeadlineIn(2));
  if (closeEarly) shutdown(socket.get(), SHUT_WR);
  MessageReply reply{};
  std::size_t got = 0;
  ReadUpTo(socket.get(), &reply, sizeof reply, DeadlineIn(10), got);
  return got == sizeof reply ? reply.status : 2;
}

std::string Header(std::uint32_t magic, std::uint32_t length) {
  const MessageHeader header{magic, kHello, length};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

TEST_F(InstanceLinkTest, RequestsThatDoNotReadAreRefusedAndNothingIsHandled) {
  int handled = 0;
  auto first = Link(
      5.0, [&](std::uint32_t, const std::uint8_t*, std::size_t, std::uint32_t*) { ++handled; });
  const std::string path = first->localName();
  const struct {
    std::string bytes;
    bool closeEarly;
  } cases[] = {
      {Header(kMessageMagic, 10) + "abc", true},             // shorter than it says
      {Header(0x12345678, 1) + "x", false},                  // not one of ours
      {Header(kMessageMagic, kMaxMessageBytes + 1), false},  // longer than any request
      {"short", true},                                       // not even a header
  };
  for (const auto& one : cases) {
    std::int32_t status = 0;
    WhileServing({first.get()}, [&] { status = RawRequest(path, one.bytes, one.closeEarly); });
    EXPECT_EQ(status, kMessageOther) << one.bytes.size();
  }
  // A peer that sends half a request and then nothing is dropped in time.
  std::int32_t stalled = 0;
  const auto start = std::chrono::steady_clock::now();
  WhileServing({first.get()},
               [&] { stalled = RawRequest(path, Header(kMessageMagic, 10) + "abc", false); });
  EXPECT_EQ(stalled, kMessageOther);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  EXPECT_EQ(handled, 0);
  // The link still works for a request that reads.
  std::unique_ptr<CVerdantInstanceComm> second;
  WhileServing({first.get()}, [&] { second = Link(5.0); });
  EXPECT_EQ(second->SendSignal(kHello), kMessageOK);
  Settle(*first);
  EXPECT_EQ(handled, 1);
}

TEST_F(InstanceLinkTest, PeersThatStallHoldUpNoRequestOfTheOtherCopy) {
  std::string heard;
  auto first = Link(
      5.0, [&](std::uint32_t, const std::uint8_t* bytes, std::size_t length, std::uint32_t* reply) {
        heard += std::string(bytes, bytes + length);
        *reply = 7;
      });
  std::unique_ptr<CVerdantInstanceComm> second;
  WhileServing({first.get()}, [&] { second = Link(5.0); });
  // One peer sends a byte every two seconds; more than the link serves at
  // once send half a request and then nothing.
  const std::string request = Header(kMessageMagic, 4) + "slow";
  std::thread slow([&] {
    const StSocket socket(ConnectToSocket(first->localName()));
    for (const char c : request) {
      if (WriteFully(socket.get(), &c, 1, DeadlineIn(1)) != IoResult::kDone) break;
      std::this_thread::sleep_for(std::chrono::seconds(2));
    }
  });
  std::vector<StSocket> stalled;
  for (int i = 0; i < 20; ++i) {
    stalled.emplace_back(ConnectToSocket(first->localName()));
    WriteFully(stalled.back().get(), request.data(), 5, DeadlineIn(1));
  }
  std::int32_t status = -1;
  std::uint32_t reply = 0;
  WhileServing({first.get()}, [&] { status = second->SendWithReply(kHello, "late", 4, &reply); });
  EXPECT_EQ(status, kMessageOK);
  EXPECT_EQ(reply, 7u);
  slow.join();
  Settle(*first);
  EXPECT_EQ(heard, "late") << "a request that stalled was handled";
}

TEST_F(InstanceLinkTest, APeerOfAnotherUserIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "making a peer of another user needs root";
  int handled = 0;
  auto first = Link(
      5.0, [&](std::uint32_t, const std::uint8_t*, std::size_t, std::uint32_t*) { ++handled; });
  // Only the socket's check stands in the way: the folder and the socket
  // are opened to everyone for this test.
  fs::permissions(folder_, fs::perms::all);
  chmod(first->localName().c_str(), 0777);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const std::int32_t status =
        RawRequest(first->localName(), Header(kMessageMagic, 1) + "x", false);
    _exit(status == kMessageRefusedPeer ? 0 : 1);
  }
  int status = 0;
  std::atomic<bool> ended = false;
  std::thread waiter([&] {
    waitpid(child, &status, 0);
    ended = true;
  });
  while (!ended) {
    first->DispatchOne();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  waiter.join();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's request was not refused";
  EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace vidadi
