/*
 * Holds one host path handle together with the file system that releases it. Setters release the
 * old handle before storing another; where the new path derives from the old one, it is made first
 * and then passed to Adopt. An empty holder is an ordinary state, so queries test for a held path
 * before asking the host. IsPDFOrFDF settles the name through SplitFileName before it opens
 * anything, and the calls that make a temporary path or a folder run inside Guarded with false as
 * their fallback answer.
 */
#include "core/files/host_path.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {
namespace {

CachedAtom& gChildSpec = host_names::gFolderPathName;

constexpr std::size_t kHeaderProbe = 1024;
constexpr std::size_t kFileNameBuffer = 1022;
constexpr std::uint16_t kReadMode = kFileModeRead;

const VerdSupportTable& Support() { return *gHost.support.table; }

// Host memory text, freed when the holder ends.
struct HostBytes {
  char* text = nullptr;
  HostBytes() = default;
  HostBytes(const HostBytes&) = delete;
  HostBytes& operator=(const HostBytes&) = delete;
  ~HostBytes() { Support().Free(text); }
  std::string str() const { return text == nullptr ? std::string{} : std::string(text); }
};

// Folds only ASCII A to Z and leaves other bytes as they are, so the result does not depend on the
// locale.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool AcceptsPDF(PDFOrFDF accept) { return accept == PDFOrFDF::kPDF || accept == PDFOrFDF::kEither; }
bool AcceptsFDF(PDFOrFDF accept) { return accept == PDFOrFDF::kFDF || accept == PDFOrFDF::kEither; }

// "%PDF-" or "%FDF-" at one of the first n - 5 positions, as accepted.
bool HasHeader(std::string_view bytes, PDFOrFDF accept) {
  // The addition keeps short input out of the loop, where size() - 5 would wrap around. With 1024
  // bytes the last start tried is 1018, so the five header bytes stay inside the view.
  for (std::size_t i = 0; i + 5 < bytes.size(); ++i) {
    if (bytes[i] != '%' || bytes.substr(i + 2, 3) != "DF-") continue;
    if ((bytes[i + 1] == 'P' && AcceptsPDF(accept)) || (bytes[i + 1] == 'F' && AcceptsFDF(accept)))
      return true;
  }
  return false;
}

}  // namespace

CHostPath::CHostPath(SXFileSys fileSys, SXPath path) : fileSys_(fileSys) {
  AssignCopy(path, nullptr);
}

CHostPath::CHostPath(const char* text, bool diPath) { SetFromCString(text, diPath); }

// A null file system is copied as null and goes on meaning the default one.
CHostPath::CHostPath(const CHostPath& other) : fileSys_(other.fileSys_) {
  if (other.path_ != nullptr) path_ = Support().CopyPath(other.FileSysOrDefault(), other.path_);
}

// The source keeps its file system but loses the path, so its destructor releases nothing.
CHostPath::CHostPath(CHostPath&& other) noexcept
    : fileSys_(other.fileSys_), path_(std::exchange(other.path_, nullptr)) {}

// The argument is already a separate holder, so self-assignment is harmless. After the swaps it
// carries the old path with its own file system and releases both as a matching pair when it goes.
CHostPath& CHostPath::operator=(CHostPath other) noexcept {
  std::swap(fileSys_, other.fileSys_);
  std::swap(path_, other.path_);
  return *this;
}

CHostPath::~CHostPath() { Release(); }

// Looks the default up without storing it; the setters are what write the resolved file system
// into fileSys_.
SXFileSys CHostPath::FileSysOrDefault() const {
  return fileSys_ != nullptr ? fileSys_ : Support().DefaultFileSystem();
}

void CHostPath::Release() {
  if (path_ == nullptr) return;
  // path_ is null before the host is called, so the same handle cannot be released twice.
  Support().ReleasePath(FileSysOrDefault(), std::exchange(path_, nullptr));
}

SXPath CHostPath::AssignCopy(SXPath path, SXFileSys fileSys) {
  // Must come before fileSys_ changes, because the old path is released through the file system it
  // was made on. For the same reason the argument must not be the handle held here: it would be
  // gone before the copy.
  Release();
  if (fileSys != nullptr) fileSys_ = fileSys;
  fileSys_ = FileSysOrDefault();
  if (path != nullptr) path_ = Support().CopyPath(fileSys_, path);
  return path_;
}

// Ownership passes to the holder, so the caller must not release the path as well. A null path
// leaves the holder empty but still with a file system.
void CHostPath::Adopt(SXPath path, SXFileSys fileSys) {
  Release();
  if (fileSys != nullptr) fileSys_ = fileSys;
  fileSys_ = FileSysOrDefault();
  path_ = path;
}

SXPath CHostPath::TakePath() { return std::exchange(path_, nullptr); }

void CHostPath::SetFromCString(const char* text, bool diPath) {
  // Filling in the default before Release does not change which file system releases the old path,
  // since null already stood for the default.
  fileSys_ = FileSysOrDefault();
  Release();
  if (text == nullptr || *text == '\0') return;
  path_ = Support().MakePath(
      fileSys_, diPath ? host_names::gDIPath.Get() : host_names::gCstring.Get(), text, nullptr);
}

void CHostPath::SetToChild(const char* name) {
  // The held path is the parent argument, so the child is made while it is still alive; Adopt then
  // releases it. A null child leaves the holder empty.
  SXPath child = Support().MakePath(FileSysOrDefault(), gChildSpec.Get(), path_, name);
  Adopt(child, nullptr);
}

