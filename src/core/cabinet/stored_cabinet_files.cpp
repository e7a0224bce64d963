#include "core/cabinet/stored_cabinet_files.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/cabinet/cabinet_key_escape.h"
#include "core/files/host_file.h"
#include "core/files/host_path.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "verd_files.h"

namespace vidadi {

namespace {

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }
const VerdSupportTable& Support() { return *gHost.support.table; }

constexpr const char* kDamagedSuffix = ".damaged";
constexpr int kMaxDamagedCopies = 100;
constexpr std::size_t kReportBytes = 4096;

std::map<std::pair<std::string, std::string>, StoredCabinetDamage>& Damage() {
  static std::map<std::pair<std::string, std::string>, StoredCabinetDamage> damage;
  return damage;
}

/// The pair's file path, or a holder without a path when the data folder
/// is missing (and `create` is off) or the section cannot be a folder.
CHostPath StoredFilePath(const char* section, const char* name, bool create) {
  CHostPath path;
  if (path.SetToSpecialFolder(kFolderDomainUser, kFolderConfig, create) != 0) return CHostPath();
  path.SetToChild(EscapedCabinetName(section).c_str());
  if (!path.IsFolder()) {
    if (!create || path.IsFile() || !path.CreateFolder(false)) return CHostPath();
  }
  path.SetToChild(EscapedCabinetName(name).c_str());
  return path;
}

/// Closes a stream and then its file, also when an error unwinds.
class StStoredStream {
 public:
  StStoredStream(SXStream stream, SXFile file) : stream_(stream), file_(file) {}
  ~StStoredStream() {
    if (stream_) Support().CloseStream(stream_);
    if (file_) Support().CloseFile(file_);
  }
  StStoredStream(const StStoredStream&) = delete;
  StStoredStream& operator=(const StStoredStream&) = delete;
  SXStream stream() const { return stream_; }

 private:
  SXStream stream_;
  SXFile file_;
};

/// Moves a damaged file out of the way under a name not yet taken.
void SetAside(const CHostPath& damaged) {
  const std::string name = damaged.GetFileName();
  const CHostPath folder = damaged.Parent();
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    CHostPath aside = folder;
    aside.SetToChild((name + kDamagedSuffix + (n == 1 ? "" : "-" + std::to_string(n))).c_str());
    if (aside.IsFile() || aside.IsFolder()) continue;
    CHostFile source;
    CHostFile copy;
    source.Open(damaged, kFileModeRead);
    copy.Open(aside, kFileModeWrite | kFileModeCreate);
    if (!CopyHostFile(source, copy))
      RaiseHostError(kErrBadParameter, "the damaged file could not be copied aside");
    source.Close();
    copy.Close();
    if (Support().RemoveFile(damaged.fileSys(), damaged.path()) != 0)
      RaiseHostError(kErrBadParameter, "the damaged file could not be removed");
    return;
  }
  RaiseHostError(kErrBadParameter, "the damaged file could not be opened");
}

}  // namespace

std::string EscapedCabinetName(const char* text) {
  // Section and name are UTF-8; through a host text they become PDF text.
  const CHostText unicode(text ? text : "", std::strlen(text ? text : ""), kUnicodeUTF8);
  const CTextStringPtr record(TextString::FromHostText(unicode.get()));
  const CTextStringPtr escaped(EscapeCabinetKey(record.get()));
  return TextString::GetBytes(escaped.get());
}

SXStream OpenStoredCabinetStream(const char* section, const char* name, SXFile* outFile,
                                 std::uint16_t mode) {
  *outFile = nullptr;
  const bool writing = (mode & (kFileModeWrite | kFileModeCreate)) != 0;
  const CHostPath path = StoredFilePath(section, name, true);
  if (!path.HasPath()) return nullptr;
  if (!writing && !path.IsFile()) return nullptr;
  SXFile file = nullptr;
  if (Support().OpenFile(path.fileSys(), path.path(), mode, &file) != 0 || file == nullptr)
    return nullptr;
  if (writing) {
    // A shorter cabinet must not leave the end of a longer one behind.
    const std::int32_t code = CatchHostError([&] { Support().SetFileEOF(file, 0); });
    if (code != 0) {
      Support().CloseFile(file);
      Reraise(code);
    }
  }
  *outFile = file;
  return writing ? Support().FileWriteStream(file) : Support().FileReadStream(file);
}

