#pragma once
// The plug-in's end of the synchronizer's two channels: local stream
// sockets in the synchronizer's data folder, each with an interrupter (a
// socket pair) through which a read blocked on another thread is woken.
//
// Lock order: a channel's lock before the registry's lock, never the reverse.

#include <prlock.h>

#include <set>
#include <string>

#include "sync/wire/channel_message.h"

namespace vidadi {

class ChannelInterruptRegistry;

/// One socket pair; a byte written to the write end wakes a blocked read.
struct ChannelInterrupter {
  ChannelInterruptRegistry* registry;
  int readEnd;
  int writeEnd;
};

/// Shared by both channels of the resource manager.
class ChannelInterruptRegistry {
 public:
  ChannelInterruptRegistry();
  ~ChannelInterruptRegistry();
  ChannelInterruptRegistry(const ChannelInterruptRegistry&) = delete;
  ChannelInterruptRegistry& operator=(const ChannelInterruptRegistry&) = delete;

  void Register(ChannelInterrupter* interrupter);
  void Unregister(ChannelInterrupter* interrupter);
  /// Sets the stop flag (for good) and wakes every registered read. Any thread.
  void InterruptAll();
  /// Wakes the reads of one interrupter without stopping the others.
  void Interrupt(ChannelInterrupter* interrupter);
  bool Stopped();

 private:
  PRLock* lock_;
  bool stop_ = false;
  std::set<ChannelInterrupter*> interrupters_;
};

class CSharedMemoryChannel {
 public:
  explicit CSharedMemoryChannel(ChannelInterruptRegistry& registry);
  virtual ~CSharedMemoryChannel();
  CSharedMemoryChannel(const CSharedMemoryChannel&) = delete;
  CSharedMemoryChannel& operator=(const CSharedMemoryChannel&) = delete;

  /// Connects when not connected. Throws CMessageNoChannelException when
  /// nobody listens, CMessageException for any other failure (a path too
  /// long for a socket address among them), PRException when the folders
  /// cannot be made. A failure leaves the channel closed.
  void Connect();
  /// Never fails; closing a closed channel does nothing.
  void Close();
  bool IsConnected() const { return socket_ >= 0; }

  virtual void Send(const CMessage& message);
  /// Waits at most `timeoutMs` (-1: until the interrupter wakes it).
  virtual void Receive(CMessage& message, int timeoutMs);
  virtual std::string Path() const = 0;

  /// Wakes a read blocked on this channel (any thread).
  void Interrupt();

 protected:
  ChannelInterruptRegistry& registry_;

 private:
  int socket_ = -1;
  PRLock* lock_;
  ChannelInterrupter* interrupter_ = nullptr;
};

class CRequestResponseChannel : public CSharedMemoryChannel {
 public:
  using CSharedMemoryChannel::CSharedMemoryChannel;
  /// Sends the request and waits for its one answer, at most
  /// kAnswerLimitMs; past that the channel is closed and the wait counts as
  /// an interruption (the command layer reconnects and repeats once).
  void Request(const CMessage& request, CMessage& response);

  static constexpr int kAnswerLimitMs = 15000;
};

class CCommandChannel : public CRequestResponseChannel {
 public:
  explicit CCommandChannel(ChannelInterruptRegistry& registry);
  std::string Path() const override { return path_; }

 private:
  std::string path_;
};

class CNotificationChannel : public CSharedMemoryChannel {
 public:
  explicit CNotificationChannel(ChannelInterruptRegistry& registry);
  std::string Path() const override { return path_; }

  /// Takes one received message. Runs on the listening thread.
  virtual void Dispatch(const CMessage& message) = 0;
  /// Registers, then receives and dispatches until interrupted or the
  /// registry stops; closes the channel when it ends.
  void Listen();

 private:
  std::string path_;
};

}  // namespace vidadi
