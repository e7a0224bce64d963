#include "host/document/save/incremental_update.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "host/document/objects/change_record.h"
#include "host/document/save/object_encryption.h"
#include "host/document/save/object_serializer.h"
#include "host/document/streams/stream_compressor.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// The trailer keys an update carries over; the rest belong to one section.
constexpr const char* kTrailerKeys[] = {"/Root", "/Info", "/ID", "/Encrypt"};
constexpr std::size_t kXrefEntryBytes = 20;
constexpr int kXrefTypeBytes = 1;
constexpr int kXrefGenerationBytes = 2;
// Objects packed into one object stream: enough for deflate to find the
// repeats between comments, few enough for a reader to parse it quickly.
constexpr std::size_t kObjectsPerPack = 200;
// The update's object streams hold most of its bytes; deflating them at the
// fastest level costs a third of the time for a few percent of size.
constexpr int kUpdateCompression = Z_BEST_SPEED;
// The update is handed on in pieces of about this size.
constexpr std::size_t kFlushBytes = 1 << 20;

/// Whether an object is an annotation's dictionary (/Type is optional there).
bool IsComment(QPDFObjectHandle object) {
  if (!object.isDictionary()) return false;
  QPDFObjectHandle type = object.getKey("/Type");
  if (type.isName()) return type.getName() == "/Annot";
  return object.getKey("/Subtype").isName() && object.getKey("/Rect").isArray();
}

/// Every indirect object a value refers to, without entering them.
void CollectReferences(QPDFObjectHandle value, std::vector<QPDFObjGen>& out) {
  std::vector<QPDFObjectHandle> pending{value.isStream() ? value.getDict() : value};
  while (!pending.empty()) {
    QPDFObjectHandle next = pending.back();
    pending.pop_back();
    if (next.isArray()) {
      for (QPDFObjectHandle item : next.aitems()) {
        if (item.isIndirect()) {
          out.push_back(item.getObjGen());
        } else if (item.isArray() || item.isDictionary()) {
          pending.push_back(item);
        }
      }
    } else if (next.isDictionary()) {
      for (auto& [key, item] : next.getDictAsMap()) {
        if (item.isIndirect()) {
          out.push_back(item.getObjGen());
        } else if (item.isArray() || item.isDictionary()) {
          pending.push_back(item);
        }
      }
    }
  }
}

int BytesFor(long long value) {
  int bytes = 1;
  while (value >>= 8) ++bytes;
  return bytes;
}

void PutBigEndian(std::string& out, long long value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xff);
}

}  // namespace

IncrementalUpdate::IncrementalUpdate(QPDF& pdf, const SaveBase& base, const ChangeRecord& changes)
    : pdf_(pdf), base_(base), baseSize_(changes.file_size()) {
  for (const QPDFObjGen number : changes.ChangedFileObjects(pdf))
    objects_.push_back(pdf.getObject(number));
  trailerChanged_ = changes.trailer_changed();
  // A cross-reference section needs an entry: an update that only changes
  // the trailer (a new file identifier) writes the catalog again with it.
  if (objects_.empty() && trailerChanged_) objects_.push_back(pdf.getRoot());
  AddReachedNewObjects(changes);
  StreamCompressor compressor(kUpdateCompression);
  for (QPDFObjectHandle& object : objects_)
    if (object.isStream()) CompressStream(object, compressor);
  if (base.xref_kind() == XrefKind::kStream && !empty()) PlanStreams();
  size_ = baseSize_;
  for (const QPDFObjectHandle& object : objects_) size_ = std::max(size_, object.getObjectID() + 1);
  for (const int number : packNumbers_) size_ = std::max(size_, number + 1);
  if (xrefNumber_ != 0) size_ = std::max(size_, xrefNumber_ + 1);
}

void IncrementalUpdate::InNumberOrder(Entries& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t kept = 0;
  for (const auto& entry : entries) {
    if (kept > 0 && entries[kept - 1].first == entry.first) {
      entries[kept - 1] = entry;
    } else {
      entries[kept++] = entry;
    }
  }
  entries.resize(kept);
}

