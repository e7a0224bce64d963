#pragma once
// A low-level document: the PDF object store behind a ZilDoc handle.
//
// Every document lives in one registry; its handle is a serial number that
// ZilObj values carry, so objects of a closed document are refused.

#include <qpdf/QPDF.hh>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "host/document/objects/change_record.h"
#include "host/document/objects/direct_objects.h"
#include "host/document/objects/shared_scalars.h"
#include "host/document/objects/unparsed_objects.h"
#include "verd_types.h"

namespace verdant {

class LowLevelDocument {
 public:
  /// `name` is the file it was read from, or a description for messages.
  LowLevelDocument(std::unique_ptr<QPDF> pdf, std::string name);

  QPDF& pdf() { return *pdf_; }
  const std::string& name() const { return name_; }
  ZilDoc handle() const { return handle_; }
  std::uintptr_t serial() const { return reinterpret_cast<std::uintptr_t>(handle_); }
  DirectObjects& directs() { return directs_; }
  /// Answers about objects not parsed yet, from the file's bytes.
  UnparsedObjects& unparsed() { return unparsed_; }
  /// The plain values that entries stored into its containers share.
  SharedScalars& scalars() { return scalars_; }
  /// The indirect object of a number, from a cache of those asked for lately: the
  /// library's own lookup makes a new handle each time, and the plug-in
  /// asks for the same few objects again and again. A replaced object is
  /// seen through the cached handle, as through any other.
  QPDFObjectHandle Indirect(int number, int generation);

  /// The document-model document this belongs to, or null.
  PDDoc owner() const { return owner_; }
  void set_owner(PDDoc owner) { owner_ = owner; }

  /// The flag word of the document-model layer (PDDocFlag bits).
  std::uint32_t flags() const { return flags_; }
  void set_flags(std::uint32_t flags) { flags_ = flags; }
  /// Records that the numbered object `object` changed, was made or was
  /// dropped: the next save writes it. Every change of an object is marked
  /// so; a change nothing marked is lost at the save.
  void MarkChanged(QPDFObjGen object);
  /// Records a change of `object`: a numbered one itself, a direct one by
  /// the numbered object that holds it, which is `holder` when the caller
  /// knows it and is otherwise found at the save.
  void MarkChanged(const QPDFObjectHandle& object, QPDFObjGen holder = QPDFObjGen());
  /// Records that the trailer's entries changed (identifier, catalog, info).
  void MarkTrailerChanged();
  /// Records a change without saying of which object: the next save then
  /// writes every object read or made. For callers that cannot name it.
  void MarkChanged();
  /// What changed since it was opened or last saved.
  ChangeRecord& change_record() { return record_; }
  /// How many changes were recorded since it was opened.
  std::uint64_t changes() const { return changes_; }
  /// The least version ("1.7") the document is to be written with; empty: its own.
  const std::string& minimum_version() const { return minimum_version_; }
  void set_minimum_version(std::string version) { minimum_version_ = std::move(version); }

 private:
  friend ZilDoc RegisterDocument(std::unique_ptr<LowLevelDocument> document);

  std::unique_ptr<QPDF> pdf_;
  std::string name_;
  ZilDoc handle_ = nullptr;
  DirectObjects directs_;
  UnparsedObjects unparsed_;
  SharedScalars scalars_;
  std::unordered_map<std::uint64_t, QPDFObjectHandle> indirects_;
  PDDoc owner_ = nullptr;
  std::uint32_t flags_ = 0;
  std::uint64_t changes_ = 0;
  ChangeRecord record_;
  std::string minimum_version_;
};

/// A new empty PDF object store, quiet about damage it recovers from.
std::unique_ptr<QPDF> NewQuietPdf();

/// Takes a document into the registry and answers its handle.
ZilDoc RegisterDocument(std::unique_ptr<LowLevelDocument> document);
/// The document of a live handle; raises kErrBadParameter for a closed or
/// unknown one, naming `operation`.
LowLevelDocument& DocumentOf(ZilDoc doc, const char* operation);
/// The document of a serial, or null when it is closed.
LowLevelDocument* FindDocument(std::uintptr_t serial);
/// Ends a document and everything it held. A handle that is not live raises.
void DestroyDocument(ZilDoc doc);
/// The same for a process that is about to end: the handle is refused from
/// here on, but the objects are not torn down, one by one, only for the
/// system to take the memory back a moment later. They stay reachable, so a
/// leak checker does not count them.
void ReleaseDocumentAtExit(ZilDoc doc);
/// The number of open low-level documents (for tests of clean-up).
std::size_t OpenLowLevelDocumentCount();
/// The objects a document holds: numbered ones that are not null, and kept
/// direct ones (for tests that work does not grow them without bound).
std::size_t HeldObjectCount(LowLevelDocument& document);
/// The same over all open low-level documents.
std::size_t HeldLowLevelObjectCount();

}  // namespace verdant
