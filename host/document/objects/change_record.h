#pragma once
// What a document changed since it was opened or last saved: the numbered
// objects that were changed, made or dropped, as every operation that
// changes one marks it. A save writes these and what they newly reach,
// and never compares the document with its file to find them.

#include <qpdf/QPDF.hh>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace verdant {

class ChangeRecord {
 public:
  /// Starts a record for a document whose file numbers its objects below
  /// `size`: those from there on are new.
  explicit ChangeRecord(int size = 0) : openSize_(size), size_(size) {}

  /// The numbered object `object` changed, was made, or was dropped.
  void Mark(QPDFObjGen object) { objects_.insert(object); }
  /// A direct object changed whose holder the caller does not know; the
  /// save finds the numbered object that holds it. `object` is kept until
  /// then. One made in memory is left out: only a store puts it into an
  /// object of the file, and the store marks that object.
  void MarkLoose(const QPDFObjectHandle& object);
  /// The trailer's entries changed (its identifier, catalog or info).
  void MarkTrailer() { trailer_ = true; }
  /// Something changed that no one named: the next save writes every
  /// object parsed or made since the document was opened.
  void MarkUnnamed() { unnamed_ = true; }

  /// Whether anything was marked.
  bool empty() const { return objects_.empty() && loose_.empty() && !trailer_ && !unnamed_; }
  bool trailer_changed() const { return trailer_; }
  /// Whether the file holds an object of this number: one it was opened
  /// with, or one an update wrote since.
  bool InFile(QPDFObjGen object) const;
  /// The file's /Size: one past the highest number it holds.
  int file_size() const { return size_; }

  /// The numbered objects of the file that changed, in order: those
  /// marked, the holders of loose direct objects, and for an unnamed change
  /// every object parsed. New objects are left to what reaches them.
  std::vector<QPDFObjGen> ChangedFileObjects(QPDF& pdf) const;

  /// After a save that wrote the objects `written` (new ones among them
  /// join the file) and gave the file the /Size `size`: nothing is
  /// changed any more.
  void Saved(const std::vector<int>& written, int size);

 private:
  /// The objects of the file that are in memory: read from it, or written
  /// to it by an update.
  std::vector<QPDFObjGen> HeldFileObjects(QPDF& pdf) const;
  void AddHoldersOfLoose(QPDF& pdf, std::set<QPDFObjGen>& out) const;

  int openSize_;
  int size_;
  std::unordered_set<int> writtenNew_;  // numbers past openSize_ that updates wrote
  std::set<QPDFObjGen> objects_;
  std::unordered_map<const void*, QPDFObjectHandle> loose_;
  bool trailer_ = false;
  bool unnamed_ = false;
};

}  // namespace verdant
