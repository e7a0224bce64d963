#include "core/icons/image_streams.h"

#include <algorithm>
#include <cstring>

#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/icons/image_table.h"

namespace vidadi {

namespace {

/// One open stream, in host memory.
struct ImageStreamState {
  std::int16_t number;
  bool loaded;
  unsigned char* bytes;  // host memory, or null when the resources have no picture
  std::size_t size;
  std::size_t offset;
};

void LoadImage(ImageStreamState& state) {
  state.loaded = true;
  const char* name = ImageNameOfId(state.number);
  if (name == nullptr) return;
  const StVerdResourceContext pluginResources;
  std::size_t size = 0;
  state.bytes = static_cast<unsigned char*>(gHost.verdView->LoadImageResource(name, &size));
  state.size = state.bytes != nullptr ? size : 0;
  state.offset = 0;
}

std::int32_t ReadImageResource(void* buffer, std::int32_t count, void* clientData) {
  auto& state = *static_cast<ImageStreamState*>(clientData);
  // Loading raises into the host's read, which reports it as a failed read.
  if (!state.loaded) LoadImage(state);
  if (count <= 0) return 0;
  const std::size_t copied = std::min<std::size_t>(count, state.size - state.offset);
  if (copied > 0) std::memcpy(buffer, state.bytes + state.offset, copied);
  state.offset += copied;
  return static_cast<std::int32_t>(copied);
}

void CloseImageResource(void* clientData) {
  auto* state = static_cast<ImageStreamState*>(clientData);
  gHost.support->Free(state->bytes);
  gHost.support->Free(state);
}

}  // namespace

SXStream OpenImageStream(const char* name) {
  const std::int16_t number = ImageIdOfName(name);
  if (number < 1) return nullptr;
  auto* state = static_cast<ImageStreamState*>(gHost.support->Allocate(sizeof(ImageStreamState)));
  *state = ImageStreamState{number, false, nullptr, 0, 0};
  // The stream frees the state from here on, also when it cannot be made.
  SXStream stream = nullptr;
  try {
    stream = gHost.support->NewProcedureReadStream(&ReadImageResource, &CloseImageResource, state);
  } catch (...) {
    gHost.support->Free(state);
    throw;
  }
  return stream;
}

}  // namespace vidadi
