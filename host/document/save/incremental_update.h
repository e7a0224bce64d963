#pragma once
// An incremental update: what a document changed since the file it was read
// from (or last saved to), written after that file's bytes, which stay as
// they were. Signatures over those bytes stay valid; readers take the newer
// objects through the new cross-reference section, which points back to the
// older one.

#include <sys/types.h>

#include <qpdf/QPDF.hh>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/document/save/save_base.h"

namespace verdant {

class ChangeRecord;
class StreamCompressor;

class IncrementalUpdate {
 public:
  /// The update of `pdf` over `base`: the objects of the file that
  /// `changes` names, and the new objects they and the trailer reach. Only
  /// those are read; nothing is compared. The numbers of the object streams
  /// it writes are taken in `pdf`, so that no later object gets one.
  IncrementalUpdate(QPDF& pdf, const SaveBase& base, const ChangeRecord& changes);

  /// Whether nothing changed: the saved file is the base, byte for byte.
  bool empty() const { return objects_.empty() && !trailerChanged_; }
  /// The numbers of the objects it writes, its object streams among them.
  std::vector<int> WrittenNumbers() const;
  /// The /Size of its trailer.
  int size() const { return size_; }

  /// Writes the base's bytes, then the update: its objects, a
  /// cross-reference section of the base's own kind and a trailer whose
  /// /Prev is the base's last section.
  void WriteTo(const std::function<void(const char*, std::size_t)>& write) const;

 private:
  /// A cross-reference entry: type 1 (offset, generation) or 2 (object
  /// stream, index in it).
  struct Entry {
    int type;
    long long field2;
    int field3;
  };
  /// Entries by object number, in the order they were made.
  using Entries = std::vector<std::pair<int, Entry>>;
  /// Puts entries in number order; a number entered twice keeps its last.
  static void InNumberOrder(Entries& entries);

  void AddReachedNewObjects(const ChangeRecord& changes);
  void PlanStreams();
  std::string Trailer(int size) const;
  template <typename At, typename Flush>
  void WritePacked(std::string& out, Entries& entries, StreamCompressor& compressor, const At& at,
                   const Flush& flush) const;

  QPDF& pdf_;
  const SaveBase& base_;
  std::vector<QPDFObjectHandle> objects_;
  std::vector<bool> packed_;  // by index into objects_: whether it goes into an object stream
  std::vector<std::vector<std::size_t>> packs_;  // those indices, by object stream
  std::vector<int> packNumbers_;                 // of the object streams
  int baseSize_ = 0;
  int size_ = 0;
  int xrefNumber_ = 0;  // of the cross-reference stream, where one is written
  bool trailerChanged_ = false;
};

}  // namespace verdant