std::vector<int> IncrementalUpdate::WrittenNumbers() const {
  std::vector<int> numbers;
  for (const QPDFObjectHandle& object : objects_) numbers.push_back(object.getObjectID());
  numbers.insert(numbers.end(), packNumbers_.begin(), packNumbers_.end());
  if (xrefNumber_ != 0) numbers.push_back(xrefNumber_);
  return numbers;
}

void IncrementalUpdate::PlanStreams() {
  // Objects other than streams go packed into compressed object streams,
  // which only a cross-reference stream can point into. Those of an
  // encrypted file stay apart, each string encrypted for its own object.
  // Comments go apart from the catalog, pages and the rest: a reader parses
  // a whole object stream to take one object from it, and opening a file
  // takes its catalog and pages, not its comments.
  std::vector<std::size_t> comments;
  std::vector<std::size_t> others;
  packed_.assign(objects_.size(), false);
  if (!pdf_.isEncrypted()) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i].isStream() || objects_[i].getGeneration() != 0) continue;
      packed_[i] = true;
      (IsComment(objects_[i]) ? comments : others).push_back(i);
    }
  }
  for (const std::vector<std::size_t>* kind : {&others, &comments})
    for (std::size_t n = 0; n < kind->size(); n += kObjectsPerPack)
      packs_.emplace_back(
          kind->begin() + static_cast<std::ptrdiff_t>(n),
          kind->begin() + static_cast<std::ptrdiff_t>(std::min(kind->size(), n + kObjectsPerPack)));
  // The streams the update adds are objects: their numbers are taken in the
  // document too, so that no object made after this save gets one.
  const auto reserve = [&] {
    return pdf_.makeIndirectObject(QPDFObjectHandle::newNull()).getObjectID();
  };
  for (std::size_t n = 0; n < packs_.size(); ++n) packNumbers_.push_back(reserve());
  xrefNumber_ = reserve();
}

void IncrementalUpdate::AddReachedNewObjects(const ChangeRecord& changes) {
  std::vector<QPDFObjGen> reached;
  for (const QPDFObjectHandle& object : objects_) CollectReferences(object, reached);
  for (const char* key : kTrailerKeys) {
    QPDFObjectHandle value = pdf_.getTrailer().getKey(key);
    if (value.isIndirect()) {
      reached.push_back(value.getObjGen());
    } else {
      CollectReferences(value, reached);
    }
  }
  std::set<QPDFObjGen> added;
  while (!reached.empty()) {
    const QPDFObjGen number = reached.back();
    reached.pop_back();
    if (changes.InFile(number) || !added.insert(number).second) continue;
    QPDFObjectHandle object = pdf_.getObject(number);
    if (object.isNull()) continue;  // a reference to nothing reads as null
    objects_.push_back(object);
    CollectReferences(object, reached);
  }
}

std::string IncrementalUpdate::Trailer(int size) const {
  std::string out = "/Size " + std::to_string(size);
  QPDFObjectHandle trailer = pdf_.getTrailer();
  for (const char* key : kTrailerKeys) {
    QPDFObjectHandle value = trailer.getKey(key);
    if (value.isNull()) continue;
    out += key;
    out += ' ';
    WriteValue(out, value, QPDFObjGen(), nullptr);
  }
  out += "/Prev " + std::to_string(base_.last_xref());
  return out;
}

