#include "platform/desktop/clipboard_picture.h"

#include <algorithm>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::size_t kBytesPerPixel = 4;
constexpr unsigned char kOpaque = 255;

bool PictureSize(std::int32_t& width, std::int32_t& height) {
  if (!gHost.macintosh || gHost.macintosh->ClipboardPictureSize == nullptr) return false;
  // Asked by menu updates: no size is "no picture on the clipboard" to the caller, an answer and
  // not a failure to repeat in the log.
  return Guarded(false, [&] { return gHost.macintosh->ClipboardPictureSize(&width, &height); });
}

}  // namespace

bool ClipboardHasPicture() {
  std::int32_t width = 0, height = 0;
  return PictureSize(width, height);
}

void ClipboardPictureSize(std::int32_t& width, std::int32_t& height) {
  width = height = -1;
  std::int32_t w = 0, h = 0;
  if (!PictureSize(w, h)) return;
  width = w;
  height = h;
}

SXStream ClipboardPictureStream(std::int32_t& width, std::int32_t& height) {
  std::int32_t w = 0, h = 0;
  if (!PictureSize(w, h) || w <= 0 || h <= 0) return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * kBytesPerPixel;
  CHostBlock pixels(HostCallocNoRaise(static_cast<std::size_t>(h), rowBytes));
  CHostBlock block(HostCallocNoRaise(1, sizeof(PictureStreamState)));
  if (pixels.get() == nullptr || block.get() == nullptr) return nullptr;
  // A picture that cannot be copied is no picture: the paste offers none.
  const bool copied = Guarded(false, WarnOnError("copy the clipboard's picture", ""), [&] {
    return gHost.macintosh->CopyClipboardPicture(pixels.get(), rowBytes, w, h);
  });
  if (!copied) return nullptr;
  auto* state = block.get<PictureStreamState>();
  *state = PictureStreamState{
      pixels.get<unsigned char>(), pixels.get<unsigned char>(), rowBytes, rowBytes, w, h - 1};
  // No stream is "no picture" to the caller; the block is freed on return.
  const SXStream stream =
      Guarded(static_cast<SXStream>(nullptr), WarnOnError("read the clipboard's picture", ""), [&] {
        return gHost.support->NewProcedureReadStream(&PictureStreamRead, &PictureStreamClose,
                                                     state);
      });
  if (stream == nullptr) return nullptr;
  // The stream owns both blocks from now on.
  pixels.release();
  block.release();
  width = w;
  height = h;
  return stream;
}

std::int32_t PictureStreamRead(void* buffer, std::int32_t count, void* data) {
  auto& state = *static_cast<PictureStreamState*>(data);
  const std::size_t rowData = static_cast<std::size_t>(state.width) * kBytesPerPixel;
  if (state.leftInRow == 0 && state.rowsLeft > 0) {
    state.next += state.rowBytes - rowData;  // the row's padding
    state.leftInRow = rowData;
    --state.rowsLeft;
  }
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), state.leftInRow);
  auto* out = static_cast<unsigned char*>(buffer);
  std::copy_n(state.next, n, out);
  // Alpha is the first byte of each pixel, counted from the row's start.
  const std::size_t intoRow = rowData - state.leftInRow;
  for (std::size_t i = 0; i < n; ++i)
    if ((intoRow + i) % kBytesPerPixel == 0) out[i] = kOpaque;
  state.next += n;
  state.leftInRow -= n;
  return static_cast<std::int32_t>(n);
}

void PictureStreamClose(void* data) {
  auto* state = static_cast<PictureStreamState*>(data);
  if (state == nullptr) return;
  HostFree(state->pixels);
  HostFree(state);
}

}  // namespace vidadi
