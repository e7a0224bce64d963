// The Collab members that reach review folders: mounting SMB shares, URI
// texts, folders and files by URI, folder listings, the writability probe
// and the network-folder chooser. All but convertMappedDrivePathToSMBURL
// run only for batch and console scripts.
#include <array>
#include <cstring>

#include "core/files/network_volumes.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/script/stream_object.h"
#include "core/warnings/warning_channel.h"
#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"
#include "review/collab/review_locations.h"
#include "review/collab/review_stream_copy.h"
#include "review/scripting/collab_members.h"
#include "review/scripting/review_folder_listing.h"
#include "script/marked_values.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// Answers script calls that work on review folders and files, named by URI or by path. The table
// at the end binds script names to functions. Most of them begin with PrivilegedText, turn the
// text into a CHostPath through PathOfURI, act on it, and leave their answer in the call. A false
// return means the call has failed with an error; a true return with nothing set means there is no
// answer to give. Members that change folders or files pass MountPolicy::kAsk, while those that
// only translate text pass kNone or kStored.
const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr int kLenient = 1;
constexpr std::size_t kFolderCapacity = 4096;
// IsPathWritable opens this name for writing and then removes it, so it has to be a name that no
// real file in a review folder bears.
constexpr const char* kProbeName = "example.vidadi.verdant.commenting.writability.txt";
constexpr const char kProbeData[] = "test data";
// The array's size counts the closing zero, which is not written: 10 - 1 gives the 9 characters of
// the text.
constexpr std::size_t kProbeLength = sizeof kProbeData - 1;

constexpr const char* kNotValid = "Writable path is not valid";
constexpr const char* kCannotWrite = "Cannot write to path";
constexpr const char* kMountFailed = "Volume Mount Exception";

/// Throws an error object whose "errorCode" is `code`; answers false.
bool FailWithCode(CollabCall& call, const char* message, std::int32_t code) {
  const QSHFTValue error = QS().NewValue(call.engine());
  NewScriptErrorValue(call.engine(), call.member(), message, code, error);
  QS().ThrowValue(call.engine(), error);
  QS().ReleaseValue(error);
  return false;
}

/// Reads one required string argument, in a privileged call.
std::optional<std::string> PrivilegedText(CollabCall& call, const char* name) {
  // An empty optional means that the call has already failed, so callers just return false. An
  // empty string is still a value and goes on to the member's own code.
  if (!call.Parse({{name, ArgKind::kString, false}}) || !call.RequirePrivilege())
    return std::nullopt;
  return call.String(0).value_or("");
}

bool MountSMBURLMember(CollabCall& call) {
  const auto url = PrivilegedText(call, "cSMBURL");
  if (!url) return false;
  // A mount that fails is answered with false here, whereas UriNormalize throws its status.
  call.SetBool(MountSMBURL(*url, MountPolicy::kAsk));
  return true;
}

bool UriEncode(CollabCall& call) {
  const auto text = PrivilegedText(call, "cURI");
  if (!text) return false;
  try {
    call.SetString(URI(*text, kLenient).ToString());
  } catch (const IllegalURIReference&) {
    // Not a URI this program can normalise: answered as given.
    call.SetString(*text);
  }
  return true;
}

std::string Unescaped(const std::string& text) {
  try {
    return PercentUnescape(text, 0, text.size());
  } catch (const PRException&) {
    // Not percent-encoded: it is its own text.
    return text;
  }
}