void IncrementalUpdate::WriteTo(const std::function<void(const char*, std::size_t)>& write) const {
  base_.CopyTo(write);
  if (empty()) return;
  const std::optional<ObjectEncryption> encryption = ObjectEncryption::Of(pdf_, base_.name());
  const QPDFObjGen encryptDictionary = pdf_.getTrailer().getKey("/Encrypt").getObjGen();
  long long offset = base_.length();
  std::string out;
  if (!base_.ends_with_eol()) out += '\n';
  const auto at = [&] { return offset + static_cast<long long>(out.size()); };
  const auto flush = [&] {
    if (out.size() < kFlushBytes) return;
    write(out.data(), out.size());
    offset += static_cast<long long>(out.size());
    out.clear();
  };
  Entries entries;
  entries.reserve(objects_.size() + packNumbers_.size() + 1);
  int size = baseSize_;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const QPDFObjGen number = objects_[i].getObjGen();
    size = std::max(size, number.getObj() + 1);
    if (i < packed_.size() && packed_[i]) continue;
    entries.push_back({number.getObj(), {1, at(), number.getGen()}});
    const bool plain = !encryption || number == encryptDictionary;
    WriteIndirectObject(out, objects_[i], plain ? nullptr : &*encryption);
    flush();
  }
  StreamCompressor compressor(kUpdateCompression);
  WritePacked(out, entries, compressor, at, flush);
  for (const int number : packNumbers_) size = std::max(size, number + 1);
  const long long xref = at();
  if (base_.xref_kind() != XrefKind::kTable) entries.push_back({xrefNumber_, {1, xref, 0}});
  InNumberOrder(entries);
  if (base_.xref_kind() == XrefKind::kTable) {
    out += "xref\n";
    for (auto run = entries.begin(); run != entries.end();) {
      auto end = run;
      int next = run->first;
      while (end != entries.end() && end->first == next) ++end, ++next;
      out += std::to_string(run->first) + ' ' + std::to_string(next - run->first) + '\n';
      for (; run != end; ++run) {
        char entry[kXrefEntryBytes + 1];
        std::snprintf(entry, sizeof entry, "%010lld %05d n\r\n", run->second.field2,
                      run->second.field3);
        out.append(entry, kXrefEntryBytes);
      }
    }
    out += "trailer\n<<" + Trailer(size) + ">>\n";
  } else {
    const int own = xrefNumber_;
    size = std::max(size, own + 1);
    const int offsetBytes = std::max(4, BytesFor(xref));
    std::string data;
    std::string index;
    for (auto run = entries.begin(); run != entries.end();) {
      auto end = run;
      int next = run->first;
      while (end != entries.end() && end->first == next) ++end, ++next;
      index += std::to_string(run->first) + ' ' + std::to_string(next - run->first) + ' ';
      for (; run != end; ++run) {
        PutBigEndian(data, run->second.type, kXrefTypeBytes);
        PutBigEndian(data, run->second.field2, offsetBytes);
        PutBigEndian(data, run->second.field3, kXrefGenerationBytes);
      }
    }
    index.pop_back();
    const std::string packed = compressor.Compress(data);
    out += std::to_string(own) + " 0 obj\n<</Type/XRef/W [" + std::to_string(kXrefTypeBytes) + ' ' +
           std::to_string(offsetBytes) + ' ' + std::to_string(kXrefGenerationBytes) + "]/Index [" +
           index + "]" + Trailer(size) + "/Filter/FlateDecode/Length " +
           std::to_string(packed.size()) + ">>\nstream\n" + packed + "\nendstream\nendobj\n";
  }
  out += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
  write(out.data(), out.size());
}

template <typename At, typename Flush>
void IncrementalUpdate::WritePacked(std::string& out, Entries& entries,
                                    StreamCompressor& compressor, const At& at,
                                    const Flush& flush) const {
  for (std::size_t group = 0; group < packNumbers_.size(); ++group) {
    const int own = packNumbers_[group];
    const std::vector<std::size_t>& members = packs_[group];
    std::string header;
    std::string body;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const QPDFObjectHandle& object = objects_[members[i]];
      header += std::to_string(object.getObjectID()) + ' ' + std::to_string(body.size()) + ' ';
      WriteObjectValue(body, object);
      body += '\n';
      entries.push_back({object.getObjectID(), {2, own, static_cast<int>(i)}});
    }
    const std::string data = compressor.Compress(header + body);
    entries.push_back({own, {1, at(), 0}});
    out += std::to_string(own) + " 0 obj\n<</Type/ObjStm/N " + std::to_string(members.size()) +
           "/First " + std::to_string(header.size()) + "/Filter/FlateDecode/Length " +
           std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream\nendobj\n";
    flush();  // the packs of many comments would otherwise all wait in `out`
  }
}

}  // namespace verdant
