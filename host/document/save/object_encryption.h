#pragma once
// The encryption an update of an encrypted file writes its new strings and
// streams with: the document's own method and key, each object's data key
// made from its number as the file's readers expect.

#include <qpdf/QPDFObjGen.hh>

#include <optional>
#include <string>
#include <string_view>

class QPDF;

namespace verdant {

class ObjectEncryption {
 public:
  /// The encryption of an open document, or nothing for a plain one.
  /// Raises a host error naming `name` for a method it cannot write.
  static std::optional<ObjectEncryption> Of(QPDF& pdf, const std::string& name);

  /// `data` encrypted for a string of object `owner`.
  std::string String(QPDFObjGen owner, std::string_view data) const;
  /// `data` encrypted for the stream `owner`.
  std::string Stream(QPDFObjGen owner, std::string_view data) const;
  /// Whether the metadata stream is left plain.
  bool plain_metadata() const { return plainMetadata_; }

 private:
  enum class Method { kNone, kRc4, kAes };
  std::string Encrypt(Method method, QPDFObjGen owner, std::string_view data) const;

  std::string key_;
  int v_ = 0;
  int r_ = 0;
  Method strings_ = Method::kNone;
  Method streams_ = Method::kNone;
  bool plainMetadata_ = false;
};

}  // namespace verdant