bool UriNormalize(CollabCall& call) {
  const auto text = PrivilegedText(call, "cURI");
  if (!text) return false;
  constexpr const char* kLocalFile = "file://localhost";
  const std::size_t localLength = std::strlen(kLocalFile);
  if (text->rfind(kLocalFile, 0) == 0 && text->size() > localLength) {
    std::string result = Unescaped(*text);
    // A file on a mounted share answers with the share's smb URL.
    std::string network;
    if (MapURLByPrefixTable(("file://" + text->substr(localLength)).c_str(), network)) {
      result = Unescaped(network);
    } else if (const auto path = PathOfURI(*text, MountPolicy::kNone)) {
      const std::string url = URLOfPath(*path, false);
      if (url.rfind("smb://", 0) == 0) result = Unescaped(url);
    }
    call.SetString(result);
    return true;
  }
  if (text->rfind("smb://", 0) == 0) {
    std::int32_t status = 0;
    // The share is mounted first because PathOfURI below is given kNone. On failure the status
    // reaches the script as the error's errorCode.
    if (!MountSMBURL(*text, MountPolicy::kStored, &status))
      return FailWithCode(call, kMountFailed, status);
    const auto path = PathOfURI(*text, MountPolicy::kNone);
    call.SetString(path ? Unescaped(URLOfPath(*path, text->ends_with("/"))) : *text);
    return true;
  }
  call.SetString(*text);
  return true;
}

bool UriConvertReviewSource(CollabCall& call) {
  const auto text = PrivilegedText(call, "cURL");
  if (!text) return false;
  call.SetString(PercentEscape(*text, 0, std::string::npos));
  return true;
}

bool UriToDIPath(CollabCall& call) {
  const auto text = PrivilegedText(call, "cURI");
  if (!text) return false;
  const auto path = PathOfURI(*text, MountPolicy::kNone);
  // A web address, or a URI that gives no path, leaves the result unset without an error.
  if (path && path->fileSys() != WebFileSystem()) call.SetString(path->ToDIPathString());
  return true;
}

/// The folder or file of a URI, its share mounted; false answers the call.
template <std::int32_t (*Operation)(const CHostPath&)>
bool OnURI(CollabCall& call, const char* name) {
  const auto text = PrivilegedText(call, name);
  if (!text) return false;
  const auto path = PathOfURI(*text, MountPolicy::kAsk);
  bool done = false;
  if (path) {
    std::int32_t code = 0;
    // An operation can fail by its returned code or by raising. When it raises, code keeps its 0,
    // so both have to be tested. The script sees just false, without the reason.
    const std::int32_t raised = CatchHostError([&] { code = Operation(*path); });
    done = raised == 0 && code == 0;
  }
  call.SetBool(done);
  return true;
}

std::int32_t CreateFolderAt(const CHostPath& path) {
  return gHost.support->CreateFolder(path.fileSys(), path.path(), false);
}

/// What stands at the path: a file, a folder, or nothing (kOther).
VerdItemKind KindAt(const CHostPath& path) {
  VerdFileInfo info;
  // A failed lookup counts as nothing there, so the removals below answer kFileErrNotFound and the
  // script gets false.
  if (gHost.support->GetFileInfo(path.fileSys(), path.path(), &info) != 0 || !info.exists)
    return VerdItemKind::kOther;
  return info.kind;
}

// Only what is there is removed: a server that answers a removal of
// nothing with success must not make it one.
std::int32_t RemoveFolderAt(const CHostPath& path) {
  if (KindAt(path) != VerdItemKind::kFolder) return kFileErrNotFound;
  return gHost.support->RemoveFolder(path.fileSys(), path.path());
}
std::int32_t RemoveFileAt(const CHostPath& path) {
  if (KindAt(path) != VerdItemKind::kFile) return kFileErrNotFound;
  return gHost.support->RemoveFile(path.fileSys(), path.path());
}

bool UriCreateFolder(CollabCall& call) { return OnURI<&CreateFolderAt>(call, "cFolderURI"); }
bool UriDeleteFolder(CollabCall& call) { return OnURI<&RemoveFolderAt>(call, "cFolderURI"); }
bool UriDeleteFile(CollabCall& call) { return OnURI<&RemoveFileAt>(call, "cFileURI"); }

