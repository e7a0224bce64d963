/*
 * Computes a SHA1 or MD5 digest with OpenSSL into the caller's buffer and answers its size in
 * bytes, or 0 when the request is refused or fails.
 */
#include "host/crypto/message_digest.h"

#include <openssl/evp.h>
#include <strings.h>

namespace verdant {

namespace {

const EVP_MD* AlgorithmNamed(const char* name) {
  if (name == nullptr) return nullptr;
  // Case does not matter but spelling does: "sha1" is found, "SHA-1" is not.
  if (strcasecmp(name, "SHA1") == 0) return EVP_sha1();
  if (strcasecmp(name, "MD5") == 0) return EVP_md5();
  return nullptr;
}

}  // namespace

std::size_t Digest(const char* algorithm, const void* bytes, std::size_t length, void* digest,
                   std::size_t capacity) {
  const EVP_MD* kind = AlgorithmNamed(algorithm);
  if (kind == nullptr || digest == nullptr || (bytes == nullptr && length > 0)) return 0;
  // SHA1 needs 20 bytes and MD5 16; a 16-byte buffer for SHA1 gets 0 and stays untouched.
  if (capacity < static_cast<std::size_t>(EVP_MD_get_size(kind))) return 0;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // Null bytes with length 0 count as an empty message, and OpenSSL still gets a valid pointer.
  if (EVP_Digest(bytes != nullptr ? bytes : "", length, out, &size, kind, nullptr) != 1) return 0;
  for (unsigned int i = 0; i < size; ++i) static_cast<unsigned char*>(digest)[i] = out[i];
  return size;
}

}  // namespace verdant
