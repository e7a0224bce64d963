/*
 * Finds, creates and lists the per-language folder of redaction codes. RedactionCodeFolder joins
 * the user's special folder with the viewer's language code, and when it has to make that folder
 * it fills it from the application's defaults. Failures on the way become warnings and empty
 * results instead of errors for the caller; FileBytes raises, and CopyDefaultSets guards each of
 * its calls.
 */
#include "dialogs/redaction_codes/redaction_code_folder.h"

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/redaction_codes/redaction_code_sets.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr std::size_t kLanguageCodeSize = 8;
constexpr std::size_t kChunk = 4096;

/// The special folder of redaction codes, made when `create`; empty when
/// there is none.
std::string SpecialCodeFolder(std::int32_t domain, bool create) {
  // Documented: "" when there is none, which callers treat as no folder; a failure is said.
  return Guarded(std::string(), WarnOnError("find the redaction codes folder", ""), [&] {
    SXFileSys fileSys = nullptr;
    SXPath path = nullptr;
    const std::int32_t code =
        gHost.verdView->SpecialFolderPath(domain, kFolderRedaction, create, &fileSys, &path);
    // An empty string stands for both a failure code and a missing path, so callers test only for
    // emptiness.
    if (code != 0 || path == nullptr) return std::string();
    char* text = gHost.support->PathToCString(fileSys, path);
    std::string out(text != nullptr ? text : "");
    gHost.support->Free(text);
    gHost.support->ReleasePath(fileSys, path);
    return out;
  });
}

std::string LanguageCode() {
  // The buffer starts zeroed, so a call that fails before writing yields an empty string. Callers
  // then use the special folder itself, without a language level.
  std::array<char, kLanguageCodeSize> code{};
  WarnOfHostError("read the viewer's language for its redaction codes", "",
                  [&] { gHost.verdView->GetLanguageCode(code.data(), code.size()); });
  return code.data();
}

/// Makes one folder (its parent must exist); false when that failed.
bool MakeFolder(const std::string& folder) {
  return WarnOfHostError("make the redaction codes folder", folder, [&] {
           const SXFileSys fileSys = gHost.support->DefaultFileSystem();
           const SXPath path = gHost.support->MakePath(fileSys, host_names::gPOSIXPath.Get(),
                                                       folder.c_str(), nullptr);
           const std::int32_t code = gHost.support->CreateFolder(fileSys, path, false);
           // Released before the code is examined, as raising would skip it.
           gHost.support->ReleasePath(fileSys, path);
           if (code != 0) RaiseAnsweredError(FileErrorCode(code));
         }) == 0;
}

/// The bytes of a file; raises the host error of a failure.
std::string FileBytes(const std::string& file) {
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  const SXPath path =
      gHost.support->MakePath(fileSys, host_names::gPOSIXPath.Get(), file.c_str(), nullptr);
  SXFile handle = nullptr;
  // The path is needed only for opening and is released before a failure is raised.
  const std::int32_t opened = gHost.support->OpenFile(fileSys, path, kFileModeRead, &handle);
  gHost.support->ReleasePath(fileSys, path);
  if (opened != 0) RaiseAnsweredError(FileErrorCode(opened));
  std::string bytes;
  // Reading is guarded so that the file is closed even when a read raises; the error follows
  // afterwards, and no partial content is returned.
  const std::int32_t error = CatchHostError([&] {
    std::array<char, kChunk> chunk{};
    for (std::size_t count;
         (count = gHost.support->ReadFileBytes(handle, chunk.data(), chunk.size())) > 0;)
      bytes.append(chunk.data(), count);
  });
  gHost.support->CloseFile(handle);
  Reraise(error);
  return bytes;
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Copies the application's default sets of the language into a new user
/// folder, byte for byte under their own names; a file that cannot be
/// copied is left out, the others still come.
void CopyDefaultSets(const std::string& language, const std::string& into) {
  const std::string application = SpecialCodeFolder(kFolderDomainApplication, false);
  if (application.empty()) return;
  std::string from = application;
  if (!language.empty()) from += "/" + language;
  // CodeItemAt reports a folder as kOther, so this leaves when the application has no defaults for
  // the language.
  if (CodeItemAt(from) != CodeItem::kOther) return;
  for (const std::string& file : FilesOfFolder(from))
    WarnOfHostError("copy the redaction codes file", file,
                    [&] { ReplaceFileWithText(into + "/" + NameOf(file), FileBytes(file)); });
}

}  // namespace

CodeItem CodeItemAt(const std::string& path) {
  CodeItem kind = CodeItem::kNone;
  WarnOfHostError("look at the redaction codes item", path, [&] {
    const SXFileSys fileSys = gHost.support->DefaultFileSystem();
    const SXPath item =
        gHost.support->MakePath(fileSys, host_names::gPOSIXPath.Get(), path.c_str(), nullptr);
    VerdFileInfo info;
    const std::int32_t code = gHost.support->GetFileInfo(fileSys, item, &info);
    gHost.support->ReleasePath(fileSys, item);
    // A failure code is treated as something being there, which keeps FreeFileName from handing
    // out that path.
    if (code != 0)
      kind = CodeItem::kOther;
    else if (info.exists)
      kind = info.kind == VerdItemKind::kFile ? CodeItem::kFile : CodeItem::kOther;
  });
  return kind;
}

// If listing fails part way, the files collected so far are still returned.
std::vector<std::string> FilesOfFolder(const std::string& folder) {
  std::vector<std::string> files;
  WarnOfHostError("list the redaction codes folder", folder, [&] {
    // The callback captures nothing and reaches the vector through its data pointer. Folders are
    // left out.
    gHost.forms->ListFolder(
        folder.c_str(),
        [](const char* path, bool isFolder, void* data) {
          if (!isFolder) static_cast<std::vector<std::string>*>(data)->push_back(path);
          return true;
        },
        &files);
  });
  return files;
}

// With "/u/Redaction" as the user's folder and "ENU" as the language, the result is
// "/u/Redaction/ENU". An existing folder is returned as it is, whatever `create` says.
std::string RedactionCodeFolder(bool create) {
  const std::string user = SpecialCodeFolder(kFolderDomainUser, create);
  if (user.empty()) return {};
  const std::string language = LanguageCode();
  const std::string folder = language.empty() ? user : user + "/" + language;
  if (CodeItemAt(folder) == CodeItem::kOther) return folder;
  // A plain file of that name also gets here; the folder then cannot be made and the result is
  // empty.
  if (!create || !MakeFolder(folder)) return {};
  // Defaults are copied only into a folder made just now, so sets the user has removed do not come
  // back on later calls.
  CopyDefaultSets(language, folder);
  return folder;
}

}  // namespace vidadi
