#include "host/document/model/save_with_params_ops.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/document/model/document_file.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

namespace {

SaveDocWithParamsOp* gServed = nullptr;

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

void SaveDocWithParams(PDDoc doc, const PDDocSaveParams* params) {
  GuardHostOp("PDModel.SaveDocWithParams", [&] {
    if (params == nullptr || params->size != sizeof(PDDocSaveParams))
      RaiseError(kErrBadParameter, "PDModel.SaveDocWithParams: a record of another size");
    if (params->path == nullptr || *params->path == 0)
      RaiseError(kErrBadParameter, "PDModel.SaveDocWithParams: no file to save to");
    const std::string path = params->path;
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

void SetServedSaveDocWithParams(SaveDocWithParamsOp* member) { gServed = member; }

void SaveAsTheUserAsks(PDDoc doc, const std::string& path) {
  const PDDocSaveParams params{sizeof(PDDocSaveParams), 0, path.c_str()};
  SaveDocWithParamsOp op =
      gServed != nullptr && *gServed != nullptr ? *gServed : &SaveDocWithParams;
  op(doc, &params);
}

}  // namespace verdant::pdmodel
