#include "host/opening/fdf_opening.h"

#include <stdlib.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/document/fdf/fdf_ops.h"
#include "host/document/fdf/fdf_source_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/zil_ops.h"
#include "host/document/serialize/low_level_file.h"
#include "host/forms/fdf_callbacks.h"
#include "host/opening/doc_open_ops.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant::fdf_opening {

namespace {

constexpr const char* kHeaderPrefix = "%FDF-1";

FDFScriptRunner gScriptRunner = nullptr;

void RunScripts(PDDoc target, ZilDoc fdf, bool afterImport) {
  if (gScriptRunner != nullptr && target != nullptr) gScriptRunner(target, fdf, afterImport);
}

struct ClosingFdf {
  ZilDoc doc;
  ~ClosingFdf() {
    try {
      if (doc != nullptr) zil::CloseDoc(doc);
    } catch (const HostError&) {  // closing what was read must not hide the answer
    }
  }
};

struct HeldPath {
  SXPath path;
  ~HeldPath() { ReleasePath(nullptr, path); }
};

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  RaiseError(kErrGeneral, "The comments file " + path + " " + why);
}

/// A file name with no folder in it, never empty or hidden.
std::string SafeName(std::string name) {
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
    name = name.substr(slash + 1);
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  return name.empty() ? "document.pdf" : name;
}

/// The document an embedded file specification carries, written to a new
/// private folder; empty when it carries none.
std::string ExtractEmbedded(QPDFObjectHandle spec, const std::string& path) {
  QPDFObjectHandle stream = spec.getKey("/EF").getKey("/F");
  if (!stream.isStream()) return {};
  std::string name = spec.getKey("/UF").isString()  ? spec.getKey("/UF").getUTF8Value()
                     : spec.getKey("/F").isString() ? spec.getKey("/F").getUTF8Value()
                                                    : std::string();
  std::string folder = (std::filesystem::temp_directory_path() / "verdant-fdf-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) Fail(path, "could not be opened: no temporary folder");
  const std::string target = (std::filesystem::path(folder) / SafeName(name)).string();
  std::ofstream out(target, std::ios::binary);
  const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_all);
  out.write(reinterpret_cast<const char*>(data->getBuffer()),
            static_cast<std::streamsize>(data->getSize()));
  out.close();
  if (!out) Fail(path, "could not be opened: its document could not be written to " + target);
  return target;
}

QPDFObjectHandle FdfDictOf(ZilDoc fdf) {
  return DocumentOf(fdf, "opening an FDF").pdf().getTrailer().getKey("/Root").getKey("/FDF");
}

/// Whether a path has a ".." part.
bool ClimbsUp(const std::filesystem::path& named) {
  return std::any_of(named.begin(), named.end(), [](const auto& part) { return part == ".."; });
}

bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error || root.empty()) return false;
  const auto [end, at] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return end == root.end();
}

/// Where the user keeps documents: the home folder, the temporary folder
/// (where mail programs save attachments) and the comments file's own.
bool InDocumentFolders(const std::string& target, const std::string& fdfPath) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::weakly_canonical(target, error);
  if (error) return false;
  std::vector<std::filesystem::path> folders = {std::filesystem::path(fdfPath).parent_path(),
                                                std::filesystem::temp_directory_path(error)};
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
    folders.emplace_back(home);
  return std::any_of(folders.begin(), folders.end(),
                     [&](const auto& folder) { return !folder.empty() && Inside(file, folder); });
}

/// Asks before a comments file opens a document that is not open.
bool UserAgreesToOpen(const std::string& fdfPath, const std::string& target) {
  AlertRequest request;
  request.title = "Open a Document";
  request.message = "The comments file " + fdfPath + " belongs to the document " + target +
                    ", which is not open. Open it?";
  request.iconType = kVerdAlertQuestion;
  request.buttons = {{1, "Open"}, {2, "Cancel"}};
  return PresentAlert(request, "opening the document of an FDF file") == 1;
}

