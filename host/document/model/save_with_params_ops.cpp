#include "host/document/model/save_with_params_ops.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/document/model/document_file.h"
#include "host/document/model/model_document.h"
#include "host/net/web_copies.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(a, b, error);
}

/// Saves to a web address: the working copy is written, then uploaded whole.
/// A copy goes through a working copy of its own, removed afterwards; a
/// document saved to another address becomes that address's. A refused
/// upload fails the save: the document still needs saving, and the
/// working copy keeps what was written.
void SaveToWeb(PDDoc doc, const std::string& url, bool copy) {
  ModelDocument& document = ModelDocumentOf(doc, "PDModel.SaveDocWithParams");
  const bool own = !copy && document.originUrl() == url;
  const std::string workingCopy = own ? document.path() : web_copies::NewWorkingCopyPath(url);
  try {
    SaveDocument(doc, workingCopy, true, [&] { web_copies::Upload(workingCopy, url); });
  } catch (const HostError&) {
    // What was written stays where the failure said; a copy has no use left.
    if (copy) web_copies::RemoveWorkingCopy(workingCopy);
    throw;
  }
  if (copy) {
    web_copies::RemoveWorkingCopy(workingCopy);
    return;
  }
  if (own) return;
  document.AdoptSavedFile(workingCopy, std::make_unique<DocumentFile>(workingCopy));
  // Saved there; one that cannot be read back leaves the document its copy.
  if (const SXFile remote = web_copies::OpenRemote(url))
    document.SetOrigin(std::make_unique<DocumentFile>(remote, url), url);
}

}  // namespace

void SaveDocWithParams(PDDoc doc, const PDDocSaveParams* params) {
  GuardHostOp("PDModel.SaveDocWithParams", [&] {
    if (params == nullptr || params->size != sizeof(PDDocSaveParams))
      RaiseError(kErrBadParameter, "PDModel.SaveDocWithParams: a record of another size");
    if (params->path == nullptr || *params->path == 0)
      RaiseError(kErrBadParameter, "PDModel.SaveDocWithParams: no file to save to");
    const std::string path = params->path;
    if (web_copies::IsWebAddress(path))
      return SaveToWeb(doc, path, (params->flags & kPDSaveCopy) != 0);
    SaveDocument(doc, path);
    ModelDocument& document = ModelDocumentOf(doc, "PDModel.SaveDocWithParams");
    if ((params->flags & kPDSaveCopy) != 0 || SameFile(path, document.path())) return;
    try {
      document.AdoptSavedFile(path, std::make_unique<DocumentFile>(path));
    } catch (const HostError&) {
      // The file is saved; one that cannot be read back leaves the document
      // the file it was read from.
    }
  });
}

}  // namespace verdant::pdmodel
