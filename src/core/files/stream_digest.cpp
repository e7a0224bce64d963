/*
 * Hashes a host stream with OpenSSL's MD5, block by block until a read yields nothing, so memory
 * use does not grow with the stream. The context and the block belong to local objects that free
 * the one and wipe the other as they go out of scope.
 */
#include "core/files/stream_digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {
namespace {

constexpr std::size_t kReadBlock = 1024;

struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }  // wipes it too
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// The buffer of read bytes is wiped when the digest is done, also on error.
struct WipedBlock {
  std::array<std::uint8_t, kReadBlock> bytes{};
  ~WipedBlock() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

[[noreturn]] void DigestFailed() {
  RaiseHostError(kErrGeneral, "the digest could not be computed");
}

}  // namespace

std::size_t DigestStream(SXStream stream, MD5Digest& digest) {
  const DigestContext context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) DigestFailed();
  WipedBlock block;
  std::size_t total = 0;
  for (;;) {
    // Items of size 1 make the answer a byte count, so a short block is hashed by its filled part
    // alone: 1500 bytes may come as 1024, then 476, then 0.
    const std::size_t got = gHost.support->ReadFile(block.bytes.data(), 1, kReadBlock, stream);
    if (got == 0) break;
    if (EVP_DigestUpdate(context.get(), block.bytes.data(), got) != 1) DigestFailed();
    total += got;
  }
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size())
    DigestFailed();
  return total;
}

}  // namespace vidadi