/// The document the FDF names: an open one whose comments they are, else
/// the file /F names beside it, or one it embeds.
PDDoc OpenNamedDocument(ZilDoc fdf, const std::string& path) {
  QPDFObjectHandle dict = FdfDictOf(fdf);
  if (const PDDoc open = fdf::FindOpenSource(dict, path); open != nullptr) return open;
  QPDFObjectHandle file = dict.getKey("/F");
  std::string target;
  if (file.isDictionary()) {
    target = ExtractEmbedded(file, path);
  } else if (file.isString()) {
    const std::string text = fdf::NamedText(dict);
    const std::filesystem::path named(text);
    target = fdf::NamedPath(dict, path);
    // The file is data: what it names is only a document the user keeps,
    // and one not open yet is opened only when the user agrees.
    if (ClimbsUp(named))
      Fail(path, "names its document by a path that climbs out of its folder: " + text);
    if (!std::filesystem::exists(target))
      Fail(path, "belongs to a document that is not open and could not be found: " + target);
    if (!InDocumentFolders(target, path))
      Fail(path, "names a document outside the folders where documents are kept: " + target);
    if (const PDDoc open = doc_open_ops::FindOpenDocAtPath(target)) return open;
    if (!UserAgreesToOpen(path, target)) return nullptr;
  }
  if (target.empty() || !std::filesystem::exists(target))
    Fail(path, "belongs to a document that is not open and could not be found" +
                   (target.empty() ? std::string(".") : ": " + target));
  return doc_open_ops::OpenDocAtPath(target.c_str());
}

bool NamesDocument(ZilDoc fdf) {
  QPDFObjectHandle file = FdfDictOf(fdf).getKey("/F");
  return file.isDictionary() || (file.isString() && !file.getUTF8Value().empty());
}

int CommentCount(ZilDoc fdf) {
  QPDFObjectHandle annots = FdfDictOf(fdf).getKey("/Annots");
  return annots.isArray() ? annots.getArrayNItems() : 0;
}

}  // namespace

bool IsFDFFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[6] = {};
  in.read(head, sizeof head);
  return in.gcount() == sizeof head && std::string(head, sizeof head) == kHeaderPrefix;
}

PDDoc OpenFDFFile(const std::string& path) {
  const HeldPath file{NewPath(NormalPath(path))};
  ZilOpenParams params{};
  params.size = sizeof params;
  params.flags = kZilOpenReadOnly;
  params.path = file.path;
  params.headerPrefix = kHeaderPrefix;
  const ClosingFdf fdf{low_level_file::OpenFDF(&params)};
  if (CommentCount(fdf.doc) == 0) {
    // No comments: an invitation opens the document it names; anything
    // else is refused.
    if (!NamesDocument(fdf.doc)) Fail(path, "holds no comments.");
    const PDDoc named = OpenNamedDocument(fdf.doc, path);
    RunScripts(named, fdf.doc, false);
    RunScripts(named, fdf.doc, true);
    return named;
  }

  FormsFDFRecord record{};
  record.size = sizeof record;
  record.proceed = 1;
  record.fdf = fdf.doc;
  forms::CallFDFCallbacks(kFDFCallbackOpen, record);
  if (record.proceed == 0) return nullptr;
  if (record.target == nullptr) record.target = OpenNamedDocument(fdf.doc, path);
  if (record.target == nullptr) return nullptr;  // the user chose not to open it

  // A file that brings comments is data: its scripts do not run.
  record.proceed = 0;
  forms::CallFDFCallbacks(kFDFCallbackImport, record);
  if (record.proceed == 0) {
    PDImportResult result{};
    fdf::ImportVidadiFromFDF(record.target, fdf.doc, nullptr, nullptr, &result);
  }
  return record.target;
}

void SetFDFScriptRunner(FDFScriptRunner runner) { gScriptRunner = runner; }

}  // namespace verdant::fdf_opening
