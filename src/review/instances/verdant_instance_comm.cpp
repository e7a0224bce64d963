#include "review/instances/verdant_instance_comm.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "review/instances/message_status.h"
#include "review/instances/runtime_folder.h"

namespace vidadi {

namespace {
// Our names in the runtime folder begin so: twelve characters.
constexpr const char* kPortPrefix = "vidadi.inst.";
// How often the idle time looks for a request, in ticks (1/60 s): every
// turn would keep the processor busy while the program waits.
constexpr std::int32_t kDispatchTicks = 3;
}  // namespace

CVerdantInstanceComm::CVerdantInstanceComm(const std::string& instance, double timeoutSeconds,
                                           ClientHandler handler, std::string folder)
    : handler_(std::move(handler)), timeout_(timeoutSeconds) {
  if (folder.empty()) {
    std::string why;
    folder = PrivateRuntimeFolder(why);
    if (folder.empty()) return;  // no private folder: this copy takes no part
  }
  const std::string first = folder + "/" + kPortPrefix + instance + "1";
  const std::string second = first.substr(0, first.size() - 1) + "2";
  auto firstSender = std::make_unique<CMessageComm>(first, timeout_);
  auto secondSender = std::make_unique<CMessageComm>(second, timeout_);
  if (!firstSender->IsValid()) {
    localName_ = first;
    remoteName_ = second;
    if (secondSender->IsValid()) sender_ = std::move(secondSender);
  } else if (!secondSender->IsValid()) {
    localName_ = second;
    remoteName_ = first;
    sender_ = std::move(firstSender);
  } else {
    return;  // a third copy: both names are taken
  }
  receiver_ = std::make_unique<CMessageCommReceiver>(localName_);
  receiver_->Start();
  if (IsPresent(gHost.verdView)) {
    gHost.verdView->RegisterIdleProc(&DispatchIdle, this, kDispatchTicks);
    idleRegistered_ = true;
  }
  Connect();
}

CVerdantInstanceComm::~CVerdantInstanceComm() {
  if (idleRegistered_) gHost.verdView->UnregisterIdleProc(&DispatchIdle, this);
  SendSignal(kDisconnectMessage);  // kMessageNotConnected when nobody is there
  sender_.reset();
  receiver_.reset();
}

bool CVerdantInstanceComm::IsConnected() const { return sender_ != nullptr && sender_->IsValid(); }

std::int32_t CVerdantInstanceComm::SendChecked(std::uint32_t id, const void* bytes,
                                               std::size_t length, std::uint32_t* reply,
                                               bool probe) {
  if (reply != nullptr) *reply = 0;
  if (sender_ == nullptr || (!probe && state_ == kNotConnected)) return kMessageNotConnected;
  return sender_->Send(id, bytes, length, reply);
}

std::int32_t CVerdantInstanceComm::SendSignal(std::uint32_t id) {
  return SendChecked(id, &kSignalByte, 1, nullptr, false);
}

std::int32_t CVerdantInstanceComm::Send(std::uint32_t id, const void* bytes, std::size_t length) {
  return SendChecked(id, bytes, length, nullptr, false);
}

std::int32_t CVerdantInstanceComm::SendWithReply(std::uint32_t id, const void* bytes,
                                                 std::size_t length, std::uint32_t* reply) {
  return SendChecked(id, bytes, length, reply, false);
}

std::int32_t CVerdantInstanceComm::SendProbe(std::uint32_t id, std::uint32_t* reply) {
  return SendChecked(id, &kSignalByte, 1, reply, id == kConnectMessage);
}

void CVerdantInstanceComm::Connect() {
  if (sender_ == nullptr || state_ != kNotConnected) return;
  std::uint32_t reply = 0;
  const std::int32_t status = SendProbe(kConnectMessage, &reply);
  state_ = status != kMessageOK ? kAttempted : reply == kConnectMessage ? kConnected : kAttempted;
}

void CVerdantInstanceComm::DispatchIdle(void* data) {
  auto* self = static_cast<CVerdantInstanceComm*>(data);
  // An idle procedure: the next message is taken at the next turn.
  Guarded(false, WarnOnError("take a message from the other copy of the program", ""), [&] {
    self->DispatchOne();
    return true;
  });
}

void CVerdantInstanceComm::DispatchOne() {
  if (receiver_ == nullptr || !receiver_->hasPort()) return;
  receiver_->DispatchPending(
      [this](std::uint32_t id, const std::uint8_t* bytes, std::size_t length,
             std::uint32_t* reply) { return HandleMessage(id, bytes, length, reply); });
}

std::int32_t CVerdantInstanceComm::HandleMessage(std::uint32_t id, const std::uint8_t* bytes,
                                                 std::size_t length, std::uint32_t* reply) {
  if (id == kConnectMessage) {
    if (state_ != kNotConnected) {
      if (sender_ != nullptr && sender_->IsValid()) return kMessageOK;  // kept as it is
      sender_.reset();
      state_ = kNotConnected;
    }
    auto sender = std::make_unique<CMessageComm>(remoteName_, timeout_);
    if (sender->IsValid()) {
      sender_ = std::move(sender);
      state_ = kConnected;
      *reply = kConnectMessage;
    }
    return kMessageOK;
  }
  if (id == kDisconnectMessage) {
    sender_.reset();
    state_ = kNotConnected;
    return kMessageOK;
  }
  // The client's failure stays on this side: the sender only learns the value.
  if (handler_)
    // The client's failure stays on this side: the sender only learns the value.
    Guarded(false, WarnOnError("answer a message from the other copy of the program", ""), [&] {
      handler_(id, bytes, length, reply);
      return true;
    });
  return kMessageOK;
}

}  // namespace vidadi
