#include "host/document/model/model_document.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "host/document/model/document_file.h"
#include "host/document/model/model_handles.h"
#include "host/document/model/model_ops.h"
#include "host/document/model/object_scan.h"
#include "host/document/model/safe_file_write.h"
#include "host/document/objects/handle_table.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_table_access.h"
#include "host/document/save/incremental_update.h"
#include "host/document/save/save_base.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/files/file_errors.h"
#include "pdmodel_table.h"

namespace verdant {

namespace {

HandleTable<ModelDocument, PDDoc>& Documents() {
  // Never destroyed, like the low-level documents: an open document must not
  // be torn down at exit after the records it reads from.
  static auto* const documents = new HandleTable<ModelDocument, PDDoc>;
  return *documents;
}

std::uint64_t KeyOf(QPDFObjGen object) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(object.getObj())) << 32) |
         static_cast<std::uint32_t>(object.getGen());
}

PDDoc AdoptDocument(std::unique_ptr<QPDF> pdf, std::string name, std::string path,
                    std::unique_ptr<DocumentFile> file) {
  const ZilDoc zil = RegisterDocument(std::make_unique<LowLevelDocument>(std::move(pdf), name));
  const PDDoc doc =
      Documents().Add(std::make_unique<ModelDocument>(zil, std::move(path), std::move(file)));
  DocumentOf(zil, "opening a document").set_owner(doc);
  return doc;
}

// A PDF file's header may follow some bytes of other matter, but not many.
constexpr std::size_t kHeaderWindow = 1024;
constexpr std::string_view kPdfHeader = "%PDF-";

