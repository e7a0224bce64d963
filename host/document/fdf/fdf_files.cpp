/*
 * Moves comments between a document and an FDF file on disk by way of an open low-level FDF
 * document, which both directions close on every exit. Export builds that document, names its
 * source in it, saves it and counts its entries; import opens the file and has ImportVidadiFromFDF
 * fill in the result.
 */
#include "host/document/fdf/fdf_files.h"

#include "host/document/fdf/fdf_ops.h"
#include "host/document/fdf/fdf_pages.h"
#include "host/document/fdf/fdf_source_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/zil_ops.h"
#include "host/document/serialize/low_level_file.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant::fdf {

namespace {

constexpr const char* kFdfHeader = "%FDF-1.2";
constexpr const char* kFdfHeaderPrefix = "%FDF-1";

/// Closes a low-level document when it goes.
struct ClosingFdf {
  ZilDoc doc;
  ~ClosingFdf() {
    try {
      zil::CloseDoc(doc);
    } catch (const HostError&) {  // closing what was read must not hide the answer
    }
  }
};

struct HeldPath {
  SXPath path;
  ~HeldPath() { ReleasePath(nullptr, path); }
};

QPDFObjectHandle FdfDictOf(ZilDoc fdf) {
  return DocumentOf(fdf, "exporting comments").pdf().getTrailer().getKey("/Root").getKey("/FDF");
}

/// The comments written: their pop-ups go with them and are not counted.
int CommentCount(ZilDoc fdf) {
  // Three comments with two pop-ups give 3; a missing /Annots gives 0.
  QPDFObjectHandle annots = FdfDictOf(fdf).getKey("/Annots");
  if (!annots.isArray()) return 0;
  int count = 0;
  for (QPDFObjectHandle entry : annots.aitems()) count += IsPopup(entry) ? 0 : 1;
  return count;
}

}  // namespace

int ExportCommentsToFile(PDDoc doc, const std::string& path) {
  const ClosingFdf fdf{ExportVidadiToFDF(doc, nullptr, 0, nullptr, nullptr)};
  // Must come before the save, or the file would lack /F and /ID.
  NameSourceDocument(FdfDictOf(fdf.doc), doc, path);
  ZilSaveParams params{};
  params.size = sizeof params;
  params.header = kFdfHeader;
  low_level_file::SaveZilDocSafely(fdf.doc, path, &params);
  return CommentCount(fdf.doc);
}

PDImportResult ImportCommentsFromFile(PDDoc doc, const std::string& path) {
  return ImportCommentsFromFile(doc, path, {}, {});
}

PDImportResult ImportCommentsFromFile(PDDoc doc, const std::string& path,
                                      const std::function<void(ZilDoc)>& before,
                                      const std::function<void(ZilDoc)>& after) {
  // Declared before the FDF document, so the path is released only after that document is closed,
  // also when the import raises.
  const HeldPath file{NewPath(NormalPath(path))};
  ZilOpenParams params{};
  params.size = sizeof params;
  params.flags = kZilOpenReadOnly;
  params.path = file.path;
  params.headerPrefix = kFdfHeaderPrefix;
  const ClosingFdf fdf{low_level_file::OpenFDF(&params)};
  PDImportResult result{};
  if (before) before(fdf.doc);
  // With a null filter no comment is put to the caller's choice, but the annotation handlers can
  // still refuse one, which `result` counts.
  ImportVidadiFromFDF(doc, fdf.doc, nullptr, nullptr, &result);
  if (after) after(fdf.doc);
  return result;
}

}  // namespace verdant::fdf
