// The synchronizer's channels as a hostile or broken peer may write them: any bytes on the
// socket. Each frame is received or refused with the channel's own error; each text received is
// read as a command text, and the values' escaping must give every decoded value back exactly.

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "net/runtime/pr_exception.h"
#include "sync/wire/channel_message.h"
#include "sync/wire/command_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

/// What one socket pair holds unread without the writer waiting.
constexpr std::size_t kMaxInput = 128 * 1024;

void ReadAsCommand(const std::string& text) {
  const vidadi::CommandText command = vidadi::ParseCommand(text);
  FUZZ_CHECK(command.name.find('?') == std::string::npos);
  for (const auto& [key, raw] : command.params) {
    const std::string value = vidadi::DecodeValue(raw);
    const std::string escaped = vidadi::EscapeValue(value);
    FUZZ_CHECK(escaped.find_first_of("&=?") == std::string::npos);
    FUZZ_CHECK(vidadi::DecodeValue(escaped) == value);
    (void)vidadi::GetIdList(raw);
    (void)vidadi::StateNumber(value);
  }
  const vidadi::CommandText again = vidadi::ParseCommand(vidadi::BuildCommand(command.name, {}));
  FUZZ_CHECK(again.name == command.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 0;
  const int sndbuf = static_cast<int>(2 * kMaxInput);
  setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  const ssize_t written = size == 0 ? 0 : send(ends[0], data, size, MSG_NOSIGNAL);
  close(ends[0]);  // the peer is gone once its bytes are read
  if (written >= 0) {
    try {
      for (;;) {
        vidadi::CMessage message;
        vidadi::ReceiveMessage(ends[1], -1, message, 0);
        FUZZ_CHECK(message.payloadLength == 0 || message.payload.size() == message.payloadLength);
        ReadAsCommand(message.Text());
      }
    } catch (const vidadi::CMessageException&) {
      // a refused frame, a cut-off one, or the end of the stream
    }
  }
  close(ends[1]);
  return 0;
}