bool UriPutData(CollabCall& call) {
  if (!call.Parse({{"cFileURI", ArgKind::kString, false}, {"oData", ArgKind::kObject, false}}) ||
      !call.RequirePrivilege())
    return false;
  const auto path = PathOfURI(call.String(0).value_or(""), MountPolicy::kAsk);
  const QSHFTObject data = call.Object(1);
  // A URI that gives no path, or a null data object, is answered with false and not thrown.
  if (!path || data == nullptr) {
    call.SetBool(false);
    return true;
  }
  bool needsClose = false;
  const SXStream source = GetStreamFromScriptObject(data, &needsClose);
  const bool written = source != nullptr && WriteStreamToFile(*path, source);
  // The stream is closed only after it has been copied, and only if GetStreamFromScriptObject
  // reported that it needs closing; otherwise it is left open.
  if (needsClose && source != nullptr)
    WarnOfHostError("close a stream", "a script's stream",
                    [&] { gHost.support->CloseStream(source); });
  call.SetBool(written);
  return true;
}

bool UriEnumerateFiles(CollabCall& call) {
  const auto text = PrivilegedText(call, "cFolderURI");
  if (!text) return false;
  const QSHFTObject listing = NewFolderListingObject(call.engine(), *text);
  if (listing == nullptr) return call.Fail(kCollabErrGeneral);
  call.SetObject(listing);
  // The member gives up its own hold only after the result has been given the object.
  QS().ReleaseObject(listing);
  return true;
}

/// The file system a script names, or the default one; null for a name
/// that names none.
SXFileSys NamedFileSystem(const std::optional<std::string>& name) {
  if (!name || name->empty()) return gHost.support->DefaultFileSystem();
  return gHost.support->FileSystemByName(gHost.core->InternAtom(name->c_str()));
}

bool IsPathWritable(CollabCall& call) {
  if (!call.Parse({{"cPath", ArgKind::kString, false}, {"cFS", ArgKind::kString}}) ||
      !call.RequirePrivilege())
    return false;
  const std::string text = call.String(0).value_or("");
  const std::size_t slash = text.rfind('/');
  // The last part of the path is cut off and the folder before it is tested: "/a/b.pdf" and "/a/"
  // both probe in "/a". Text without a slash, or with its last slash at the start as in "/b.pdf",
  // is refused.
  if (slash == std::string::npos || slash == 0) return FailWithCode(call, kNotValid, 1);
  const std::string probe = text.substr(0, slash) + "/" + kProbeName;
  const SXFileSys fileSys = NamedFileSystem(call.String(1));
  SXPath made = nullptr;
  if (fileSys != nullptr)
    CatchHostError([&] {
      const SXAtom kind =
          fileSys == WebFileSystem() ? host_names::gCstring.Get() : host_names::gPOSIXPath.Get();
      made = gHost.support->MakePath(fileSys, kind, probe.c_str(), nullptr);
    });
  // An unknown file system name, an error raised while making the path and a null path all end
  // here.
  if (made == nullptr) return FailWithCode(call, kNotValid, 1);
  CHostPath path;
  // The CHostPath owns the path from here on, so the returns below do not release it.
  path.Adopt(made, fileSys);
  SXFile file = nullptr;
  const std::int32_t opened = gHost.support->OpenFile(
      fileSys, path.path(), kFileModeRead | kFileModeWrite | kFileModeCreate, &file);
  if (opened != 0 || file == nullptr)
    return FailWithCode(call, kCannotWrite, opened == kFileErrDenied ? 1 : 2);
  std::size_t wrote = 0;
  const std::int32_t failed = CatchHostError([&] {
    wrote = gHost.support->WriteFileBytes(file, kProbeData, kProbeLength);
    gHost.support->FlushFile(file);
  });
  // The file is closed and then removed before any outcome is judged, so a failed write still gets
  // its probe cleaned up.
  const std::int32_t closed = CatchHostError([&] { gHost.support->CloseFile(file); });
  const std::int32_t removed = gHost.support->RemoveFile(fileSys, path.path());
  // A write or flush that raised is a plain false. A short write, say 5 of 9 bytes, or a failed
  // close or removal is thrown below.
  if (failed != 0) {
    call.SetBool(false);
    return true;
  }
  if (wrote < kProbeLength || closed != 0 || removed != 0) return FailWithCode(call, kNotValid, 1);
  call.SetBool(true);
  return true;
}

