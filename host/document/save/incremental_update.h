#pragma once
// An incremental update: what a document changed since the file it was read
// from (or last saved to), written after that file's bytes, which stay as
// they were. Signatures over those bytes stay valid; readers take the newer
// objects through the new cross-reference section, which points back to the
// older one.

#include <sys/types.h>

#include <qpdf/QPDF.hh>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/document/save/save_base.h"

namespace verdant {

class StreamCompressor;

class IncrementalUpdate {
 public:
  /// Finds what `pdf` changed against `base`: every object of the base
  /// whose value or data differs, and the new objects they reach. The base
  /// is read a second time for the comparison (with the document's own
  /// key when it is encrypted). Raises a host error naming the base when
  /// it cannot be read.
  IncrementalUpdate(QPDF& pdf, const SaveBase& base);

  /// Whether nothing changed: the saved file is the base, byte for byte.
  bool empty() const { return objects_.empty() && !trailerChanged_; }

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

  void FindChanged(QPDF& pristine);
  void AddReachedNewObjects();
  void PlanStreams();
  std::string Trailer(int size) const;
  template <typename At>
  void WritePacked(std::string& out, std::map<int, Entry>& entries, StreamCompressor& compressor,
                   const At& at) const;

  QPDF& pdf_;
  const SaveBase& base_;
  std::set<QPDFObjGen> inBase_;
  std::vector<QPDFObjectHandle> objects_;
  std::set<std::size_t> packed_;  // indices into objects_ that go into object streams
  std::vector<int> packNumbers_;  // of the object streams
  int baseSize_ = 0;
  int xrefNumber_ = 0;  // of the cross-reference stream, where one is written
  bool trailerChanged_ = false;
};

}  // namespace verdant
