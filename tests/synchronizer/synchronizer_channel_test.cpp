// The program's process rules: one per user, peers that speak wrongly are
// dropped without harming others, and it leaves after its last client.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "net/runtime/pr_exception.h"
#include "sync/wire/channel_message.h"
#include "sync/wire/sync_folder.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace vidadi::testing {
namespace {

namespace fs = std::filesystem;

class SynchronizerProcessRules : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("korvo-p-" + std::to_string(getpid()));
    fs::remove_all(home_);
  }
  void TearDown() override { fs::remove_all(home_); }
  fs::path home_;
};

TEST_F(SynchronizerProcessRules, OneInstanceFolderPrivateBadPeersDroppedQuitsWhenIdle) {
  SynchronizerProcess first(home_, 1);
  {
    SyncClient client;
    EXPECT_EQ(fs::status(SynchronizerDataFolder()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    SynchronizerProcess second(home_, 1);
    EXPECT_EQ(second.WaitForExit(10000), 0);  // the first holds the lock

    // A wrong magic, and a length of 4 GB: those peers are dropped.
    for (const std::uint32_t words : {0u, 1u}) {
      const int bad = ConnectLocal(CommandSocketPath());
      ASSERT_GE(bad, 0);
      const ChannelMessageHeader header{words == 0 ? 0xDEADBEEFu : kChannelMagic, kChannelVersion,
                                        1, kMessageCommand, 0xFFFFFFFFu};
      WriteFully(bad, &header, sizeof header);
      CMessage none;
      EXPECT_THROW(ReceiveMessage(bad, -1, none, 5000), CInterruptedExeception);
      close(bad);
    }
    EXPECT_EQ(client.Command("ListIds").name, "ListIds");
  }
  // The last client left: the program goes by itself.
  EXPECT_EQ(first.WaitForExit(15000), 0);
  EXPECT_FALSE(fs::exists(CommandSocketPath()));
}

TEST_F(SynchronizerProcessRules, EndsCleanlyOnAnEndingSignalWhileClientsAreConnected) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    SynchronizerProcess process(home_, 600);
    SyncClient client;
    EXPECT_EQ(client.Command("ListIds").name, "ListIds");
    kill(process.pid(), signal);
    EXPECT_EQ(process.WaitForExit(5000), 0);
    EXPECT_FALSE(fs::exists(CommandSocketPath()));
    EXPECT_FALSE(fs::exists(NotificationSocketPath()));
    CMessage none;
    EXPECT_THROW(ReceiveMessage(client.commandSocket(), -1, none, 5000), CInterruptedExeception);
  }
}

TEST_F(SynchronizerProcessRules, KeepsNoDescriptorOfTheProgramThatStartedIt) {
  // A pipe whose writer is left open across the start, as a program's
  // output pipe is: its reader must see the end once we close our end,
  // though the synchronizer runs on.
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  SynchronizerProcess process(home_, 600);
  const SyncClient client;  // it is up
  close(pipe[1]);
  pollfd end{pipe[0], POLLIN, 0};
  ASSERT_EQ(poll(&end, 1, 5000), 1);
  char byte;
  EXPECT_EQ(read(pipe[0], &byte, 1), 0);
  close(pipe[0]);
  EXPECT_EQ(process.WaitForExit(0), -1);  // still running
}

TEST_F(SynchronizerProcessRules, ADataFolderTooDeepForASocketIsAnError) {
  const fs::path deep = home_ / std::string(100, 'd');
  SynchronizerProcess process(deep, 1);
  EXPECT_EQ(process.WaitForExit(10000), 1);
}

}  // namespace
}  // namespace vidadi::testing
