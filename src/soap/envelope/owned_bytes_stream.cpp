/*
 * Serves byte strings through a host procedure stream. Both open functions move the bytes into one
 * heap record, which ReadBytes drains and ReleaseBytes deletes. Finished blocks are freed during
 * reading, so the bytes cannot be read twice.
 */
#include "soap/envelope/owned_bytes_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/host/host_tables.h"

namespace vidadi::soap {

namespace {

struct OwnedBytes {
  std::vector<std::string> blocks;
  std::size_t block = 0;  // the block being read
  std::size_t at = 0;     // in that block
};

std::int32_t ReadBytes(void* buffer, std::int32_t count, void* data) {
  auto* source = static_cast<OwnedBytes*>(data);
  std::size_t done = 0;
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  // One read may span blocks: with blocks of 3 and 5 bytes, a request for 6 takes 3 from each and
  // leaves `at` at 3. An empty block copies nothing and is stepped over.
  while (done < wanted && source->block < source->blocks.size()) {
    std::string& bytes = source->blocks[source->block];
    const std::size_t n = std::min(wanted - done, bytes.size() - source->at);
    std::memcpy(static_cast<char*>(buffer) + done, bytes.data() + source->at, n);
    done += n;
    source->at += n;
    if (source->at == bytes.size()) {
      std::string().swap(bytes);  // read: its memory goes
      ++source->block;
      source->at = 0;
    }
  }
  return static_cast<std::int32_t>(done);
}

void ReleaseBytes(void* data) { delete static_cast<OwnedBytes*>(data); }

}  // namespace

SXStream OpenOwnedBytesStream(std::string bytes) {
  std::vector<std::string> blocks;
  blocks.push_back(std::move(bytes));
  return OpenOwnedBytesStream(std::move(blocks));
}

SXStream OpenOwnedBytesStream(std::vector<std::string> blocks) {
  // The unique_ptr still owns the record if the host call throws, so release must come after that
  // call.
  auto source = std::make_unique<OwnedBytes>();
  source->blocks = std::move(blocks);
  const SXStream stream =
      gHost.support->NewProcedureReadStream(&ReadBytes, &ReleaseBytes, source.get());
  source.release();  // the stream's from now on
  return stream;
}

}  // namespace vidadi::soap