void CHostPath::SetToChildName(const char* name, const char* extension) {
  if (name == nullptr) return;
  std::string child(name);
  // A null extension adds nothing, while an empty one still adds the dot: "report" becomes
  // "report.".
  if (extension != nullptr) {
    // "report" with ".pdf" is "report.pdf", never "report..pdf".
    if (*extension != '.') child += '.';
    child += extension;
  }
  SetToChild(child.c_str());
}

std::int32_t CHostPath::SetToSpecialFolder(std::int32_t domain, std::int32_t kind, bool create) {
  fileSys_ = FileSysOrDefault();
  Release();
  // The host receives the addresses of both fields, so the old handle has to be released
  // beforehand or it would be overwritten and lost.
  return gHost.verdView->SpecialFolderPath(domain, kind, create, &fileSys_, &path_);
}

bool CHostPath::SetToTempPath() {
  // false is this call's failure; the caller says what could not be made, and the reason is said
  // here.
  return Guarded(false, WarnOnError("make the path", ""), [&] {
    fileSys_ = FileSysOrDefault();
    // The old path is released only once TempPath has returned; a null answer then leaves the
    // holder empty.
    Adopt(Support().TempPath(fileSys_, nullptr), nullptr);
    return path_ != nullptr;
  });
}

CHostPath CHostPath::Parent() const {
  CHostPath parent;
  parent.fileSys_ = fileSys_;
  if (path_ != nullptr) parent.Adopt(Support().ParentPath(FileSysOrDefault(), path_), fileSys_);
  return parent;
}

bool CHostPath::operator==(const CHostPath& other) const {
  // With at least one side null, the pointer comparison is true only when both are.
  if (path_ == nullptr || other.path_ == nullptr) return path_ == other.path_;
  // One POSIX file system serves every path, so it decides for both.
  if (FileSysOrDefault() != other.FileSysOrDefault()) return false;
  return Support().PathsEqual(FileSysOrDefault(), path_, other.path_);
}

bool CHostPath::IsFile() const {
  if (path_ == nullptr) return false;
  VerdFileInfo info;
  // info is read only after the host reports success, so a failed query and a missing item both
  // answer false.
  return Support().GetFileInfo(FileSysOrDefault(), path_, &info) == kFileErrNone && info.exists &&
         info.kind == VerdItemKind::kFile;
}

bool CHostPath::IsFolder() const {
  if (path_ == nullptr) return false;
  VerdFileInfo info;
  return Support().GetFileInfo(FileSysOrDefault(), path_, &info) == kFileErrNone && info.exists &&
         info.kind == VerdItemKind::kFolder;
}

bool CHostPath::IsPDFOrFDF(bool checkContent, PDFOrFDF accept) const {
  std::string base;
  std::string extension;
  if (!SplitFileName(base, extension) || extension.empty()) return false;
  const bool matches = (EqualNoCase(extension, "pdf") && AcceptsPDF(accept)) ||
                       (EqualNoCase(extension, "fdf") && AcceptsFDF(accept));
  if (!checkContent || !matches) return matches;
  if (!IsFile()) return false;
  SXFile file = nullptr;
  if (Support().OpenFile(FileSysOrDefault(), path_, kReadMode, &file) != kFileErrNone) return false;
  std::array<char, kHeaderProbe> head{};
  std::size_t got = 0;
  // A host error in the read is kept as a code so that CloseFile still runs; Reraise then passes
  // it on. Without this order a failed read would leave the file open.
  const std::int32_t error =
      CatchHostError([&] { got = Support().ReadFileBytes(file, head.data(), head.size()); });
  Support().CloseFile(file);
  Reraise(error);
  // Only the bytes really read are searched, as a short file fills just part of the buffer.
  return HasHeader(std::string_view(head.data(), got), accept);
}

bool CHostPath::CreateFolder(bool withParents) {
  if (path_ == nullptr) return false;
  // false is this call's failure; the caller names the folder to the user, and the reason is said
  // here.
  return Guarded(false, WarnOnError("make the folder", ""), [&] {
    return Support().CreateFolder(FileSysOrDefault(), path_, withParents) == kFileErrNone;
  });
}

void CHostPath::DeleteFile() {
  if (path_ != nullptr) Support().RemoveFile(FileSysOrDefault(), path_);
}

std::string CHostPath::ToDIPathString() const {
  if (path_ == nullptr) return {};
  HostBytes text;
  text.text = Support().PathToDIPath(FileSysOrDefault(), path_, nullptr);
  return text.str();
}

std::string CHostPath::GetFileName() const {
  if (path_ == nullptr) return {};
  std::array<char, kFileNameBuffer> name{};
  if (Support().PathFileName(FileSysOrDefault(), path_, name.data(), name.size()) != kFileErrNone)
    return {};
  return std::string(name.data());
}

bool CHostPath::SplitFileName(std::string& base, std::string& extension) const {
  // Cleared first so that a failure leaves both empty; GetBaseName relies on this and ignores the
  // answer.
  base.clear();
  extension.clear();
  if (path_ == nullptr) return false;
  HostBytes baseText;
  HostBytes extensionText;
  const bool split =
      gHost.verdView->SplitFileName(FileSysOrDefault(), path_, &baseText.text, &extensionText.text);
  if (split) {
    base = baseText.str();
    extension = extensionText.str();
  }
  return split;
}

std::string CHostPath::GetBaseName() const {
  std::string base;
  std::string extension;
  SplitFileName(base, extension);
  return base;
}

}  // namespace vidadi
