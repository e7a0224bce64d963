// Messages over a real socket pair: the header, the payload's NUL, and the
// headers that must be refused before anything is allocated or read.
#include "sync/wire/channel_message.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "net/runtime/pr_exception.h"
#include "sync/wire/sync_folder.h"

namespace vidadi {
namespace {

// Each test on this fixture gets a fresh connected pair of stream sockets. ends_[0] sends and
// ends_[1] is read with ReceiveMessage, so both sides run in one process without a listening path.
// WriteHeader puts headers of the test's own making on the wire, and Refusal turns the receive
// that follows into text to compare.
class Channel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0); }
  void TearDown() override {
    // An end that a test closed itself holds -1; closing its old number again could hit a
    // descriptor opened since.
    for (int fd : ends_)
      if (fd >= 0) close(fd);
  }
  void WriteHeader(std::uint32_t magic, std::uint32_t version, std::uint32_t length) {
    const ChannelMessageHeader header{magic, version, 1, kMessageCommand, length};
    WriteFully(ends_[0], &header, sizeof header);
  }
  std::string Refusal() {
    CMessage message;
    try {
      ReceiveMessage(ends_[1], -1, message, 2000);
    } catch (const CMessageException& e) {
      return e.what();
    }
    return "accepted";
  }
  int ends_[2] = {-1, -1};
};

TEST_F(Channel, EmptyPayloadIsTwentyBytesAndLeavesTheMessageAlone) {
  SendMessage(ends_[0], CMessage(kMessageCommand, ""));
  char raw[64];
  // Five 32-bit fields make 20 bytes, and an empty text sends no NUL after them. The recv also
  // takes this message off the socket, hence the second send.
  ASSERT_EQ(recv(ends_[1], raw, sizeof raw, 0), 20);
  SendMessage(ends_[0], CMessage(kMessageCommand, ""));
  CMessage target(7, "kept");
  ReceiveMessage(ends_[1], -1, target, 2000);
  EXPECT_EQ(target.type, 7u);
  EXPECT_EQ(target.Text(), "kept");
}

TEST_F(Channel, ReceivedTextCarriesOneNul) {
  SendMessage(ends_[0], CMessage(kMessageCommand, "hello"));
  CMessage got;
  ReceiveMessage(ends_[1], -1, got, 2000);
  EXPECT_EQ(got.payloadLength, 6u);
  EXPECT_EQ(got.payload[5], '\0');
  EXPECT_EQ(got.Text(), "hello");
  EXPECT_EQ(got.senderPid, static_cast<std::uint32_t>(getpid()));
}

TEST_F(Channel, BadHeadersAreRefused) {
  // Wrong magic and wrong version together are reported as the magic, which is checked first. The
  // three headers share one socket, so each refusal has to consume its twenty bytes whole.
  WriteHeader(0x12345678, 0x00020000, 0);
  EXPECT_EQ(Refusal(), "Invalid Message Header");
  WriteHeader(kChannelMagic, 0x00020000, 0);
  EXPECT_EQ(Refusal(), "Invalid Message Version");
  // A length near 4 GB would wrap "length + 1"; it is refused outright.
  WriteHeader(kChannelMagic, kChannelVersion, 0xFFFFFFFF);
  EXPECT_NE(Refusal().find("4294967295 bytes"), std::string::npos);
}

TEST_F(Channel, CutOffPayloadAndSilentPeerAreErrorsNotHangs) {
  // Ten payload bytes are announced, but only three arrive before the close.
  WriteHeader(kChannelMagic, kChannelVersion, 10);
  WriteFully(ends_[0], "abc", 3);
  close(ends_[0]);
  ends_[0] = -1;
  EXPECT_EQ(Refusal(), "message cut off by the peer");
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  CMessage message;
  EXPECT_THROW(ReceiveMessage(pair[1], -1, message, 50), CMessageException);
  close(pair[0]);
  // A close before the first byte of a header counts as an interruption, not as a message cut off.
  EXPECT_THROW(ReceiveMessage(pair[1], -1, message, 50), CInterruptedExeception);
  close(pair[1]);
}

TEST_F(Channel, InterrupterWakesABlockedRead) {
  int wake[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, wake), 0);
  // The byte waits in the socket buffer, so it ends the read whether it is written before or
  // during the wait.
  std::thread waker([&] { (void)!write(wake[1], "x", 1); });
  CMessage message;
  EXPECT_THROW(ReceiveMessage(ends_[1], wake[0], message, -1), CInterruptedExeception);
  waker.join();
  close(wake[0]);
  close(wake[1]);
}

TEST_F(Channel, LargeMessagesSurviveShortWrites) {
  const std::string big(3 << 20, 'z');  // far above the socket buffer
  // The sender needs its own thread: with nobody reading yet, it would block for good once the
  // socket buffer is full.
  std::thread sender([&] { SendMessage(ends_[0], CMessage(kMessageCommand, big)); });
  CMessage got;
  ReceiveMessage(ends_[1], -1, got, 5000);
  sender.join();
  EXPECT_EQ(got.Text(), big);
}

TEST(SocketAddress, TooLongAPathFailsInsteadOfBeingCut) {
  socklen_t length = 0;
  const sockaddr_un fits = LocalSocketAddress("/tmp/x/Commands", length);
  EXPECT_STREQ(fits.sun_path, "/tmp/x/Commands");
  // The path is 1 + 120 + 9 = 130 characters, more than the 108 bytes sun_path has on Linux. Cut
  // short, it would name another socket.
  EXPECT_THROW(LocalSocketAddress("/" + std::string(120, 'a') + "/Commands", length),
               CMessageException);
}

}  // namespace
}  // namespace vidadi
