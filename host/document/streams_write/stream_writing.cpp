/*
 * Builds a new PDF stream from a range of a host stream, with optional attributes and decoding
 * parameters. The arguments are resolved and checked first, then the bytes are read, encoded if
 * asked, and stored together with their /Filter. The remaining attributes are copied into the new
 * dictionary last. A failure on the way raises before the stream object is created, up to and
 * including the encoding.
 */
#include "host/document/streams_write/stream_writing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/document/objects/object_refs.h"
#include "host/document/streams/stream_encoders.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/host_stream.h"

namespace verdant {
namespace {

constexpr const char* kOperation = "Zil.NewStream";
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr const char* kFilterKey = "/Filter";
constexpr const char* kDecodeParmsKey = "/DecodeParms";
// The stream's own bookkeeping, which the host writes itself.
constexpr const char* kLengthKey = "/Length";

// A negative length reads to the end of the source; any other length must be met in full.
std::string ReadSource(SXStream source, std::int64_t start, std::int64_t length) {
  if (start < 0)
    RaiseError(kErrBadParameter,
               std::string(kOperation) + ": negative start " + std::to_string(start));
  SXStreamRec& stream = StreamOf(source);
  stream.Seek(start);
  std::string bytes;
  // Left uninitialised: clearing it cost more than the small streams it reads.
  static thread_local char block[kReadBlock];
  // For a length of 100000 the first round asks for 65536 bytes and the next for 34464, if the
  // reads come back full. A length of 0 reads nothing.
  while (length < 0 || static_cast<std::int64_t>(bytes.size()) < length) {
    std::size_t want = kReadBlock;
    // The request is capped at what is still missing, so the result never grows past the length
    // asked for.
    if (length >= 0)
      want = std::min<std::size_t>(want, static_cast<std::size_t>(length) - bytes.size());
    const std::size_t got = stream.Read(block, want);
    if (got == 0) break;
    bytes.append(block, got);
  }
  // A source that ends early is an error only when a length was given. The message tells how many
  // bytes were there, which helps to find a wrong start or length.
  if (length >= 0 && static_cast<std::int64_t>(bytes.size()) < length)
    RaiseError(kErrBadParameter, std::string(kOperation) + ": " + stream.Describe() +
                                     " ends after " + std::to_string(bytes.size()) + " of " +
                                     std::to_string(length) + " bytes from " +
                                     std::to_string(start));
  return bytes;
}

// A dictionary handle of the document, or nothing for the null object.
std::optional<QPDFObjectHandle> DictionaryArgument(ZilObj obj, LowLevelDocument& document,
                                                   const char* role) {
  // A null handle means the argument was left out, which is different from a handle to an object
  // of the wrong type: that one raises.
  if (IsNullHandle(obj)) return std::nullopt;
  ObjectRef ref = ResolveObject(obj, kOperation);
  if (!ref.object.isDictionary())
    RaiseError(kErrBadParameter, std::string(kOperation) + ": the " + role + " " +
                                     DescribeObject(ref) + " is a " + ref.object.getTypeName() +
                                     ", not a dictionary");
  // An indirect reference has a meaning only within its own document, so values from another one
  // cannot go into the new stream's dictionary.
  if (ref.doc != &document)
    RaiseError(kErrBadParameter, std::string(kOperation) + ": the " + role + " " +
                                     DescribeObject(ref) + " belongs to another document");
  return ref.object;
}

// The filter names of a /Filter value, in decoding order.
std::vector<std::string> FilterNames(QPDFObjectHandle filter) {
  std::vector<std::string> names;
  // Without a /Filter the list is empty, and a request to encode leaves the bytes as they are.
  if (filter.isNull()) return names;
  std::vector<QPDFObjectHandle> items;
  // A single name is treated as a list of one, so both spellings go through the same checks below.
  if (filter.isName()) {
    items.push_back(filter);
  } else if (filter.isArray()) {
    items = filter.getArrayAsVector();
  } else {
    RaiseError(kErrBadParameter, std::string(kOperation) + ": /Filter is a " +
                                     filter.getTypeName() + ", not a name or an array");
  }
  for (QPDFObjectHandle& item : items) {
    if (!item.isName())
      RaiseError(kErrBadParameter, std::string(kOperation) + ": /Filter holds a " +
                                       item.getTypeName() + ", not a name");
    // All names are checked before any encoding starts, so an unknown filter late in the array
    // raises at once.
    std::string name = NameText(item);
    if (!CanEncodeForFilter(name))
      RaiseError(kErrBadParameter,
                 std::string(kOperation) + ": cannot encode for the filter /" + name);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

ZilObj NewStreamFromBytes(ZilDoc doc, SXStream source, std::int64_t start, bool encode,
                          ZilObj attributes, ZilObj decodeParms, std::int64_t length) {
  return GuardHostOp(kOperation, [&] {
    LowLevelDocument& document = DocumentOf(doc, kOperation);
    auto attributeDict = DictionaryArgument(attributes, document, "attributes");
    auto parms = DictionaryArgument(decodeParms, document, "decoding parameters");
    // EncodeForFilter takes no parameters. Data encoded without them but labelled with them might
    // not decode back to the input, so the combination is refused.
    if (encode && parms)
      RaiseError(kErrBadParameter,
                 std::string(kOperation) + ": the host encodes without decoding parameters");
    std::string data = ReadSource(source, start, length);
    // When `encode` is false the source is taken to be encoded already: the filter is stored as
    // given, and its names are not checked against the known encoders.
    QPDFObjectHandle filter =
        attributeDict ? attributeDict->getKey(kFilterKey) : QPDFObjectHandle::newNull();
    if (encode) {
      const std::vector<std::string> names = FilterNames(filter);
      // Decoding runs the filters first to last, so encoding runs them backwards.
      for (auto name = names.rbegin(); name != names.rend(); ++name)
        data = EncodeForFilter(*name, data);
    }
    QPDFObjectHandle stream = document.pdf().newStream();
    stream.replaceStreamData(data, filter.isNull() ? QPDFObjectHandle::newNull() : filter,
                             parms ? *parms : QPDFObjectHandle::newNull());
    // The copying follows replaceStreamData, which has set /Filter and /DecodeParms. These two are
    // skipped so the copies cannot overwrite them, and /Length because the attributes may carry
    // one that does not fit the new data. A /DecodeParms among the attributes therefore has no
    // effect; only the separate argument counts.
    if (attributeDict) {
      QPDFObjectHandle dict = stream.getDict();
      for (const std::string& key : attributeDict->getKeys()) {
        if (key == kFilterKey || key == kLengthKey || key == kDecodeParmsKey) continue;
        dict.replaceKey(key, attributeDict->getKey(key));
      }
    }
    document.MarkChanged(stream);
    return WrapObject(document, stream);
  });
}

}  // namespace verdant
