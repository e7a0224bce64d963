#include "core/files/temp_file_folder.h"

#include <string_view>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {
namespace {

CachedAtom& gTextChildSpec = host_names::gFolderPathNameWithSXText;
constexpr const char* kFolderSuffix = ".dir";

const VerdSupportTable& Support() { return *gHost.support.table; }
const SXExtraTable& Texts() { return *gHost.sxExtra.table; }

SXFileSys TempFileSystem() {
  const SXFileSys posix = Support().PosixFileSystem();
  return posix != nullptr ? posix : Support().DefaultFileSystem();
}

// The units after the last "/" of a text, as a new text.
CHostText LastComponent(SXText name) {
  if (name == nullptr) return CHostText::Adopt(nullptr);
  const std::u16string_view units(Texts().TextUnicode(name));
  const std::size_t slash = units.rfind(u'/');
  const std::u16string last(slash == std::u16string_view::npos ? units : units.substr(slash + 1));
  return CHostText::Adopt(Texts().TextFromUnicode(last.c_str(), kUnicodeUTF16Native));
}

// The child of a folder named by a host text.
CHostPath ChildOf(const CHostPath& folder, SXText name) {
  CHostPath child;
  child.Adopt(Support().MakePath(folder.fileSys(), gTextChildSpec.Get(), folder.path(), name),
              folder.fileSys());
  return child;
}

// A new private folder "<name of temp>.dir" beside the temporary file; no
// path when it cannot be made.
CHostPath NewFolderBeside(const CHostPath& temp) {
  const CHostPath parent = temp.Parent();
  CHostText folderName;
  if (!parent.HasPath() ||
      Support().PathNameText(temp.fileSys(), temp.path(), folderName.get()) != kFileErrNone)
    return {};
  folderName.AppendCString(kFolderSuffix);
  CHostPath folder = ChildOf(parent, folderName.get());
  if (!folder.HasPath() || Support().CreateNewFolder(folder.fileSys(), folder.path()) != 0)
    return {};
  return folder;
}

}  // namespace

CHostPath MakeTempFilePathInNewFolder(SXText name) {
  const CHostText last = LastComponent(name);
  if (last.IsEmpty()) return {};
  const SXFileSys fileSys = TempFileSystem();
  CHostPath temp;
  temp.Adopt(Support().TempPath(fileSys, nullptr), fileSys);
  if (!temp.HasPath()) return {};
  // The temporary file keeps its name ours until the folder beside it exists.
  CHostPath folder;
  const std::int32_t folderError = CatchHostError([&] { folder = NewFolderBeside(temp); });
  temp.DeleteFile();
  Reraise(folderError);
  if (!folder.HasPath()) return {};

  CHostPath result;
  const std::int32_t childError = CatchHostError([&] { result = ChildOf(folder, last.get()); });
  if (childError != 0 || !result.HasPath()) {
    Support().RemoveFolder(folder.fileSys(), folder.path());
    Reraise(childError);
    return {};
  }
  return result;
}

void RemoveTempFileAndFolder(SXFileSys fileSys, SXPath path) {
  if (path == nullptr) return;
  CHostPath file;
  file.Adopt(path, fileSys);
  const CHostPath folder = file.Parent();
  file.DeleteFile();
  file = CHostPath();
  if (folder.HasPath()) Support().RemoveFolder(folder.fileSys(), folder.path());
}

}  // namespace vidadi
