/*
 * Saves into a hidden file beside the target and renames it into place only once the write has
 * succeeded.
 */
#include "document_saving.h"

#include <unistd.h>

#include <filesystem>

#include "host_errors.h"
#include "model_document.h"

namespace verdant {

void SaveDocumentReplacing(PDDoc doc, const std::string& path) {
  const std::filesystem::path target(path);
  // It shares the target's folder because a rename cannot cross file systems: process 42 saving
  // /a/b.pdf writes /a/.b.pdf.42.
  const std::filesystem::path partial =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()));
  try {
    SaveDocument(doc, partial.string());
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;  // the failure itself goes on to the caller
  }
  std::error_code error;
  std::filesystem::rename(partial, target, error);
  if (error) {
    std::filesystem::remove(partial, error);
    RaiseError(kErrGeneral, "cannot write " + path + ": " + error.message());
  }
}

}  // namespace verdant
