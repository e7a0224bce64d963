#pragma once
// Document-model documents: a low-level document with pages and
// annotation handles. Handles of every kind are serial numbers kept in
// registries, so a handle that outlives its document is refused.

#include <qpdf/QPDFObjGen.hh>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "verd_types.h"

namespace verdant {

class LowLevelDocument;

class ModelDocument {
 public:
  ModelDocument(ZilDoc zil, std::string path) : zil_(zil), path_(std::move(path)) {}

  ZilDoc zil() const { return zil_; }
  LowLevelDocument& low() const;
  /// The file it was read from; empty for a new document.
  const std::string& path() const { return path_; }

  /// The page numbers by page object, read once from the page tree.
  int PageCount();
  /// The number of a page object, or -1.
  int PageNumberOf(QPDFObjGen page);
  QPDFObjGen PageAt(int number);

  /// Live page handles by page object, and annotation handles by
  /// annotation dictionary.
  std::map<QPDFObjGen, PDPage>& pages() { return pages_; }
  std::map<std::uintptr_t, PDAnnot>& annots() { return annots_; }

 private:
  void IndexPages();

  ZilDoc zil_;
  std::string path_;
  bool indexed_ = false;
  std::vector<QPDFObjGen> pageList_;
  std::unordered_map<std::uint64_t, int> pageNumbers_;
  std::map<QPDFObjGen, PDPage> pages_;
  std::map<std::uintptr_t, PDAnnot> annots_;
};

/// The document of a live handle; raises kErrBadParameter otherwise.
ModelDocument& ModelDocumentOf(PDDoc doc, const char* operation);
/// Opens a PDF file as a new document, owned by the caller until
/// PDModel.CloseDoc. Damage is repaired quietly where it can be; a file that
/// cannot be read raises a host error naming the file and why.
PDDoc OpenDocument(const std::string& path);
/// Writes a document to a file and clears its kPDDocNeedsSave flag.
void SaveDocument(PDDoc doc, const std::string& path);
/// The number of open document-model documents (for tests of clean-up).
std::size_t OpenModelDocumentCount();

}  // namespace verdant
