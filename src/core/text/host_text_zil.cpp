// Host texts of low-level PDF objects.
#include <cstring>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

constexpr std::size_t kReadChunk = 1026;

struct StreamCloser {
  SXStream stream;
  ~StreamCloser() { gHost.support->CloseStream(stream); }
};

}  // namespace

char* ReadStreamToMemory(ZilObj stream, std::size_t* total) {
  const StreamCloser open{gHost.zil->OpenStream(stream, kZilStreamDecoded)};
  *total = 0;
  std::vector<std::vector<char>> chunks;
  while (true) {
    std::vector<char> chunk(kReadChunk);
    const std::size_t read = gHost.support->ReadFile(chunk.data(), 1, kReadChunk, open.stream);
    if (read == 0) break;
    chunk.resize(read);
    *total += read;
    chunks.push_back(std::move(chunk));
  }
  if (*total == 0) return nullptr;
  auto* block = static_cast<char*>(HostAlloc(*total));
  std::size_t at = 0;
  for (const auto& chunk : chunks) {
    std::memcpy(block + at, chunk.data(), chunk.size());
    at += chunk.size();
  }
  return block;
}

CHostText::CHostText(ZilObj object, bool decode, std::int32_t argument) {
  const ZilTable& zil = *gHost.zil.table;
  const SXExtraTable& texts = *gHost.sxExtra.table;
  const std::int32_t type = zil.ObjectType(object);
  if (type == kZilString || type == kZilStream) {
    std::size_t count = 0;
    const CHostBlock bytes(type == kZilString ? zil.CopyStringBytes(object, &count)
                                              : ReadStreamToMemory(object, &count));
    if (bytes.get() == nullptr) return;  // an empty stream: no text
    if (!decode) {
      text_ = texts.TextFromSizedString(bytes.get(), count);
    } else if (argument != -1) {
      text_ = texts.TextFromSizedEncodedBytes(bytes.get(), count, argument);
    } else {
      text_ = texts.TextFromSizedScriptBytes(bytes.get(), count, gHost.pdModel->HostEncoding());
    }
  } else if (type == kZilName) {
    const char* name = gHost.core->AtomText(zil.NameValue(object));
    if (!decode) {
      text_ = texts.TextFromString(name);
    } else if (argument != -1) {
      text_ = texts.TextFromEncodedBytes(name, argument);
    } else {
      text_ = texts.TextFromScriptBytes(name, gHost.pdModel->HostEncoding());
    }
  } else {
    text_ = texts.NewText();
  }
}

}  // namespace vidadi