/// Why a file the library could not read is no document, in a user's words.
std::string WhyUnreadable(const std::string& path, const QPDFExc& failure) {
  std::ifstream file(path, std::ios::binary);
  std::string start(kHeaderWindow, '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(file.gcount()));
  if (start.empty()) return "the file is empty";
  if (start.find(kPdfHeader) == std::string::npos) return "it is not a PDF file";
  return "the file is damaged or cut short (" + failure.getMessageDetail() + ")";
}

[[noreturn]] void RaiseOpenFailure(const std::string& path, const std::string& password,
                                   const QPDFExc& failure) {
  switch (failure.getErrorCode()) {
    case qpdf_e_system:
      RaiseError(FileErrorCode(kFileErrIO),
                 "cannot read " + path + ": " + failure.getMessageDetail());
    case qpdf_e_password:
      RaiseError(kErrBadParameter, "cannot open " + path +
                                       (password.empty() ? ": it is encrypted and needs a password"
                                                         : ": the password is wrong"));
    default:
      RaiseError(kErrGeneral, "cannot read " + path + ": " + WhyUnreadable(path, failure));
  }
}

/// Whether the library rebuilt the cross-reference of what it read.
bool WasRebuilt(QPDF& pdf) {
  for (const QPDFExc& warning : pdf.getWarnings())
    if (warning.getMessageDetail().find("file is damaged") != std::string::npos) return true;
  return false;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

/// The writer of a whole file makes the instance part of the file
/// identifier itself: the document takes the identifier the file has, so
/// that what is asked of the document after the save is what the file says.
void AdoptWrittenFileID(LowLevelDocument& low, const std::string& path) {
  try {
    std::unique_ptr<QPDF> written = NewQuietPdf();
    std::string key;
    if (low.pdf().isEncrypted()) {
      written->setPasswordIsHexKey(true);
      key = QUtil::hex_encode(low.pdf().getEncryptionKey());
    }
    written->processFile(path.c_str(), key.empty() ? nullptr : key.c_str());
    QPDFObjectHandle id = written->getTrailer().getKey("/ID");
    if (!id.isArray() || id.getArrayNItems() != 2) return;
    QPDFObjectHandle copy = QPDFObjectHandle::newArray();
    for (int part = 0; part < 2; ++part)
      copy.appendItem(QPDFObjectHandle::newString(id.getArrayItem(part).getStringValue()));
    low.pdf().getTrailer().replaceKey("/ID", copy);
  } catch (const std::exception&) {
    // The file is written; a document that keeps its old identifier in
    // memory only asks the same of its next save.
  }
}

/// Writes every object anew, numbered by the writer, keeping the encryption.
void WriteWhole(LowLevelDocument& low, const std::string& path) {
  // The writer reads every object; it expects them parsed, references to
  // missing ones already made null.
  ResolveEveryObject(low.pdf());
  WriteFileSafely(path, [&](Pipeline& sink) {
    QPDFWriter writer(low.pdf());
    writer.setOutputPipeline(&sink);
    // Encryption, with its passwords and permissions, is kept as read.
    writer.setPreserveEncryption(true);
    writer.setObjectStreamMode(qpdf_o_preserve);
    if (!low.minimum_version().empty()) writer.setMinimumPDFVersion(low.minimum_version());
    writer.write();
  });
}

/// An update cannot change the header: a higher version the document asks
/// for goes into its catalog, where it overrides the header's.
void RaiseCatalogVersion(LowLevelDocument& low) {
  const std::string& wanted = low.minimum_version();
  if (wanted.empty()) return;
  QPDFObjectHandle root = low.pdf().getRoot();
  QPDFObjectHandle own = root.getKey("/Version");
  std::string current = own.isName() ? own.getName().substr(1) : low.pdf().getPDFVersion();
  current = std::max(current, low.pdf().getPDFVersion());
  const auto number = [](const std::string& version) {
    const std::size_t dot = version.find('.');
    return dot == std::string::npos
               ? std::pair{std::atoi(version.c_str()), 0}
               : std::pair{std::atoi(version.c_str()), std::atoi(version.c_str() + dot + 1)};
  };
  if (number(wanted) > number(current)) {
    root.replaceKey("/Version", QPDFObjectHandle::newName("/" + wanted));
    low.MarkChanged(root);
  }
}

/// Writes the base's bytes and the update after them; the file written is
/// the base of the next save.
void AppendUpdate(ModelDocument& document, const std::string& path) {
  LowLevelDocument& low = document.low();
  RaiseCatalogVersion(low);
  const IncrementalUpdate update(low.pdf(), *document.base(), low.change_record());
  // Nothing to add to the very bytes already at the path: writing them again
  // would only cost a copy, a flush to the disk and a rename.
  if (update.empty() && document.base()->IsUntouchedAt(path)) {
    low.change_record().Saved({}, update.size());
    return;
  }
  const int kept = WriteFileSafelyAndKeep(path, [&](Pipeline& sink) {
    update.WriteTo([&](const char* data, std::size_t length) {
      sink.write(reinterpret_cast<const unsigned char*>(data), length);
    });
  });
  low.change_record().Saved(update.WrittenNumbers(), update.size());
  try {
    document.set_base(std::make_unique<SaveBase>(kept, path));
  } catch (const HostError&) {
    // The file is saved; only the next save has no base and writes it whole.
    document.set_base(nullptr);
  }
}

void Tell(VerdNotification number, PDDoc doc, std::int32_t error = 0) {
  VerdNotice notice{};
  notice.number = number;
  notice.document = doc;
  notice.error = error;
  Notify(notice);
}

}  // namespace

ModelDocument::ModelDocument(ZilDoc zil, std::string path, std::unique_ptr<DocumentFile> file)
    : zil_(zil), path_(std::move(path)), file_(std::move(file)) {}

ModelDocument::~ModelDocument() = default;

void ModelDocument::set_base(std::unique_ptr<SaveBase> base) { base_ = std::move(base); }

SXFile ModelDocument::file() const {
  if (origin_ != nullptr) return origin_->handle();
  return file_ == nullptr ? nullptr : file_->handle();
}

void ModelDocument::SetOrigin(std::unique_ptr<DocumentFile> origin, std::string url) {
  if (origin_ != nullptr) readFrom_.push_back(std::move(origin_));
  origin_ = std::move(origin);
  originUrl_ = origin_ != nullptr ? std::move(url) : std::string();
}

void ModelDocument::CloseFile() {
  for (const auto& earlier : readFrom_) earlier->Close();
  if (file_ != nullptr) file_->Close();
  if (origin_ != nullptr) origin_->Close();
}

void ModelDocument::AdoptSavedFile(std::string path, std::unique_ptr<DocumentFile> file) {
  if (file_ != nullptr) readFrom_.push_back(std::move(file_));
  file_ = std::move(file);
  path_ = std::move(path);
  SetOrigin(nullptr, {});
}

LowLevelDocument& ModelDocument::low() const {
  return DocumentOf(zil_, "the document-model layer");
}

void ModelDocument::IndexPages() {
  if (indexed_) return;
  pageList_.clear();
  pageNumbers_.clear();
  for (const QPDFObjectHandle& page : low().pdf().getAllPages()) {
    pageNumbers_.emplace(KeyOf(page.getObjGen()), static_cast<int>(pageList_.size()));
    pageList_.push_back(page.getObjGen());
  }
  indexed_ = true;
}

int ModelDocument::PageCount() {
  IndexPages();
  return static_cast<int>(pageList_.size());
}

int ModelDocument::PageNumberOf(QPDFObjGen page) {
  IndexPages();
  const auto found = pageNumbers_.find(KeyOf(page));
  return found == pageNumbers_.end() ? -1 : found->second;
}

QPDFObjGen ModelDocument::PageAt(int number) {
  IndexPages();
  return pageList_.at(static_cast<std::size_t>(number));
}

void ModelDocument::DropEntriesThatAreNoAnnotations(QPDFObjGen page) {
  if (!annotsChecked_.insert(KeyOf(page)).second) return;
  try {
    QPDFObjectHandle list = low().pdf().getObject(page).getKey("/Annots");
    if (!list.isArray()) return;
    UnparsedObjects& unparsed = low().unparsed();
    // An entry not parsed yet is told by its text, and stays unparsed.
    for (int index = list.getArrayNItems() - 1; index >= 0; --index)
      if (!unparsed.IsDictionary(list.getArrayItem(index))) list.eraseItem(index);
  } catch (const std::exception&) {
    // A page qpdf cannot read is reported where its entries are read.
  }
}

ModelDocument& ModelDocumentOf(PDDoc doc, const char* operation) {
  ModelDocument* document = Documents().Find(doc);
  if (document == nullptr) {
    RaiseError(kErrBadParameter,
               std::string(operation) + (doc == nullptr ? ": no document given"
                                                        : ": the document is closed or unknown"));
  }
  return *document;
}

namespace {

PDDoc OpenDocumentFile(const std::string& path, const std::string& password, bool announce,
                       std::unique_ptr<DocumentFile> origin, const std::string& url) {
  return GuardHostOp("opening a document", [&] {
    auto file = std::make_unique<DocumentFile>(path);
    // Declared after the file: on failure it goes first, as it reads the file.
    std::unique_ptr<QPDF> pdf = NewQuietPdf();
    bool repaired = false;
    try {
      pdf->processInputSource(file->NewInput(), password.empty() ? nullptr : password.c_str());
      repaired = WasRebuilt(*pdf);
    } catch (const QPDFExc& failure) {
      if (failure.getErrorCode() == qpdf_e_system || failure.getErrorCode() == qpdf_e_password)
        RaiseOpenFailure(path, password, failure);
      // Beyond the library's repair: what other readers find by scanning.
      pdf = OpenByScanning(ReadWholeFile(path), path);
      if (pdf == nullptr) RaiseOpenFailure(path, password, failure);
      repaired = true;
    }
    // A trailer rebuilt without /Size would be written without one; the
    // writer puts the true count in its place.
    if (repaired && !pdf->getTrailer().hasKey("/Size"))
      pdf->getTrailer().replaceKey(
          "/Size", QPDFObjectHandle::newInteger(static_cast<long long>(pdf->getObjectCount()) + 1));
    const PDDoc doc = AdoptDocument(std::move(pdf), path, path, std::move(file));
    if (origin != nullptr)
      ModelDocumentOf(doc, "opening a document").SetOrigin(std::move(origin), url);
    if (!repaired) ModelDocumentOf(doc, "opening a document").set_base(SaveBase::Open(path));
    if (repaired) {
      ModelDocumentOf(doc, "opening a document").set_repaired();
      // Its bytes are no base for an update: the next save writes it whole.
      LowLevelDocument& low = ModelDocumentOf(doc, "opening a document").low();
      low.set_flags(low.flags() | kPDDocRequiresFullSave);
    }
    if (announce) Tell(VerdNotification::kDocDidOpen, doc);
    return doc;
  });
}

}  // namespace

PDDoc OpenDocument(const std::string& path, const std::string& password, bool announce) {
  return OpenDocumentFile(path, password, announce, nullptr, {});
}

PDDoc OpenWorkingCopy(const std::string& path, std::unique_ptr<DocumentFile> origin,
                      const std::string& url, const std::string& password) {
  return OpenDocumentFile(path, password, true, std::move(origin), url);
}

void SaveDocument(PDDoc doc, const std::string& path, bool announce,
                  const std::function<void()>& written) {
  GuardHostOp("saving " + path, [&] {
    ModelDocument& document = ModelDocumentOf(doc, "saving a document");
    // The objects keep their numbers in memory, so no kSaveRenumbers.
    if (announce) Tell(VerdNotification::kDocWillSave, doc);
    try {
      LowLevelDocument& low = document.low();
      if (SaveAppends(doc)) {
        AppendUpdate(document, path);
      } else {
        WriteWhole(low, path);
        AdoptWrittenFileID(low, path);
        // The written file numbers the objects anew: no base for an update.
        document.set_base(nullptr);
        low.change_record().Saved({}, 0);
      }
      if (written) written();
      low.set_flags(low.flags() & ~(kPDDocNeedsSave | kPDDocRequiresFullSave));
    } catch (const HostError& failure) {
      // Whoever set things aside for the save must hear that it ended.
      if (announce) Tell(VerdNotification::kDocDidSave, doc, failure.code());
      throw;
    } catch (...) {
      if (announce) Tell(VerdNotification::kDocDidSave, doc, kErrGeneral);
      throw;
    }
    if (announce) Tell(VerdNotification::kDocDidSave, doc);
  });
}

bool SaveAppends(PDDoc doc) {
  const ModelDocument* document = Documents().Find(doc);
  return document != nullptr && document->base() != nullptr && !document->repaired() &&
         (document->low().flags() & kPDDocRequiresFullSave) == 0;
}

namespace {

/// Tells that the document closes, refuses its handles from then on and
/// ends it; `atExit` leaves its objects to the end of the process.
void CloseDocument(PDDoc doc, bool atExit) {
  ModelDocument& document = ModelDocumentOf(doc, "PDModel.CloseDoc");
  Tell(VerdNotification::kDocWillClose, doc);
  for (const auto& [object, page] : document.pages()) {
    if (PageRecord* record = PageRecords().Find(page)) record->doc = nullptr;
  }
  for (const auto& [key, annot] : document.annots()) AnnotRecords().Take(annot);
  if (atExit) {
    ReleaseDocumentAtExit(document.zil());
  } else {
    DestroyDocument(document.zil());
  }
  const std::unique_ptr<ModelDocument> closed = Documents().Take(doc);
  closed->CloseFile();
}

}  // namespace

void CloseDocumentAtExit(PDDoc doc) {
  GuardHostOp("closing a document", [&] { CloseDocument(doc, true); });
}

bool DocumentWasRepaired(PDDoc doc) {
  const ModelDocument* document = Documents().Find(doc);
  return document != nullptr && document->repaired();
}

std::string RepairedFileNotice(const std::string& path) {
  return path +
         " was damaged: what could be read of it is open, and saving it writes the file whole";
}

std::size_t OpenModelDocumentCount() { return Documents().size(); }

std::vector<PDDoc> OpenModelDocuments() {
  std::vector<PDDoc> docs;
  Documents().ForEach([&](const ModelDocument& document) {
    if (const PDDoc doc = document.low().owner(); doc != nullptr) docs.push_back(doc);
  });
  return docs;
}

namespace pdmodel {

PDDoc NewScratchDoc() {
  return GuardHostOp("PDModel.NewScratchDoc", [&] {
    std::unique_ptr<QPDF> pdf = NewQuietPdf();
    pdf->emptyPDF();
    return AdoptDocument(std::move(pdf), "scratch document", "", nullptr);
  });
}

void CloseDoc(PDDoc doc) {
  GuardHostOp("PDModel.CloseDoc", [&] { CloseDocument(doc, false); });
}

ZilDoc ZilDocOfDoc(PDDoc doc) {
  return GuardHostOp("PDModel.ZilDocOfDoc",
                     [&] { return ModelDocumentOf(doc, "PDModel.ZilDocOfDoc").zil(); });
}

PDDoc DocOfZilDoc(ZilDoc doc) {
  return GuardHostOp("PDModel.DocOfZilDoc",
                     [&] { return DocumentOf(doc, "PDModel.DocOfZilDoc").owner(); });
}

SXFile FileOfDoc(PDDoc doc) {
  return GuardHostOp("PDModel.FileOfDoc",
                     [&]() -> SXFile { return ModelDocumentOf(doc, "PDModel.FileOfDoc").file(); });
}

std::uint32_t DocFlags(PDDoc doc) {
  return GuardHostOp("PDModel.DocFlags",
                     [&] { return ModelDocumentOf(doc, "PDModel.DocFlags").low().flags(); });
}

void SetDocFlags(PDDoc doc, std::uint32_t flags) {
  GuardHostOp("PDModel.SetDocFlags", [&] {
    LowLevelDocument& low = ModelDocumentOf(doc, "PDModel.SetDocFlags").low();
    low.set_flags(low.flags() | flags);
  });
}

void ClearDocFlags(PDDoc doc, std::uint32_t flags) {
  GuardHostOp("PDModel.ClearDocFlags", [&] {
    LowLevelDocument& low = ModelDocumentOf(doc, "PDModel.ClearDocFlags").low();
    low.set_flags(low.flags() & ~flags);
  });
}

}  // namespace pdmodel

}  // namespace verdant
