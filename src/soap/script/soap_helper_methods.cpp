// The stream and text helpers of SOAP and Net: strings to streams and back,
// entity encoding, hex and base64 filters, digests, and the wire dump.
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/stream_object.h"
#include "core/text/host_text.h"
#include "core/text/text_string_utf8.h"
#include "core/warnings/warning_channel.h"
#include "net/codec/xml_escape.h"
#include "net/filters/stream_filters.h"
#include "net/http/http_request.h"
#include "soap/envelope/owned_bytes_stream.h"
#include "soap/script/soap_methods.h"
#include "soap/script/soap_script_support.h"

namespace vidadi::soap {

// StreamFilterMethod tells its three script methods apart by the addresses of these arrays, not by
// their text. A literal with the same letters would not match.
const char kStreamEncodeName[] = "streamEncode";
const char kStreamDecodeName[] = "streamDecode";
const char kStreamDigestName[] = "streamDigest";

namespace {

constexpr std::size_t kBlock = 4096;
// Private data stored under this key, whatever its value, makes both wireDump accessors throw.
constexpr const char* kDeadKey = "Dead";

/// The stream of a script object, closed (when opened for the call) as the
/// holder goes.
class ScriptSourceStream {
 public:
  // opened_ records whether the stream was opened for this call. If it was not, the stream belongs
  // to the script object and stays open when the holder goes.
  explicit ScriptSourceStream(QSHFTObject object) : object_(object) {
    stream_ = GetStreamFromScriptObject(object, &opened_);
  }
  // A failing close is only logged, since no error may leave a destructor.
  ~ScriptSourceStream() {
    if (opened_ && stream_ != nullptr)
      WarnOfHostError("close a script's stream", "", [&] { gHost.support->CloseStream(stream_); });
  }
  ScriptSourceStream(const ScriptSourceStream&) = delete;
  ScriptSourceStream& operator=(const ScriptSourceStream&) = delete;
  SXStream get() const { return stream_; }
  /// Hands an opened stream on (to a filter that closes it).
  SXStream release() {
    // From here on the destructor closes nothing, and the new holder has to. opened() answers
    // false afterwards, so it must be asked first.
    opened_ = false;
    return stream_;
  }
  bool opened() const { return opened_; }

 private:
  QSHFTObject object_;
  SXStream stream_ = nullptr;
  bool opened_ = false;
};

// Reads until a read gives 0 bytes; a short read does not end the loop. With full reads, 5000
// bytes in blocks of 4096 arrive as 4096, then 904, then 0.
std::string ReadWhole(SXStream stream, std::size_t block) {
  std::string bytes;
  std::string buffer(block, '\0');
  for (;;) {
    const std::size_t n = gHost.support->ReadFile(buffer.data(), 1, block, stream);
    if (n == 0) break;
    bytes.append(buffer, 0, n);
  }
  return bytes;
}

// The object comes with a reference that the caller must release.
QSHFTObject ObjectArgument(const CQS::Val& value) { return QS().ValueAsObject(value.handle()); }

// Wraps the stream in a script object and makes that the result. A source, when given, is stored
// on it as "srcStm": the new object then keeps the source alive, which matters for a filter that
// goes on reading the source's stream after the call.
bool StoreStreamObject(QSHFTContext engine, QSHFTValue result, SXStream stream,
                       QSHFTObject source) {
  const QSHFTObject object = MakeScriptStreamObject(engine, stream, true);
  if (source != nullptr) {
    const CQS::Val sourceValue(engine, source);
    QS().PutProperty(object, CQS::Val(engine, "srcStm").handle(), sourceValue.handle());
  }
  QS().SetValueObject(result, object);
  QS().ReleaseObject(object);
  return true;
}

// Runs the body of a script method and turns a host error into a thrown script error. If nothing
// was raised, the body's own answer is returned.
template <typename Body>
bool Run(QSHFTContext engine, const char* where, Body&& body) {
  bool answer = false;
  const std::int32_t code = CatchHostError([&] { answer = body(); });
  if (code == 0) return answer;
  return ThrowNumbered(engine, where, kErrUnsupported, HostErrorText(code));
}

}  // namespace

bool StringFromStreamMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                            void*) {
  constexpr const char* kWhere = "stringFromStream";
  const CQS::Val stream(engine);
  QSHFTArgSpec specs[] = {{"oStream", kQSHFTObjectType, 0, stream.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, kWhere, args, specs)) return false;
  return Run(engine, kWhere, [&] {
    const QSHFTObject object = ObjectArgument(stream);
    std::string bytes;
    {
      // The inner block ends the holder first, so a stream opened for the call is closed while its
      // object is still held. Without a stream the text is empty.
      const ScriptSourceStream source(object);
      if (source.get() != nullptr) bytes = ReadWhole(source.get(), kBlock);
    }
    QS().ReleaseObject(object);
    // The bytes are read as UTF-8, the form streamFromString writes; every
    // byte is kept, a NUL too, and one that is no UTF-8 stands for itself.
    const std::u16string units = Utf16OfUtf8Bytes(bytes);
    // The length is given in bytes, not units: 3 units are 6 bytes.
    const CHostText text(units.data(), units.size() * sizeof(char16_t), kUnicodeUTF16Native);
    QS().SetValueText(result, text.get());
    return true;
  });
}

