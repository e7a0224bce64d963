// KorvoResourceSynchronizer: keeps the resources the plug-in subscribes to
// (feeds, review files, icons, scripts) in the shared catalogue and content
// files, fetching and uploading in the background, and tells the plug-in
// about changes. One runs per user; it quits a while after its last client.
//
//   KorvoResourceSynchronizer [-c] [--idle-seconds N]
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <curl/curl.h>

#include "channel_message.h"
#include "command_handler.h"
#include "deferred_init.h"
#include "fetcher.h"
#include "listener.h"
#include "notifier.h"
#include "pr_exception.h"
#include "sync_folder.h"

namespace korvo {
namespace {

constexpr int kDefaultIdleSeconds = 60;

std::atomic<bool> gQuit{false};
std::atomic<int> gClients{0};

void OnSignal(int) { gQuit = true; }

/// Counts a client for as long as it is connected.
class ClientSeat {
 public:
  ClientSeat() { ++gClients; }
  ~ClientSeat() { --gClients; }
  ClientSeat(const ClientSeat&) = delete;
  ClientSeat& operator=(const ClientSeat&) = delete;
};

void ServeCommands(int fd, pid_t peer, Fetcher& fetcher, Notifier& notifier) {
  const ClientSeat seat;
  CommandHandler handler(fetcher, notifier, peer);
  try {
    for (;;) {
      vidadi::CMessage request;
      vidadi::ReceiveMessage(fd, -1, request, -1);
      const std::string answer = handler.Answer(request.Text());
      vidadi::SendMessage(fd, vidadi::CMessage(vidadi::kMessageCommand, answer));
    }
  } catch (const vidadi::CInterruptedExeception&) {
    // the client went away
  } catch (const vidadi::PRException& e) {
    std::fprintf(stderr, "KorvoResourceSynchronizer: dropped a command client: %s\n", e.what());
  }
  close(fd);
}

void ServeNotifications(int fd, pid_t peer, Notifier& notifier) {
  const ClientSeat seat;
  try {
    vidadi::CMessage hello;
    vidadi::ReceiveMessage(fd, -1, hello, 10000);
    if (hello.type != vidadi::kMessageRegistration || hello.Text() != vidadi::kRegisterNotification)
      throw vidadi::CMessageException("the first message was not a registration");
  } catch (const vidadi::PRException& e) {
    std::fprintf(stderr, "KorvoResourceSynchronizer: dropped a listener: %s\n", e.what());
    close(fd);
    return;
  }
  notifier.Add(fd, peer);
  // Nothing more comes this way; the end of the stream is the goodbye.
  char byte;
  while (recv(fd, &byte, 1, 0) > 0) {
  }
  notifier.Remove(fd);
}

int IdleSeconds(int argc, char** argv) {
  int seconds = kDefaultIdleSeconds;
  if (const char* env = std::getenv("KORVO_IDLE_SECONDS")) seconds = std::atoi(env);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--idle-seconds") == 0) seconds = std::atoi(argv[i + 1]);
  return seconds > 0 ? seconds : kDefaultIdleSeconds;
}

int Run(int argc, char** argv) {
  umask(077);
  const std::string folder = vidadi::SynchronizerDataFolder();
  vidadi::MakeDirectories(folder);
  chmod(folder.c_str(), 0700);
  if (!TakeInstanceLock()) return 0;  // this user's synchronizer is running already

  const int commands = ListenAt(vidadi::CommandSocketPath());
  const int notifications = ListenAt(vidadi::NotificationSocketPath());
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Notifier notifier;
  Fetcher fetcher(notifier);
  fetcher.Start();

  const auto idleLimit = std::chrono::seconds(IdleSeconds(argc, argv));
  auto idleSince = std::chrono::steady_clock::now();
  while (!gQuit) {
    pollfd waits[2] = {{commands, POLLIN, 0}, {notifications, POLLIN, 0}};
    const int ready = poll(waits, 2, 500);
    if (ready > 0) {
      pid_t peer = 0;
      if ((waits[0].revents & POLLIN) != 0)
        if (const int fd = AcceptSameUser(commands, peer); fd >= 0)
          std::thread(ServeCommands, fd, peer, std::ref(fetcher), std::ref(notifier)).detach();
      if ((waits[1].revents & POLLIN) != 0)
        if (const int fd = AcceptSameUser(notifications, peer); fd >= 0)
          std::thread(ServeNotifications, fd, peer, std::ref(notifier)).detach();
    }
    const auto now = std::chrono::steady_clock::now();
    if (gClients > 0) idleSince = now;
    if (now - idleSince > idleLimit) break;
  }
  // Sockets first, so a new client starts a new synchronizer rather than
  // reaching one that is leaving.
  unlink(vidadi::CommandSocketPath().c_str());
  unlink(vidadi::NotificationSocketPath().c_str());
  close(commands);
  close(notifications);
  fetcher.Stop();
  notifier.CloseAll();
  return 0;
}

}  // namespace
}  // namespace korvo

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGTERM, korvo::OnSignal);
  signal(SIGINT, korvo::OnSignal);
  try {
    return korvo::Run(argc, argv);
  } catch (const vidadi::PRException& e) {
    std::fprintf(stderr, "KorvoResourceSynchronizer: %s\n", e.what());
    return 1;
  }
}