bool BrowseForNetworkFolder(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  std::array<char, kFolderCapacity> chosen{};
  // When the chooser answers false, the result stays unset and no error is raised.
  if (!gHost.verdViewUI->ChooseFolder("", "", chosen.data(),
                                      static_cast<std::int32_t>(chosen.size())))
    return true;
  const CHostPath path(chosen.data(), true);
  if (!path.HasPath()) return call.Fail(kCollabErrFailed, "Invalid URI path");
  call.SetString(URLOfPath(path, true));
  return true;
}

bool ConvertDIPathToPlatformPath(CollabCall& call) {
  const auto text = PrivilegedText(call, "cDIPath");
  if (!text) return false;
  // Both forms are the one POSIX path here; the path must still be one.
  const CHostPath path(text->c_str(), true);
  if (path.HasPath()) call.SetString(path.ToDIPathString());
  return true;
}

bool ConvertPlatformPathToDIPath(CollabCall& call) {
  const auto text = PrivilegedText(call, "cPlatformPath");
  if (!text) return false;
  // The flag tells the constructor which form the text has: false for a platform path, true for
  // the other form. Text that makes no path leaves the result unset.
  const CHostPath path(text->c_str(), false);
  if (path.HasPath()) call.SetString(path.ToDIPathString());
  return true;
}

bool GetFdfUrl(CollabCall& call) {
  const auto text = PrivilegedText(call, "cURL");
  if (!text) return false;
  std::string mapped;
  // The mapped text is used only when the prefix table has a match; otherwise the URL comes back
  // as given.
  call.SetString(MapURLByPrefixTable(text->c_str(), mapped) ? mapped : *text);
  return true;
}

bool StringToUTF8(CollabCall& call) {
  const auto text = PrivilegedText(call, "ucsStr");
  if (!text) return false;
  // One character per byte of the UTF-8 form.
  std::string bytes;
  // Each byte is taken as a character from 0 to 255, so two bytes are enough: 0xE9 becomes 0xC3
  // 0xA9, and 0xFF becomes 0xC3 0xBF. The loop variable must be unsigned, as a negative char would
  // pass the test for below 0x80.
  for (const unsigned char byte : *text) {
    if (byte < 0x80) {
      bytes += static_cast<char>(byte);
    } else {
      bytes += static_cast<char>(0xC0 | (byte >> 6));
      bytes += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  call.SetString(bytes);
  return true;
}

bool UpdateMountInfo(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  RefreshMountTable();
  // The answer is true once the refresh returns; no outcome of it is looked at.
  call.SetBool(true);
  return true;
}

// Mapped drive letters do not exist here; the result stays undefined.
bool ConvertMappedDrivePathToSMBURL(CollabCall&) { return true; }

}  // namespace

const CollabMember kFolderMembers[] = {
    {"mountSMBURL", &MountSMBURLMember},
    {"uriEncode", &UriEncode},
    {"uriNormalize", &UriNormalize},
    {"uriConvertReviewSource", &UriConvertReviewSource},
    {"uriToDIPath", &UriToDIPath},
    {"uriCreateFolder", &UriCreateFolder},
    {"uriDeleteFolder", &UriDeleteFolder},
    {"uriDeleteFile", &UriDeleteFile},
    {"uriPutData", &UriPutData},
    {"uriEnumerateFiles", &UriEnumerateFiles},
    {"isPathWritable", &IsPathWritable},
    {"browseForNetworkFolder", &BrowseForNetworkFolder},
    {"convertDIPathToPlatformPath", &ConvertDIPathToPlatformPath},
    {"convertPlatformPathToDIPath", &ConvertPlatformPathToDIPath},
    {"getFdfUrl", &GetFdfUrl},
    {"stringToUTF8", &StringToUTF8},
    {"updateMountInfo", &UpdateMountInfo},
    {"convertMappedDrivePathToSMBURL", &ConvertMappedDrivePathToSMBURL},
};
// Counted from the table, so a new row needs no change here.
const std::size_t kFolderMemberCount = std::size(kFolderMembers);

}  // namespace vidadi
