/*
 * Appends qpdf objects to a string in PDF file syntax. WriteIndirectObject frames an object with
 * its number and passes it to WriteStream or Write; Write and WriteDictionary call each other down
 * through direct values and stop at references. A null encryption pointer means plain output, and
 * the owner's number travels down with it, because nested strings are encrypted for the object
 * that holds them. CompressStream works on the document instead of the output, so it has to run
 * before the stream is written to have an effect on it.
 */
#include "host/document/save/object_serializer.h"

#include <qpdf/Buffer.hh>

#include <string_view>

#include "host/document/save/object_encryption.h"
#include "host/document/streams/stream_compressor.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Below this a stream is written as it is: deflating it gains nothing.
constexpr std::size_t kCompressFrom = 64;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Whether a byte may stand in a name unescaped: printable ASCII except the delimiters and '#',
// which itself starts an escape.
bool IsRegularNameByte(unsigned char c) {
  if (c <= 0x20 || c >= 0x7f) return false;
  switch (c) {
    case '#':
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
      return false;
    default:
      return true;
  }
}

/// A name as the file spells it: "/" and its bytes, odd ones as #xx.
void WriteName(std::string& out, std::string_view name) {
  out += '/';
  // The leading slash is dropped first, as the loop would escape it like any other delimiter. "/A
  // B" comes out as "/A#20B".
  for (const char byte : name.substr(name.starts_with('/') ? 1 : 0)) {
    const auto c = static_cast<unsigned char>(byte);
    if (IsRegularNameByte(c)) {
      out += byte;
    } else {
      out += '#';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xf];
    }
  }
}

// Two digits for each byte, so encrypted bytes that happen to be parentheses, backslashes or line
// ends need no escaping.
void WriteHex(std::string& out, std::string_view bytes) {
  out += '<';
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xf];
  }
  out += '>';
}

/// Whether a key's value is a signature's contents, which stay unencrypted.
bool IsSignatureContents(QPDFObjectHandle dictionary, const std::string& key) {
  // The /Type test matters: /Contents is also the text of an annotation, and that is encrypted
  // like other strings.
  if (key != "/Contents") return false;
  QPDFObjectHandle type = dictionary.getKey("/Type");
  return type.isName() && (type.getName() == "/Sig" || type.getName() == "/DocTimeStamp");
}

void Write(std::string& out, QPDFObjectHandle value, QPDFObjGen owner,
           const ObjectEncryption* encryption, bool top);

void WriteDictionary(std::string& out, QPDFObjectHandle dictionary, QPDFObjGen owner,
                     const ObjectEncryption* encryption, std::string_view skipKey = {}) {
  out += "<<";
  // A copy of the map: cheaper than the library's item walk, which copies the keys twice.
  for (auto& [key, item] : dictionary.getDictAsMap()) {
    // A direct null means the same as an absent key. A reference to a null object is still written
    // as a reference.
    if (item.isDirectNull() || key == skipKey) continue;
    WriteName(out, key);
    out += ' ';
    // Just this one value goes out plain; the other strings of a signature dictionary are still
    // encrypted.
    const bool plain = encryption != nullptr && IsSignatureContents(dictionary, key);
    Write(out, item, owner, plain ? nullptr : encryption, false);
  }
  out += ">>";
}

void Write(std::string& out, QPDFObjectHandle value, QPDFObjGen owner,
           const ObjectEncryption* encryption, bool top) {
  // `top` marks the object being written, which is indirect itself: without it, object 12 would
  // contain just "12 0 R". Stopping at nested references also keeps cycles, such as a page and its
  // parent, from recursing forever.
  if (!top && value.isIndirect()) {
    const QPDFObjGen target = value.getObjGen();
    out += std::to_string(target.getObj());
    out += ' ';
    out += std::to_string(target.getGen());
    out += " R";
    return;
  }
  switch (value.getTypeCode()) {
    case ::ot_boolean:
      out += value.getBoolValue() ? "true" : "false";
      return;
    case ::ot_integer:
      out += std::to_string(value.getIntValue());
      return;
    case ::ot_real:
      // qpdf keeps a real as text, so its digits pass through without rounding.
      out += value.getRealValue();
      return;
    case ::ot_name:
      WriteName(out, value.getName());
      return;
    case ::ot_string:
      if (encryption != nullptr) {
        WriteHex(out, encryption->String(owner, value.getStringValue()));
      } else {
        // The value itself: a string object on its own would come out as a
        // reference to itself.
        out += value.unparseResolved();
      }
      return;
    case ::ot_array: {
      out += '[';
      bool first = true;
      for (QPDFObjectHandle item : value.aitems()) {
        if (!first) out += ' ';
        first = false;
        Write(out, item, owner, encryption, false);
      }
      out += ']';
      return;
    }
    case ::ot_dictionary:
      WriteDictionary(out, value, owner, encryption);
      return;
    case ::ot_stream:
      // A stream inside another object cannot be written; readers see null.
    default:
      // A null value, as in an array, is written here too.
      out += "null";
      return;
  }
}

