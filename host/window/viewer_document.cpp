#include "host/window/viewer_document.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "host/document/model/document_file.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/model/served_saves.h"
#include "host/document/objects/low_level_document.h"
#include "host/net/web_copies.h"
#include "host/render/document_bytes.h"
#include "host/render/form_pictures.h"
#include "host/runtime/core/host_errors.h"
#include "host/window/document_watch.h"
#include "pdmodel_table.h"

namespace verdant {

namespace {

// Pages drawn from documents of their own before the whole file is written
// out again.
constexpr std::size_t kMostPagesApart = 24;

QByteArray ReadBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly))
    RaiseError(kErrGeneral, "cannot read " + path + ": " + file.errorString().toStdString());
  return file.readAll();
}

std::uint64_t ChangeCount(PDDoc doc) {
  return ModelDocumentOf(doc, "drawing the changes").low().changes();
}

}  // namespace

std::unique_ptr<ViewerDocument> ViewerDocument::Open(const std::string& path, bool untitled,
                                                     const std::string& password) {
  const StHostFrame frame;
  const PDDoc doc = OpenDocument(path, password);
  std::unique_ptr<ViewerDocument> document(new ViewerDocument(doc, untitled ? "" : path, path));
  document->boxes_ = ReadPageBoxes(doc);
  // The file as it is, where the pictures can read it: nothing to write out.
  const int pages = static_cast<int>(document->boxes_.size());
  // A repaired file's own bytes are what the library could not read.
  document->pictures_.ChangedAll(
      IsEncrypted(doc) || DocumentWasRepaired(doc) ? SerializeDocument(doc) : ReadBytes(path),
      pages);
  return document;
}

std::unique_ptr<ViewerDocument> ViewerDocument::OpenWorkingCopy(
    const std::string& workingCopy, std::unique_ptr<DocumentFile> origin, const std::string& url,
    const std::string& password) {
  const StHostFrame frame;
  const PDDoc doc = verdant::OpenWorkingCopy(workingCopy, std::move(origin), url, password);
  std::unique_ptr<ViewerDocument> document(new ViewerDocument(doc, url, workingCopy));
  document->workingCopies_.push_back(workingCopy);
  document->boxes_ = ReadPageBoxes(doc);
  document->pictures_.ChangedAll(IsEncrypted(doc) || DocumentWasRepaired(doc)
                                     ? SerializeDocument(doc)
                                     : ReadBytes(workingCopy),
                                 static_cast<int>(document->boxes_.size()));
  return document;
}

ViewerDocument::ViewerDocument(PDDoc doc, std::string savePath, std::string readPath)
    : doc_(doc), savePath_(std::move(savePath)), readPath_(std::move(readPath)) {
  WatchDocument(doc_, this);
}

ViewerDocument::~ViewerDocument() {
  ForgetDocument(doc_);
  try {
    const StHostFrame frame;
    pdmodel::CloseDoc(doc_);
  } catch (const HostError& error) {
    std::fprintf(stderr, "verdant: closing %s: %s\n", readPath_.c_str(), error.detail().c_str());
    return;  // the copies may still be read
  }
  // Only what the server holds too: a failed upload's copy is the user's.
  if (!uploadFailed_)
    for (const std::string& copy : workingCopies_) web_copies::RemoveWorkingCopy(copy);
}

bool ViewerDocument::onWeb() const { return web_copies::IsWebAddress(savePath_); }

QString ViewerDocument::displayName() const {
  if (onWeb()) return QString::fromStdString(web_copies::WebFileName(savePath_));
  const std::string& shown = untitled() ? readPath_ : savePath_;
  return QFileInfo(QString::fromStdString(shown)).fileName();
}

bool ViewerDocument::modified() const {
  const StHostFrame frame;
  return (pdmodel::DocFlags(doc_) & (kPDDocNeedsSave | kPDDocRequiresFullSave)) != 0;
}

void ViewerDocument::SaveAs(const std::string& path) {
  const StHostFrame frame;
  // Replaces the file only once it is whole; through the table, so that
  // plug-ins that follow documents across saves see it.
  if (!web_copies::IsWebAddress(path)) {
    ServedSaves::SaveModelDoc(doc_, path);
    savePath_ = path;
    return;
  }
  try {
    ServedSaves::SaveModelDoc(doc_, path);
  } catch (const HostError&) {
    // The failure travels with its reason, through the plug-ins that follow
    // saves too.
    uploadFailed_ = true;
    throw;
  }
  uploadFailed_ = false;
  savePath_ = path;
  // The copy the model reads from now, which the window removes on closing.
  const std::string& copy = ModelDocumentOf(doc_, "saving a document").path();
  if (std::find(workingCopies_.begin(), workingCopies_.end(), copy) == workingCopies_.end())
    workingCopies_.push_back(copy);
}

void ViewerDocument::NotePageChanged(int page) {
  changedPages_.insert(page);
  Schedule();
}

void ViewerDocument::NoteCommentsChanged(int page) {
  commentPages_.insert(page);
  Schedule();
}

void ViewerDocument::NotePagesMoved() {
  pagesMoved_ = true;
  Schedule();
}

void ViewerDocument::NoteAllChanged() {
  allChanged_ = true;
  Schedule();
}

void ViewerDocument::NoteToldChanges() { toldChanges_ = ChangeCount(doc_); }

void ViewerDocument::NoteUntoldChanges() {
  const std::uint64_t changes = ChangeCount(doc_);
  if (changes != toldChanges_) NoteAllChanged();
  toldChanges_ = changes;
}

void ViewerDocument::Schedule() {
  // What appearances hold may have changed with it.
  FormPictures::Shared().ForgetContents();
  if (scheduled_) return;
  scheduled_ = true;
  // After the event that changed the document: one write-out for many changes.
  QTimer::singleShot(0, &context_, [this] {
    const StHostFrame frame;
    try {
      RedrawChanges();
    } catch (const HostError& error) {
      std::fprintf(stderr, "verdant: %s\n", error.detail().c_str());
    }
  });
}

double ViewerDocument::RedrawChanges() {
  scheduled_ = false;
  for (const int page : changedPages_) commentPages_.erase(page);
  if (changedPages_.empty() && commentPages_.empty() && !allChanged_ && !pagesMoved_) return -1;
  const auto start = std::chrono::steady_clock::now();
  const bool moved = pagesMoved_;
  if (moved) boxes_ = ReadPageBoxes(doc_);
  const int pages = static_cast<int>(boxes_.size());
  using Change = PagePictures::Change;
  const std::size_t apart = changedPages_.size() + commentPages_.size();
  // Many pages apart cost more than the whole file once.
  const bool whole = allChanged_ || moved || apart > kMostPagesApart ||
                     pictures_.separatePages() + apart > kMostPagesApart;
  if (whole) {
    const bool pagesToo = allChanged_ || moved || !changedPages_.empty();
    pictures_.ChangedAll(SerializeDocument(doc_), pages,
                         pagesToo ? Change::kPages : Change::kComments);
  } else {
    for (const auto& [changed, change] :
         {std::pair(&changedPages_, Change::kPages), std::pair(&commentPages_, Change::kComments)})
      for (const int page : *changed)
        if (page >= 0 && page < pages)
          pictures_.ChangedPage(page, SerializePage(doc_, page), change);
  }
  const double took =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  changedPages_.clear();
  commentPages_.clear();
  allChanged_ = pagesMoved_ = false;
  if (onChange_) onChange_(moved);
  return took;
}

}  // namespace verdant