bool StreamFromStringMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                            void*) {
  constexpr const char* kWhere = "streamFromString";
  const CQS::Val text(engine);
  QSHFTArgSpec specs[] = {{"cString", kQSHFTString, 0, text.handle()}, {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, kWhere, args, specs)) return false;
  return Run(engine, kWhere, [&] {
    // The text's UTF-8 bytes, all of them: a NUL does not end it.
    const CHostText held = text.GetText();
    std::size_t count = 0;
    char* utf8 = static_cast<char*>(gHost.sxExtra->TextBytes(held.get(), kUnicodeUTF8, &count));
    // The text is copied with its counted length, so the host's buffer can be freed before the
    // stream is made. A null buffer gives an empty stream.
    std::string bytes(utf8 != nullptr ? utf8 : "", utf8 != nullptr ? count : 0);
    gHost.support->Free(utf8);
    return StoreStreamObject(engine, result, OpenOwnedBytesStream(std::move(bytes)), nullptr);
  });
}

// Escapes text for use as XML content. "entity" is the one encoder accepted and the default when
// cEncoder is left out; another name is no error.
bool StringEncodeMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                        void*) {
  constexpr const char* kWhere = "stringEncode";
  const CQS::Val text(engine), encoder(engine);
  QSHFTArgSpec specs[] = {{"cString", kQSHFTString, 0, text.handle()},
                          {"cEncoder", kQSHFTString, kQSHFTOptionalArg, encoder.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, kWhere, args, specs)) return false;
  if (Given(encoder) && encoder.GetStdString() != "entity") return true;  // no result
  std::string escaped;
  AppendEscapedUtf8(escaped, text.GetStdString(), XmlEscapeMode::kContent);
  QS().SetValueString(result, escaped.c_str());
  return true;
}

// Serves streamEncode, streamDecode and streamDigest. The digest reads its source to the end here
// and returns a stream of the finished bytes, while the other two put a filter stream around the
// source and return that.
bool StreamFilterMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                        void* clientData) {
  const char* where = static_cast<const char*>(clientData);
  const CQS::Val stream(engine), encoder(engine);
  QSHFTArgSpec specs[] = {{"oStream", kQSHFTObjectType, 0, stream.handle()},
                          {"cEncoder", kQSHFTString, 0, encoder.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, where, args, specs)) return false;
  const std::string name = encoder.GetStdString();
  if (where == kStreamDigestName) {
    // The names are matched exactly, so "sha1" is refused. Unlike an unknown encoder further down,
    // an unknown digest throws.
    const EVP_MD* algorithm = name == "SHA1" ? EVP_sha1() : name == "MD5" ? EVP_md5() : nullptr;
    if (algorithm == nullptr)
      return ThrowNumbered(engine, where, kErrUnsupported, "the digest must be SHA1 or MD5");
    return Run(engine, where, [&] {
      const QSHFTObject object = ObjectArgument(stream);
      std::string bytes;
      {
        const ScriptSourceStream source(object);
        if (source.get() != nullptr) bytes = ReadWhole(source.get(), 2048);
      }
      if (bytes.empty()) {
        QS().ReleaseObject(object);
        return true;  // an empty source gives no result
      }
      unsigned char digest[EVP_MAX_MD_SIZE];
      unsigned int size = 0;
      EVP_Digest(bytes.data(), bytes.size(), digest, &size, algorithm, nullptr);
      // The stream holds the raw digest, 20 bytes for SHA1 and 16 for MD5. A script that wants
      // readable text passes it through streamEncode with "hex".
      const bool stored = StoreStreamObject(
          engine, result, OpenOwnedBytesStream(std::string(reinterpret_cast<char*>(digest), size)),
          object);
      QS().ReleaseObject(object);
      return stored;
    });
  }
  std::int32_t kind = 0;
  if (name == "hex")
    kind = kFilterHex;
  else if (name == "base64")
    kind = kFilterBase64;
  else
    return true;  // another encoder produces no result
  return Run(engine, where, [&] {
    const QSHFTObject object = ObjectArgument(stream);
    ScriptSourceStream source(object);
    bool stored = true;
    // An object that yields no stream leaves the result unset and throws nothing.
    if (source.get() != nullptr) {
      // Asked before release(), which clears the flag. The filter is to close the inner stream
      // only if it was opened for this call; otherwise the script's own stream would be closed
      // under it.
      const bool close = source.opened();
      const SXStream inner = source.release();
      const SXStream filtered = where == kStreamEncodeName ? OpenEncodingStream(inner, kind, close)
                                                           : OpenDecodingStream(inner, kind, close);
      stored = StoreStreamObject(engine, result, filtered, object);
    }
    QS().ReleaseObject(object);
    return stored;
  });
}

bool GetWireDump(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  if (QS().GetPrivateData(self, kDeadKey) != nullptr)
    return ThrowNumbered(engine, "wireDump", kErrDead);
  QS().SetValueBool(result, WireDumpFlag());
  return true;
}

bool SetWireDump(QSHFTContext engine, QSHFTObject self, QSHFTValue value, void*) {
  if (QS().GetPrivateData(self, kDeadKey) != nullptr)
    return ThrowNumbered(engine, "wireDump", kErrDead);
  // WireDumpFlag gives a reference to one flag that belongs to no object, so a value set on SOAP
  // is also read on Net.
  WireDumpFlag() = QS().ValueAsBool(value);
  return true;
}

}  // namespace vidadi::soap