bool NameIs(QPDFObjectHandle dictionary, const char* key, const char* name) {
  QPDFObjectHandle value = dictionary.getKey(key);
  return value.isName() && value.getName() == name;
}

void WriteStream(std::string& out, QPDFObjectHandle stream, const ObjectEncryption* encryption) {
  QPDFObjectHandle dictionary = stream.getDict();
  // The raw bytes are still encoded by the stream's filters, and the /Filter entry is written
  // along with them, so the two agree.
  const std::shared_ptr<Buffer> raw = stream.getRawStreamData();
  std::string data(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
  const QPDFObjGen owner = stream.getObjGen();
  const bool metadata = NameIs(dictionary, "/Type", "/Metadata");
  // Encryption follows compression, because readers decrypt before they apply the filters. It also
  // has to precede the length below: 100 bytes under AES become 128, a 16-byte initial block and
  // 112 padded bytes.
  if (encryption != nullptr && !(metadata && encryption->plain_metadata()))
    data = encryption->Stream(owner, data);
  // The old /Length is left out, since it may not match the data after encryption.
  WriteDictionary(out, dictionary, owner, encryption, "/Length");
  out.pop_back();
  out.pop_back();  // the dictionary's ">>": its true length follows
  out += "/Length ";
  out += std::to_string(data.size());
  out += ">>\nstream\n";
  out += data;
  // The line break before the keyword is not counted in /Length.
  out += "\nendstream";
}

}  // namespace

// With `top` false, an indirect value becomes a reference, as the trailer needs for its /Root.
void WriteValue(std::string& out, QPDFObjectHandle value, QPDFObjGen owner,
                const ObjectEncryption* encryption) {
  Write(out, value, owner, encryption, false);
}

void CompressStream(QPDFObjectHandle stream, StreamCompressor& compressor) {
  QPDFObjectHandle dictionary = stream.getDict();
  // Data that already names a filter is left alone, so a second call on a stream compressed here
  // does nothing.
  if (dictionary.hasKey("/Filter") || dictionary.hasKey("/DecodeParms") ||
      NameIs(dictionary, "/Type", "/Metadata"))
    return;
  const std::shared_ptr<Buffer> raw = stream.getRawStreamData();
  if (raw->getSize() < kCompressFrom) return;
  std::string deflated = compressor.Compress(
      std::string_view(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()));
  // Keeps the original unless deflating made it shorter.
  if (deflated.size() >= raw->getSize()) return;
  // Replaces the data in the document itself and sets /Filter to match, so later writes of this
  // stream use the compressed form.
  stream.replaceStreamData(deflated, QPDFObjectHandle::newName("/FlateDecode"),
                           QPDFObjectHandle::newNull());
}

// The bare value for an object stream, without the "obj" frame or encryption. A stream passed here
// would come out as null, so callers must keep streams out.
void WriteObjectValue(std::string& out, QPDFObjectHandle object) {
  Write(out, object, object.getObjGen(), nullptr, true);
}

void WriteIndirectObject(std::string& out, QPDFObjectHandle object,
                         const ObjectEncryption* encryption) {
  const QPDFObjGen number = object.getObjGen();
  // Nothing may be written ahead of the number: the caller records the offset just before this
  // call, and the cross-reference entry must point at this digit.
  out += std::to_string(number.getObj());
  out += ' ';
  out += std::to_string(number.getGen());
  out += " obj\n";
  if (object.isStream()) {
    WriteStream(out, object, encryption);
  } else {
    Write(out, object, number, encryption, true);
  }
  out += "\nendobj\n";
}

}  // namespace verdant
