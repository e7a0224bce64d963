/*
 * Makes a PDF stream from the rest of an open file, and brings the length entries of an existing
 * stream up to date. NewStreamFromFile checks the filter list, reads the file, encodes the bytes
 * and gives them to qpdf with a matching /Filter. CompleteStream counts the stored bytes and,
 * where qpdf can undo the filters, the decoded ones. Both mark the stream as changed.
 */
#include "host/document/streams/stream_from_file.h"

#include <qpdf/Constants.h>
#include <qpdf/Pl_Count.hh>
#include <qpdf/Pl_Discard.hh>

#include <array>
#include <string>
#include <vector>

#include "host/document/objects/object_refs.h"
#include "host/document/streams/stream_encoders.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_file.h"

namespace verdant {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr const char* kLengthKey = "/Length";
constexpr const char* kDecodedLengthKey = "/DL";

// The file's bytes from its position to its end.
std::string ReadRest(SXFile file) {
  std::string bytes;
  std::array<char, kReadBlock> block{};
  // Only a read of 0 bytes ends the loop; a short block is appended and reading goes on.
  for (std::size_t got; (got = ReadFileBytes(file, block.data(), block.size())) != 0;)
    bytes.append(block.data(), got);
  return bytes;
}

std::vector<std::string> FilterNames(const SXAtom* filters, std::int32_t filterCount) {
  // A null list is accepted with a count of 0, which means the data is stored unencoded.
  if (filterCount < 0 || (filterCount > 0 && filters == nullptr))
    RaiseError(kErrBadParameter, "CoreTool.NewStreamFromFile: no list of " +
                                     std::to_string(filterCount) + " filters");
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < filterCount; ++i) {
    std::string name = AtomText(filters[i]);
    // The names are checked before the file is read, so a refused filter costs no reading and
    // leaves the file's position alone.
    if (!CanEncodeForFilter(name))
      RaiseError(kErrBadParameter,
                 "CoreTool.NewStreamFromFile: cannot encode for the filter /" + name);
    names.push_back(std::move(name));
  }
  return names;
}

// The /Filter value: one name, or an array in decoding order.
QPDFObjectHandle FilterValue(const std::vector<std::string>& names) {
  if (names.empty()) return QPDFObjectHandle::newNull();
  if (names.size() == 1) return QPDFObjectHandle::newName("/" + names.front());
  QPDFObjectHandle array = QPDFObjectHandle::newArray();
  for (const std::string& name : names) array.appendItem(QPDFObjectHandle::newName("/" + name));
  return array;
}

}  // namespace

ZilObj NewStreamFromFile(ZilDoc doc, SXFile file, const SXAtom* filters, std::int32_t filterCount) {
  return GuardHostOp("CoreTool.NewStreamFromFile", [&] {
    LowLevelDocument& document = DocumentOf(doc, "CoreTool.NewStreamFromFile");
    const std::vector<std::string> names = FilterNames(filters, filterCount);
    // For the list ASCII85Decode, FlateDecode the bytes are deflated first and then written in
    // base 85, while /Filter keeps the caller's order.
    std::string data = ReadRest(file);
    // Decoding runs the filters first to last, so encoding runs them backwards.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
      data = EncodeForFilter(*name, data);
    QPDFObjectHandle stream = document.pdf().newStream();
    stream.replaceStreamData(data, FilterValue(names), QPDFObjectHandle::newNull());
    document.MarkChanged(stream);
    return WrapObject(document, stream);
  });
}

ZilObj CompleteStream(ZilObj stream) {
  return GuardHostOp("CoreTool.CompleteStream", [&] {
    ObjectRef ref = ResolveObject(stream, "CoreTool.CompleteStream");
    if (!ref.object.isStream())
      RaiseError(kErrBadParameter, "CoreTool.CompleteStream: " + DescribeObject(ref) + " is a " +
                                       ref.object.getTypeName() + ", not a stream");
    QPDFObjectHandle dict = ref.object.getDict();
    // Raw data is still encoded, and /Length counts exactly those bytes.
    const auto stored = ref.object.getRawStreamData();
    dict.replaceKey(kLengthKey,
                    QPDFObjectHandle::newInteger(static_cast<long long>(stored->getSize())));
    // Only data that the general filters undo has a decoded length here.
    Pl_Discard discard;
    // The counter passes its input on to the discarding pipeline, so the decoded bytes are counted
    // without being kept.
    Pl_Count counter("decoded length", &discard);
    bool filtered = false;
    const bool read = ref.object.pipeStreamData(&counter, &filtered, 0, qpdf_dl_generalized, true);
    // If qpdf did not decode, the counter saw the raw bytes. That number is the decoded length
    // only when there is no /Filter; otherwise /DL is removed so that no outdated value stays
    // behind.
    if (read && (filtered || dict.getKey("/Filter").isNull()))
      dict.replaceKey(kDecodedLengthKey, QPDFObjectHandle::newInteger(counter.getCount()));
    else
      dict.removeKey(kDecodedLengthKey);
    ref.doc->MarkChanged(ref.object);
    return ref.handle;
  });
}

}  // namespace verdant
