#pragma once
// Document-model documents: a low-level document with pages and
// annotation handles. Handles of every kind are serial numbers kept in
// registries, so a handle that outlives its document is refused.

#include <qpdf/QPDFObjGen.hh>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "verd_types.h"

namespace verdant {

class DocumentFile;
class LowLevelDocument;
class SaveBase;

class ModelDocument {
 public:
  /// `file` is the open file it was read from, null for a new document.
  ModelDocument(ZilDoc zil, std::string path, std::unique_ptr<DocumentFile> file);
  ~ModelDocument();

  ZilDoc zil() const { return zil_; }
  LowLevelDocument& low() const;
  /// The file it was read from; empty for a new document.
  const std::string& path() const { return path_; }
  /// The open host file the document stands for: the one it was read from,
  /// or its origin when it is a working copy of a file elsewhere; null for
  /// a new document.
  SXFile file() const;
  /// Makes it a working copy of `origin` (a file on a web server, open for
  /// reading, whose address is `url`): FileOfDoc answers the origin from
  /// then on, and the document closes it with itself. Null: it is its own
  /// file again.
  void SetOrigin(std::unique_ptr<DocumentFile> origin, std::string url);
  /// The address of its origin; empty when it has none.
  const std::string& originUrl() const { return originUrl_; }
  /// Closes that file (after the low-level document is gone, which reads
  /// it), and every file it was read from before; a failure of the system
  /// raises.
  void CloseFile();
  /// After it was saved whole under another name: the document is that
  /// file's from now on, and no longer a working copy. The file it was read from stays open until
  /// the document closes, since the PDF library still reads objects from it.
  void AdoptSavedFile(std::string path, std::unique_ptr<DocumentFile> file);

  /// The page numbers by page object, read once from the page tree.
  int PageCount();
  /// The number of a page object, or -1.
  int PageNumberOf(QPDFObjGen page);
  QPDFObjGen PageAt(int number);
  /// Takes off a page's annotation list what is no annotation (references to
  /// objects another program deleted, numbers, strings), the first time the
  /// page is asked for, so that every reader of the list meets dictionaries
  /// only; pictures of the page do not change. Pages never asked for keep
  /// their lists as the file has them: nothing is parsed at open.
  void DropEntriesThatAreNoAnnotations(QPDFObjGen page);
  /// Reads the page tree again at the next question (pages were added).
  void ForgetPageOrder() { indexed_ = false; }
  /// Whether the file was damaged and what of it could be read is open.
  bool repaired() const { return repaired_; }
  void set_repaired() { repaired_ = true; }

  /// The bytes the next save appends its update to, or null when the next
  /// save writes the file whole (a new or repaired document, or one last
  /// saved whole, whose objects the file numbers differently).
  const SaveBase* base() const { return base_.get(); }
  void set_base(std::unique_ptr<SaveBase> base);

  /// Live page handles by page object, and annotation handles by
  /// annotation dictionary.
  std::map<QPDFObjGen, PDPage>& pages() { return pages_; }
  /// (A hash: a file of many comments looks one up for every comment it lists.)
  std::unordered_map<std::uintptr_t, PDAnnot>& annots() { return annots_; }

 private:
  void IndexPages();

  ZilDoc zil_;
  std::string path_;
  std::unique_ptr<DocumentFile> file_;
  std::unique_ptr<DocumentFile> origin_;
  std::string originUrl_;
  std::vector<std::unique_ptr<DocumentFile>> readFrom_;
  std::unique_ptr<SaveBase> base_;
  bool indexed_ = false;
  bool repaired_ = false;
  std::vector<QPDFObjGen> pageList_;
  std::unordered_map<std::uint64_t, int> pageNumbers_;
  std::unordered_set<std::uint64_t> annotsChecked_;
  std::map<QPDFObjGen, PDPage> pages_;
  std::unordered_map<std::uintptr_t, PDAnnot> annots_;
};

/// The document of a live handle; raises kErrBadParameter otherwise.
ModelDocument& ModelDocumentOf(PDDoc doc, const char* operation);
/// Opens a PDF file as a new document, owned by the caller until
/// PDModel.CloseDoc. The file is opened as a host file and kept open, read
/// through, until then (PDModel.FileOfDoc). `password` (user or owner)
/// opens an encrypted file. A damaged file opens with what can be read of
/// it, also when its cross-reference and catalog are lost (the objects are
/// found by scanning); it is then repaired (DocumentWasRepaired) and its
/// next save writes it whole. A file that cannot be read, or a missing or
/// wrong password, raises a host error naming the file and why. Without
/// `announce` no one is told (kDocDidOpen): documents the host and
/// plug-ins read for themselves.
PDDoc OpenDocument(const std::string& path, const std::string& password = {}, bool announce = true);
/// Opens a working copy as OpenDocument does, the document standing for
/// `origin` (ModelDocument::SetOrigin) already when plug-ins hear of it.
/// Takes `origin` also when the open fails.
PDDoc OpenWorkingCopy(const std::string& path, std::unique_ptr<DocumentFile> origin,
                      const std::string& url, const std::string& password = {});
/// Whether the document's file was damaged when it was opened; false for a
/// document that is not open.
bool DocumentWasRepaired(PDDoc doc);
/// The words that tell the user so, naming the file.
std::string RepairedFileNotice(const std::string& path);
/// Writes a document to a file safely (the old file stays whole when the
/// save fails), keeping its encryption, and clears its kPDDocNeedsSave
/// and kPDDocRequiresFullSave flags. The save appends (SaveAppends): the
/// bytes it was read from or last saved to, unchanged, then what changed;
/// otherwise it writes the document whole. kDocDidSave follows
/// kDocWillSave also when the save fails, with the failure's code in its error field; without
/// `announce`, neither is told. `written` runs once the file is written
/// (an upload of it); when it raises, the save fails and the document
/// still needs saving.
void SaveDocument(PDDoc doc, const std::string& path, bool announce = true,
                  const std::function<void()>& written = {});
/// Whether the next save of `doc` appends an update to the bytes it was read
/// from: false when a plug-in asked for a full save (kPDDocRequiresFullSave),
/// for a new or repaired document, and after a full save.
bool SaveAppends(PDDoc doc);
/// PDModel.CloseDoc for a process that is about to end: everyone is told and
/// the handles are refused, but the objects are left for the system to take
/// back with the process (a batch run's saved document).
void CloseDocumentAtExit(PDDoc doc);
/// The number of open document-model documents (for tests of clean-up).
std::size_t OpenModelDocumentCount();
/// The open document-model documents, in the order they were opened.
std::vector<PDDoc> OpenModelDocuments();

}  // namespace verdant
