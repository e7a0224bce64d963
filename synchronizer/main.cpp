// KorvoResourceSynchronizer: keeps the resources the plug-in subscribes to
// (feeds, review files, icons, scripts) in the shared catalogue and content
// files, fetching and uploading in the background, and tells the plug-in
// about changes. One runs per user; it quits a while after its last client.
//
//   KorvoResourceSynchronizer [-c] [--idle-seconds N]
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <curl/curl.h>

#include "net/runtime/deferred_init.h"
#include "net/runtime/pr_exception.h"
#include "sync/wire/channel_message.h"
#include "sync/wire/sync_folder.h"
#include "synchronizer/client_registry.h"
#include "synchronizer/command_handler.h"
#include "synchronizer/fetcher.h"
#include "synchronizer/listener.h"
#include "synchronizer/notifier.h"
#include "synchronizer/transfer.h"

namespace korvo {
namespace {

constexpr int kDefaultIdleSeconds = 60;
/// How long the serving threads get to finish when the program leaves.
constexpr std::chrono::seconds kClientsEndLimit{3};

void ServeCommands(int fd, pid_t peer, ClientRegistry& clients, Fetcher& fetcher,
                   Notifier& notifier) {
  {
    const ClientSeat seat(clients, fd);
    if (seat.entered()) {
      CommandHandler handler(fetcher, notifier, peer);
      try {
        for (;;) {
          vidadi::CMessage request;
          vidadi::ReceiveMessage(fd, -1, request, -1);
          const std::string answer = handler.Answer(request.Text());
          vidadi::SendMessage(fd, vidadi::CMessage(vidadi::kMessageCommand, answer));
        }
      } catch (const vidadi::CInterruptedExeception&) {
        // the client went away, or the program is leaving
      } catch (const vidadi::PRException& e) {
        std::fprintf(stderr, "KorvoResourceSynchronizer: dropped a command client: %s\n", e.what());
      }
    }
  }
  close(fd);  // only after its seat is given up: the number may be reused at once
}

void ServeNotifications(int fd, pid_t peer, ClientRegistry& clients, Notifier& notifier) {
  {
    const ClientSeat seat(clients, fd);
    bool registered = false;
    if (seat.entered()) {
      try {
        vidadi::CMessage hello;
        vidadi::ReceiveMessage(fd, -1, hello, 10000);
        if (hello.type != vidadi::kMessageRegistration ||
            hello.Text() != vidadi::kRegisterNotification)
          throw vidadi::CMessageException("the first message was not a registration");
        registered = true;
      } catch (const vidadi::PRException& e) {
        std::fprintf(stderr, "KorvoResourceSynchronizer: dropped a listener: %s\n", e.what());
      }
    }
    if (registered) {
      notifier.Add(fd, peer);
      // Nothing more comes this way; the end of the stream is the goodbye.
      char byte;
      while (recv(fd, &byte, 1, 0) > 0) {
      }
      notifier.Forget(fd);
    }
  }
  close(fd);
}

int IdleSeconds(int argc, char** argv) {
  int seconds = kDefaultIdleSeconds;
  if (const char* env = std::getenv("KORVO_IDLE_SECONDS")) seconds = std::atoi(env);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--idle-seconds") == 0) seconds = std::atoi(argv[i + 1]);
  return seconds > 0 ? seconds : kDefaultIdleSeconds;
}

/// The signals that end the program, blocked in every thread and read by
/// the main loop alone (a handler could run on any thread and leave the
/// loop asleep).
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

int Run(int argc, char** argv) {
  // Whatever the starting program left open (its pipes, files, sockets) is
  // not ours: held here it would keep them alive for as long as we run.
  close_range(STDERR_FILENO + 1, ~0U, 0);
  const sigset_t ending = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);  // before any thread is made
  const int signals = signalfd(-1, &ending, SFD_CLOEXEC);
  if (signals < 0) throw vidadi::PRException("cannot read signals");
  // Our own files are private; what goes into shared folders keeps the
  // user's mask.
  SetSharedFileMask(umask(077));
  const std::string folder = vidadi::SynchronizerDataFolder();
  vidadi::MakeDirectories(folder);
  chmod(folder.c_str(), 0700);
  if (!TakeInstanceLock()) return 0;  // this user's synchronizer is running already

  const int commands = ListenAt(vidadi::CommandSocketPath());
  const int notifications = ListenAt(vidadi::NotificationSocketPath());
  curl_global_init(CURL_GLOBAL_DEFAULT);
  ClientRegistry clients;
  Notifier notifier;
  Fetcher fetcher(notifier);
  fetcher.Start();

  const auto idleLimit = std::chrono::seconds(IdleSeconds(argc, argv));
  auto idleSince = std::chrono::steady_clock::now();
  for (;;) {
    pollfd waits[3] = {{commands, POLLIN, 0}, {notifications, POLLIN, 0}, {signals, POLLIN, 0}};
    const int ready = poll(waits, 3, 500);
    if (ready > 0) {
      if ((waits[2].revents & POLLIN) != 0) {
        signalfd_siginfo which{};
        (void)!read(signals, &which, sizeof which);
        break;
      }
      pid_t peer = 0;
      if ((waits[0].revents & POLLIN) != 0)
        if (const int fd = AcceptSameUser(commands, peer); fd >= 0)
          std::thread(ServeCommands, fd, peer, std::ref(clients), std::ref(fetcher),
                      std::ref(notifier))
              .detach();
      if ((waits[1].revents & POLLIN) != 0)
        if (const int fd = AcceptSameUser(notifications, peer); fd >= 0)
          std::thread(ServeNotifications, fd, peer, std::ref(clients), std::ref(notifier)).detach();
    }
    const auto now = std::chrono::steady_clock::now();
    if (clients.Count() > 0) idleSince = now;
    if (now - idleSince > idleLimit) break;
  }
  // Sockets first, so a new client starts a new synchronizer rather than
  // reaching one that is leaving.
  unlink(vidadi::CommandSocketPath().c_str());
  unlink(vidadi::NotificationSocketPath().c_str());
  close(commands);
  close(notifications);
  // The clients' threads end (closing their catalogue connections) before
  // the fetcher they use goes; transfers under way give up.
  const bool ended = clients.EndAll(kClientsEndLimit);
  fetcher.Stop();
  if (!ended) {
    // A serving thread still holds the fetcher: leave without unwinding
    // under it. The catalogue's log makes an abrupt end safe.
    std::fprintf(stderr, "KorvoResourceSynchronizer: a client thread did not end in time\n");
    std::_Exit(0);
  }
  close(signals);
  return 0;
}

}  // namespace
}  // namespace korvo

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  try {
    return korvo::Run(argc, argv);
  } catch (const vidadi::PRException& e) {
    std::fprintf(stderr, "KorvoResourceSynchronizer: %s\n", e.what());
    return 1;
  }
}