SXCabinet ReadStoredCabinetFile(const char* section, const char* name) {
  SXFile file = nullptr;
  SXStream stream = OpenStoredCabinetStream(section, name, &file, kStoredCabinetRead);
  if (stream == nullptr) return nullptr;
  SXCabinet cabinet = nullptr;
  std::vector<char> report(kReportBytes, 0);
  {
    const StStoredStream open(stream, file);
    cabinet = Sx().ReadCabinetSalvaging(stream, report.data(), report.size());
  }
  if (report[0] != 0) {
    // What was read is used and written back in time; the file as it was
    // stays beside it for whoever wants the rest.
    const CHostPath path = StoredFilePath(section, name, false);
    const std::int32_t code = CatchHostError([&] { SetAside(path); });
    Damage()[{section ? section : "", name ? name : ""}] = StoredCabinetDamage{
        report.data(), path.HasPath() ? path.ToDIPathString() : std::string(), code == 0};
  }
  return cabinet;
}

std::optional<StoredCabinetDamage> TakeStoredCabinetDamage(const char* section, const char* name) {
  const auto found = Damage().find({section ? section : "", name ? name : ""});
  if (found == Damage().end()) return std::nullopt;
  StoredCabinetDamage damage = std::move(found->second);
  Damage().erase(found);
  return damage;
}

SXCabinet LoadStoredCabinetCopy(const char* section, const char* name) {
  SXCabinet cabinet = ReadStoredCabinetFile(section, name);
  return cabinet ? cabinet : Sx().NewCabinet();
}

void WriteBackStoredCabinet(const char* section, const char* name, SXCabinet cabinet) {
  SXCabinet stored = nullptr;
  stored = ReadStoredCabinetFile(section, name);
  const bool hadFile = stored != nullptr || StoredFilePath(section, name, false).IsFile();
  const bool unchanged = stored && cabinet && Sx().CabinetsEqual(stored, cabinet);
  if (stored) Sx().DestroyCabinet(stored);
  if (cabinet && Sx().CabinetCount(cabinet) > 0) {
    if (unchanged) return;
    SXFile file = nullptr;
    SXStream stream = OpenStoredCabinetStream(section, name, &file, kStoredCabinetWrite);
    if (stream == nullptr)
      RaiseHostError(kErrBadParameter, "the settings file could not be opened for writing");
    const StStoredStream open(stream, file);
    Sx().WriteCabinet(cabinet, stream);
    return;
  }
  if (!hadFile) return;
  CHostPath path;
  if (path.SetToSpecialFolder(kFolderDomainUser, kFolderConfig, false) != 0)
    RaiseHostError(kErrBadParameter, "no settings folder");
  path.SetToChild(EscapedCabinetName(section).c_str());
  path.SetToChild(EscapedCabinetName(name).c_str());
  if (Support().RemoveFile(path.fileSys(), path.path()) != 0)
    RaiseHostError(kErrBadParameter, "the empty settings file could not be removed");
}

StoredCabinetFileStamp StampOfStoredCabinetFile(const char* section, const char* name) {
  StoredCabinetFileStamp stamp;
  const CHostPath path = StoredFilePath(section, name, false);
  if (!path.HasPath()) return stamp;
  VerdFileInfo info;
  if (Support().GetFileInfo(path.fileSys(), path.path(), &info) != 0 || !info.exists) return stamp;
  stamp.exists = true;
  stamp.byteLength = info.byteLength;
  stamp.modifiedSeconds = info.modifiedSeconds;
  return stamp;
}

}  // namespace vidadi
