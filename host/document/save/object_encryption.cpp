/*
 * Reads a document's encryption settings through qpdf and encrypts the strings and stream data of
 * an update with them. ObjectEncryption::Of copies the file key, the V and R numbers and the two
 * methods once. String and Stream then both go through Encrypt, which derives the key for the
 * owning object and passes the data to Rc4 or Aes. The calls after Of are const and may come in
 * any order.
 */
#include "host/document/save/object_encryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qpdf/QPDF.hh>

#include <array>
#include <memory>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Also the length of the initial block that Aes puts in front of its output.
constexpr std::size_t kAesBlock = 16;

/// The stream cipher of the older methods: small enough to keep here, and
/// outside the default provider of the system's crypto library.
std::string Rc4(std::string_view key, std::string_view data) {
  std::array<unsigned char, 256> state{};
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<unsigned char>(i);
  // Mixes the key into the state, repeating it as needed; the key must not be empty, since its
  // size is the divisor here.
  for (std::size_t i = 0, j = 0; i < state.size(); ++i) {
    j = (j + state[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xff;
    std::swap(state[i], state[j]);
  }
  std::string out(data);
  // Each byte is XORed with one byte of the key stream, so the output is as long as the data.
  for (std::size_t n = 0, i = 0, j = 0; n < out.size(); ++n) {
    i = (i + 1) & 0xff;
    j = (j + state[i]) & 0xff;
    std::swap(state[i], state[j]);
    out[n] = static_cast<char>(out[n] ^ state[(state[i] + state[j]) & 0xff]);
  }
  return out;
}

/// AES in CBC mode with a random first block and the usual padding.
std::string Aes(std::string_view key, std::string_view data) {
  // A 32-byte key selects AES-256. Any other length takes AES-128, which reads 16 bytes from the
  // key.
  const EVP_CIPHER* cipher = key.size() == 32 ? EVP_aes_256_cbc() : EVP_aes_128_cbc();
  std::array<unsigned char, kAesBlock> iv{};
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
    RaiseError(kErrGeneral, "cannot encrypt: no random bytes for the initial block");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so one spare block is enough. For 20 bytes of data, 52 are
  // reserved, the cipher writes 32 after the initial block, and the resize below leaves 48.
  std::string out(iv.size() + data.size() + kAesBlock, '\0');
  std::copy(iv.begin(), iv.end(), out.begin());
  auto* at = reinterpret_cast<unsigned char*>(out.data()) + iv.size();
  int written = 0;
  int last = 0;
  // The null test comes first so that no cipher call gets a missing context.
  if (context == nullptr ||
      EVP_EncryptInit_ex(context.get(), cipher, nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()), iv.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), at, &written,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), at + written, &last) != 1) {
    RaiseError(kErrGeneral, "cannot encrypt: the cipher failed");
  }
  out.resize(iv.size() + static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

std::optional<ObjectEncryption> ObjectEncryption::Of(QPDF& pdf, const std::string& name) {
  int r = 0;
  int p = 0;
  int v = 0;
  QPDF::encryption_method_e streams = QPDF::e_none;
  QPDF::encryption_method_e strings = QPDF::e_none;
  QPDF::encryption_method_e files = QPDF::e_none;
  if (!pdf.isEncrypted(r, p, v, streams, strings, files)) return std::nullopt;
  const auto method = [&](QPDF::encryption_method_e of) {
    switch (of) {
      case QPDF::e_none:
        return Method::kNone;
      case QPDF::e_rc4:
        return Method::kRc4;
      // Both AES variants share one method; Aes tells them apart by the length of the key.
      case QPDF::e_aes:
      case QPDF::e_aesv3:
        return Method::kAes;
      default:
        RaiseError(kErrGeneral, "cannot append to " + name + ": its encryption method is unknown");
    }
  };
  ObjectEncryption encryption;
  encryption.key_ = pdf.getEncryptionKey();
  encryption.v_ = v;
  encryption.r_ = r;
  // Before crypt filters (V 4) every string and stream is under RC4, and the
  // library names no method for them.
  encryption.streams_ = v < 4 ? Method::kRc4 : method(streams);
  encryption.strings_ = v < 4 ? Method::kRc4 : method(strings);
  QPDFObjectHandle dictionary = pdf.getTrailer().getKey("/Encrypt");
  QPDFObjectHandle metadata = dictionary.getKey("/EncryptMetadata");
  // A missing /EncryptMetadata reads as null, which counts as encrypted metadata.
  encryption.plainMetadata_ = metadata.isBool() && !metadata.getBoolValue();
  return encryption;
}

std::string ObjectEncryption::Encrypt(Method method, QPDFObjGen owner,
                                      std::string_view data) const {
  // Returns before a key is derived, as plain data needs none.
  if (method == Method::kNone) return std::string(data);
  const bool aes = method == Method::kAes;
  const std::string key = QPDF::compute_data_key(key_, owner.getObj(), owner.getGen(), aes, v_, r_);
  return aes ? Aes(key, data) : Rc4(key, data);
}

// A string has no number of its own: `owner` is the indirect object that contains it.
std::string ObjectEncryption::String(QPDFObjGen owner, std::string_view data) const {
  return Encrypt(strings_, owner, data);
}

std::string ObjectEncryption::Stream(QPDFObjGen owner, std::string_view data) const {
  return Encrypt(streams_, owner, data);
}

}  // namespace verdant
