#include "host/document/objects/unparsed_objects.h"

#include <qpdf/Buffer.hh>
#include <qpdf/InputSource.hh>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>

#include "host/document/objects/object_table_access.h"

namespace verdant {

namespace {

// An object outside object streams is read in growing windows; one longer
// than the last is left to the library.
constexpr std::size_t kFirstWindow = 4096;
constexpr std::size_t kLastWindow = 1 << 20;
// Kept past a dictionary's end, enough to see the keyword "stream".
constexpr std::size_t kTailBytes = 32;

std::uint64_t KeyOf(QPDFObjGen object) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(object.getObj())) << 32) |
         static_cast<std::uint32_t>(object.getGen());
}

/// The numbers at the head of an object stream: pairs of object number and offset.
std::vector<std::pair<int, std::size_t>> HeadOf(std::string_view head, long long count) {
  std::vector<std::pair<int, std::size_t>> pairs;
  const char* at = head.data();
  const char* end = head.data() + head.size();
  const auto next = [&](auto& value) {
    while (at < end &&
           (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t' || *at == '\f' || *at == '\0'))
      ++at;
    const auto [stop, error] = std::from_chars(at, end, value);
    at = stop;
    return error == std::errc();
  };
  for (long long i = 0; i < count; ++i) {
    int number = 0;
    std::size_t offset = 0;
    if (!next(number) || !next(offset)) return {};
    pairs.emplace_back(number, offset);
  }
  return pairs;
}

}  // namespace

UnparsedObjects::UnparsedObjects(QPDF& pdf) : pdf_(pdf) {
  try {
    enabled_ = !pdf.isEncrypted();
  } catch (const std::exception&) {
    enabled_ = false;  // a document that cannot tell is read by the library alone
  }
}

void UnparsedObjects::Touch(QPDFObjGen object) {
  const std::uint64_t key = KeyOf(object);
  touched_.insert(key);
  plain_.erase(key);
  reads_.erase(key);
}

std::optional<RawKind> UnparsedObjects::Kind(QPDFObjGen object) {
  const Read* read = ReadOf(object);
  if (read == nullptr) return std::nullopt;
  return read->kind;
}

std::optional<QPDFObjectHandle> UnparsedObjects::Entry(QPDFObjGen object, std::string_view key,
                                                       bool containers) {
  const Read* read = ReadOf(object);
  if (read == nullptr || read->kind == RawKind::kOther) return std::nullopt;
  const std::optional<std::string_view> entry = FindEntry(read->entries, key);
  if (!entry) return std::nullopt;
  if (entry->empty()) return QPDFObjectHandle::newNull();
  return ValueOf(*entry, &pdf_, containers);
}

std::optional<bool> UnparsedObjects::HasEntry(QPDFObjGen object, std::string_view key) {
  const Read* read = ReadOf(object);
  if (read == nullptr || read->kind == RawKind::kOther) return std::nullopt;
  const std::optional<std::string_view> entry = FindEntry(read->entries, key);
  if (!entry) return std::nullopt;
  if (entry->empty()) return false;
  // A container is there whatever it holds; a single value may read as null.
  if (entry->front() == '[' || entry->substr(0, 2) == "<<") return true;
  const std::optional<QPDFObjectHandle> value = ValueOf(*entry, &pdf_, false);
  if (!value) return std::nullopt;
  return !QPDFObjectHandle(*value).isNull();
}

bool UnparsedObjects::IsDictionary(QPDFObjectHandle object) {
  if (object.isIndirect())
    if (const std::optional<RawKind> kind = Kind(object.getObjGen()))
      return *kind == RawKind::kDictionary;
  return object.isDictionary();
}

QPDFObjectHandle UnparsedObjects::EntryOf(QPDFObjectHandle dict, const std::string& key,
                                          bool containers) {
  if (dict.isIndirect())
    if (std::optional<QPDFObjectHandle> entry = Entry(dict.getObjGen(), key, containers))
      return *entry;
  return dict.isStream() ? dict.getDict().getKey(key) : dict.getKey(key);
}

const UnparsedObjects::Read* UnparsedObjects::ReadOf(QPDFObjGen object) {
  if (!enabled_ || !object.isIndirect()) return nullptr;
  const std::uint64_t key = KeyOf(object);
  if (touched_.contains(key)) return nullptr;
  if (ParsedFromFile(pdf_, object)) {
    // The library's copy answers from now on; the text is not needed again.
    plain_.erase(key);
    reads_.erase(key);
    return nullptr;
  }
  if (const auto found = reads_.find(key); found != reads_.end()) return found->second.get();
  std::unique_ptr<Read>& slot = reads_[key];
  const std::optional<std::pair<std::string_view, bool>> text = TextOf(object);
  if (!text) return nullptr;
  const auto [value, inStream] = *text;
  auto read = std::make_unique<Read>();
  std::size_t end = 0;
  if (std::optional<std::vector<RawEntry>> entries = EntriesOf(value, &end)) {
    // One pass reads the entries and finds where a stream's data would start.
    read->entries = std::move(*entries);
    read->kind =
        !inStream && StreamFollows(value.substr(end)) ? RawKind::kStream : RawKind::kDictionary;
  } else {
    const std::optional<RawKind> kind = KindOf(value, inStream);
    // A dictionary the scan could not read goes to the library.
    if (!kind || *kind != RawKind::kOther) return nullptr;
    read->kind = *kind;
  }
  slot = std::move(read);
  return slot.get();
}

std::optional<std::pair<std::string_view, bool>> UnparsedObjects::TextOf(QPDFObjGen object) {
  const std::optional<QPDFXRefEntry> entry = FileEntryOf(pdf_, object);
  if (!entry) return std::nullopt;
  if (entry->getType() == 1) {
    const std::optional<std::string_view> value = PlainText(object, entry->getOffset());
    if (!value) return std::nullopt;
    return std::pair{*value, false};
  }
  if (entry->getType() != 2) return std::nullopt;
  const Pack* pack = PackOf(entry->getObjStreamNumber());
  if (pack == nullptr) return std::nullopt;
  const auto member = pack->members.find(object.getObj());
  if (member == pack->members.end()) return std::nullopt;
  const auto [from, to] = member->second;
  return std::pair{std::string_view(pack->data).substr(from, to - from), true};
}

const UnparsedObjects::Pack* UnparsedObjects::PackOf(int number) {
  if (const auto found = packs_.find(number); found != packs_.end()) return found->second.get();
  std::unique_ptr<Pack>& slot = packs_[number];
  try {
    QPDFObjectHandle stream = pdf_.getObject(number, 0);
    if (!stream.isStream()) return nullptr;
    QPDFObjectHandle dict = stream.getDict();
    QPDFObjectHandle count = dict.getKey("/N");
    QPDFObjectHandle first = dict.getKey("/First");
    if (!count.isInteger() || !first.isInteger() || count.getIntValue() < 0 ||
        first.getIntValue() < 0)
      return nullptr;
    const std::shared_ptr<Buffer> bytes = stream.getStreamData(qpdf_dl_generalized);
    auto pack = std::make_unique<Pack>();
    pack->data.assign(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
    const auto start = static_cast<std::size_t>(first.getIntValue());
    if (start > pack->data.size()) return nullptr;
    std::vector<std::pair<int, std::size_t>> head =
        HeadOf(std::string_view(pack->data).substr(0, start), count.getIntValue());
    if (head.empty() && count.getIntValue() > 0) return nullptr;
    // A member's text runs to where the next one (by place) begins.
    std::vector<std::size_t> starts;
    for (const auto& [member, offset] : head) starts.push_back(start + offset);
    std::sort(starts.begin(), starts.end());
    for (const auto& [member, offset] : head) {
      const std::size_t from = start + offset;
      if (from > pack->data.size()) return nullptr;
      const auto after = std::upper_bound(starts.begin(), starts.end(), from);
      pack->members.emplace(member,
                            std::pair{from, after == starts.end() ? pack->data.size() : *after});
    }
    slot = std::move(pack);
  } catch (const std::exception&) {
    // The library meets the same damage when it reads a member and says so there.
    return nullptr;
  }
  return slot.get();
}

std::optional<std::string_view> UnparsedObjects::PlainText(QPDFObjGen object, long long offset) {
  const std::uint64_t key = KeyOf(object);
  if (const auto found = plain_.find(key); found != plain_.end()) return found->second;
  const std::shared_ptr<InputSource> input = FileInputOf(pdf_);
  if (input == nullptr) return std::nullopt;
  std::optional<std::string> kept;
  try {
    // The library keeps its own place in the input; it gets it back.
    const qpdf_offset_t place = input->tell();
    std::string window;
    for (std::size_t size = kFirstWindow; size <= kLastWindow && !kept; size *= 4) {
      window.resize(size);
      input->seek(offset, SEEK_SET);
      window.resize(input->read(window.data(), size));
      const std::optional<std::string_view> value =
          ValueAfterHeader(window, object.getObj(), object.getGen());
      if (!value) break;
      if (const std::optional<std::size_t> end = ValueEnd(*value)) {
        kept.emplace(value->substr(0, std::min(value->size(), *end + kTailBytes)));
      } else if (window.size() < size) {
        break;  // the file ends inside it
      }
    }
    input->seek(place, SEEK_SET);
  } catch (const std::exception&) {
    return std::nullopt;  // the library reads the object itself and reports what fails
  }
  if (!kept) return std::nullopt;
  return plain_.emplace(key, std::move(*kept)).first->second;
}

}  // namespace verdant
