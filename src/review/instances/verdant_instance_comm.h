#pragma once
// CVerdantInstanceComm: the link between two running copies of the program
// (the application, and the copy that shows an online document in an
// external window). The first copy to start listens on the first name, the
// second on the second name and announces itself; a third takes no part.
// Requests are a four-character id and a few bytes, each answered with a
// status and a value.
//
// Owner: the shared collaboration observer, until the plug-in unloads.
// Main thread: requests arrive through an idle procedure, one per idle turn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "review/instances/message_comm_receiver.h"

namespace vidadi {

/// Four characters as a request id ('c','b','<','<' is 0x63623C3C).
constexpr std::uint32_t FourCC(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

inline constexpr std::uint32_t kConnectMessage = FourCC("cb<<");
inline constexpr std::uint32_t kDisconnectMessage = FourCC("cb>>");
/// The payload of a request that carries no data.
inline constexpr std::uint8_t kSignalByte = 0x58;

class CVerdantInstanceComm {
 public:
  /// Receives every request but connect and disconnect; writes its answer's
  /// value through `reply` (left 0 when it has none).
  using ClientHandler = std::function<void(std::uint32_t id, const std::uint8_t* bytes,
                                           std::size_t length, std::uint32_t* reply)>;

  enum State : std::int16_t { kNotConnected = 0, kAttempted = 2, kConnected = 3 };

  /// Joins the link of `instance` ("Collab") in `folder` (the private
  /// runtime folder; empty: the user's), with the receive time-out of sends.
  CVerdantInstanceComm(const std::string& instance, double timeoutSeconds, ClientHandler handler,
                       std::string folder = {});
  /// Tells the other copy it goes, then stops listening.
  virtual ~CVerdantInstanceComm();
  CVerdantInstanceComm(const CVerdantInstanceComm&) = delete;
  CVerdantInstanceComm& operator=(const CVerdantInstanceComm&) = delete;

  bool IsConnected() const;
  std::int32_t SendSignal(std::uint32_t id);
  std::int32_t Send(std::uint32_t id, const void* bytes, std::size_t length);
  std::int32_t SendWithReply(std::uint32_t id, const void* bytes, std::size_t length,
                             std::uint32_t* reply);
  std::int32_t SendProbe(std::uint32_t id, std::uint32_t* reply);

  /// Handles one queued request, if any (the idle procedure calls it).
  void DispatchOne();

  State state() const { return state_; }
  const std::string& localName() const { return localName_; }
  const std::string& remoteName() const { return remoteName_; }
  bool listening() const { return receiver_ != nullptr && receiver_->hasPort(); }

 private:
  static void DispatchIdle(void* data);
  void Connect();
  std::int32_t HandleMessage(std::uint32_t id, const std::uint8_t* bytes, std::size_t length,
                             std::uint32_t* reply);
  std::int32_t SendChecked(std::uint32_t id, const void* bytes, std::size_t length,
                           std::uint32_t* reply, bool probe);

  ClientHandler handler_;
  std::unique_ptr<CMessageCommReceiver> receiver_;
  std::unique_ptr<CMessageComm> sender_;
  State state_ = kNotConnected;
  std::string localName_;
  std::string remoteName_;
  double timeout_;
  bool idleRegistered_ = false;
};

}  // namespace vidadi
