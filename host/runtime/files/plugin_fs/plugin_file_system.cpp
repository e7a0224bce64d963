/*
 * Lets a plug-in's table of callbacks serve as a host file system. RegisterPluginFileSystem checks
 * the table and wraps it in a PluginDriver, which makes PluginPath and PluginDevice objects around
 * the plug-in's own path and file values. They share one Registration, so clearing its flag in
 * UnregisterPluginFileSystem reaches paths and files that are still held. Callbacks are reached
 * only while that Registration is usable: most calls raise after removal, while closing a file and
 * destroying a path quietly skip the callback.
 */
#include "host/runtime/files/plugin_fs/plugin_file_system.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/extensions.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/file_device.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant {
namespace {

/// One registered record, shared by the driver and every path and file it made.
struct Registration {
  VerdExtension extension = nullptr;
  // Kept by address, not copied, so the plug-in must leave its table in place for as long as it is
  // registered.
  const VerdFileSystemRecord* record = nullptr;
  std::string name;
  // Goes from true to false once; registering the same table again makes a new Registration.
  bool registered = true;

  // Reads the extension's flag, so the extension's own record must outlive its unloading. The flag
  // covers a plug-in that is unloaded without unregistering first.
  bool Usable() const { return registered && extension != nullptr && !extension->unloaded; }
  /// The record, or a raised error when it may no longer be called.
  const VerdFileSystemRecord& Record() const {
    if (!Usable()) RaiseBadArgument("the file system " + name + " was removed");
    return *record;
  }
};
using Shared = std::shared_ptr<Registration>;

/// The file code of a callback's result: 0 for success, a host file error
/// of its own, else `otherwise`.
VerdFileError FileCodeOf(std::int32_t result, VerdFileError otherwise) {
  if (result == 0) return kFileErrNone;
  // A result of kFileErrorBase + 5, for example, answers 5.
  if (result >= kFileErrorBase && result < kFileErrorBase + 0x10000) return result - kFileErrorBase;
  return otherwise;
}

/// Raises a callback's failure: its own host error when it gave one
/// (other than -1), else `fallback` as a file error.
[[noreturn]] void RaiseFailure(std::int32_t result, VerdFileError fallback, const std::string& what,
                               const std::string& why) {
  // A value with any of its upper 16 bits set counts as a host error and is raised unchanged,
  // unless it is a file error, which the probe with -1 finds out. Small values such as 7, and -1
  // itself, say only that the call failed, so they end up as `fallback`.
  if (result != -1 && (result & 0xFFFF0000) != 0 && FileCodeOf(result, -1) == -1)
    RaiseError(result, what + ": " + why);
  RaiseFileError(FileCodeOf(result, fallback), what, why);
}

std::int64_t SecondsOf(const DateTimeRec& date) {
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  parts.tm_year = date.year - 1900;
  parts.tm_mon = date.month - 1;
  parts.tm_mday = date.day;
  parts.tm_hour = date.hour;
  parts.tm_min = date.minute;
  parts.tm_sec = date.second;
  // timegm reads the parts as UTC, where mktime would apply the host's own time zone.
  std::int64_t seconds = ::timegm(&parts);
  // Local time runs ahead of UTC by the offset, so the offset is taken away: 12:00 at two hours
  // ahead loses 7200 seconds and becomes 10:00. With an unknown offset the time is taken as UTC.
  if (date.offset != kUnknownUTCOffset)
    seconds -= std::int64_t{date.offset} * 60 * kMinutesPerOffsetUnit;
  return seconds;
}

VerdFileInfo InfoOf(const VerdItemProperties& properties) {
  VerdFileInfo info;
  info.exists = properties.exists;
  info.kind = properties.kind;
  // A length is passed on for files only, whatever the plug-in reports for other kinds.
  info.byteLength = properties.kind == VerdItemKind::kFile ? properties.byteLength : 0;
  if (properties.modifiedKnown) info.modifiedSeconds = SecondsOf(properties.modified);
  return info;
}

/// A C text in host memory from a callback, taken over and freed.
std::string TakeText(char* text) {
  if (text == nullptr) return {};
  std::string copy(text);
  FreeBlock(text);
  return copy;
}

// Owns one path value of the plug-in and gives it back through DisposePath when the last holder
// lets go.
class PluginPath final : public DevicePath {
 public:
  PluginPath(Shared registration, VerdFsPath value)
      : registration_(std::move(registration)), value_(value) {
    const VerdFileSystemRecord& record = registration_->Record();
    // The text is fetched now and kept, because Describe must still work for messages after the
    // file system is removed. A URL is preferred; the other text form is asked for only when there
    // is none.
    if (record.UrlFromPath != nullptr) text_ = TakeText(record.UrlFromPath(value_));
    if (text_.empty() && record.DIPathFromPath != nullptr)
      text_ = TakeText(record.DIPathFromPath(value_, nullptr));
  }
  ~PluginPath() override {
    // Tests Usable instead of calling Record, which would raise inside a destructor. After removal
    // the value is simply dropped.
    if (registration_->Usable() && registration_->record->DisposePath != nullptr)
      registration_->record->DisposePath(value_);
  }
  // A copy would dispose of the same value twice.
  PluginPath(const PluginPath&) = delete;
  PluginPath& operator=(const PluginPath&) = delete;

  std::string Describe() const override {
    return text_.empty() ? "an item of " + registration_->name : text_;
  }
  VerdFsPath value() const { return value_; }
  /// The text the file system gives the path ("" when it has none).
  const std::string& text() const { return text_; }

 private:
  Shared registration_;
  VerdFsPath value_;
  std::string text_;
};

// One open file of the plug-in. It keeps the path's description instead of the path, for messages
// and for Url.
class PluginDevice final : public FileDevice {
 public:
  PluginDevice(Shared registration, VerdFsFile file, std::string description, std::uint16_t mode)
      : registration_(std::move(registration)),
        file_(file),
        description_(std::move(description)),
        mode_(mode) {}

  std::size_t Read(void* buffer, std::size_t size) override {
    const auto read = Offered(&VerdFileSystemRecord::Read, "reading");
    // Starts at 0, so a callback that succeeds need not set it.
    std::int32_t error = 0;
    // The item size is 1, so the count that comes back is in bytes.
    const std::int64_t got = read(buffer, 1, size, file_, &error);
    if (error != 0) RaiseFailure(error, kFileErrIO, description_, "cannot read");
    return got < 0 ? 0 : static_cast<std::size_t>(got);  // below 0: no more data
  }
  std::size_t Write(const void* buffer, std::size_t size) override {
    // Writing nothing succeeds without a call, even when the file system offers no writing.
    if (size == 0) return 0;
    const auto write = Offered(&VerdFileSystemRecord::Write, "writing");
    std::int32_t error = 0;
    const std::int64_t put = write(buffer, 1, size, file_, &error);
    if (error != 0) RaiseFailure(error, kFileErrIO, description_, "cannot write");
    // A short write is a failure even when the callback reports no error: 60 of 100 bytes raises
    // kFileErrIO and names both numbers.
    if (put < 0 || static_cast<std::size_t>(put) != size)
      RaiseFileError(
          kFileErrIO, description_,
          "wrote " + std::to_string(put < 0 ? 0 : put) + " of " + std::to_string(size) + " bytes");
    return size;
  }
  void Close() override {
    // A removed file system has nothing left to close; the host's part goes.
    if (!registration_->Usable()) return;
    // Called without a null test because registration refuses a table that lacks Close.
    const std::int32_t result = registration_->record->Close(file_);
    if (result != 0) RaiseFailure(result, kFileErrIO, description_, "cannot close");
  }
  std::string Url() const override {
    // The description is the path's text, which is a URL only if the plug-in gave one; "://" tells
    // the two apart. URLOfFile turns the empty answer into an error.
    return description_.find("://") != std::string::npos ? description_ : std::string();
  }
  std::int64_t Position() const override {
    std::int64_t position = 0;
    Check(Offered(&VerdFileSystemRecord::GetPosition, "file positions")(file_, &position),
          "cannot tell the position");
    return position;
  }
  void SetPosition(std::int64_t position) override {
    Check(Offered(&VerdFileSystemRecord::SetPosition, "file positions")(file_, position),
          "cannot move to " + std::to_string(position));
  }
  std::int64_t Length() const override {
    std::int64_t length = 0;
    Check(Offered(&VerdFileSystemRecord::GetEndOfFile, "file lengths")(file_, &length),
          "cannot tell the length");
    return length;
  }
  void SetLength(std::int64_t length) override {
    Check(Offered(&VerdFileSystemRecord::SetEndOfFile, "setting a file's length")(file_, length),
          "cannot set the length to " + std::to_string(length));
  }
  void Flush() override {
    // As on disk, flushing a file opened for reading has nothing to do.
    if ((mode_ & (kFileModeWrite | kFileModeCreate)) == 0) return;
    // Read straight from the table and not through Offered, because a missing Flush means there is
    // nothing to do, not that the request fails.
    const auto flush = registration_->Record().Flush;
    if (flush != nullptr) Check(flush(file_), "cannot flush");
  }
  std::string Describe() const override { return description_; }

 private:
  // Fetches one callback for immediate use. Going through Record on each call means a removed file
  // system is refused before its table is read, and a callback left null is reported by what it
  // would have done.
  template <typename Proc>
  Proc Offered(Proc VerdFileSystemRecord::*member, const char* what) const {
    const Proc proc = registration_->Record().*member;
    if (proc == nullptr) RaiseNotOffered(registration_->name, what);
    return proc;
  }
  void Check(std::int32_t result, const std::string& why) const {
    if (result != 0) RaiseFailure(result, kFileErrIO, description_, why);
  }

  Shared registration_;
  VerdFsFile file_;
  std::string description_;
  std::uint16_t mode_;
};

// Translates the host's driver calls into the plug-in's callbacks. Information, opening, removing
// and folder making answer file codes for a callback's failure, while paths, names and listings
// raise; a callback that is not offered raises in either case.
class PluginDriver final : public FileSystemDriver {
 public:
  explicit PluginDriver(Shared registration) : registration_(std::move(registration)) {}

  const Shared& registration() const { return registration_; }

  std::string Name() const override { return registration_->name; }

  std::shared_ptr<const DevicePath> MakePath(const std::string& specType,
                                             const void* spec) override {
    return MakePathWith(specType, spec, nullptr);
  }
  std::shared_ptr<const DevicePath> MakePathWith(const std::string& specType, const void* spec,
                                                 const void* extra) override {
    // The type goes over as an atom, since callbacks know names in that form. CreatePath needs no
    // null test here because registration demands it.
    const VerdFsPath value = registration_->Record().CreatePath(InternAtom(specType), spec, extra);
    if (value == nullptr)
      RaiseFileError(kFileErrBadPath, registration_->name,
                     "no path of type \"" + specType + "\" from that spec");
    return Adopt(value);
  }
  std::shared_ptr<const DevicePath> CopyOf(const DevicePath& path) override {
    const auto copy = registration_->Record().CopyPath;
    // Without a copy callback the same object is shared. That works because paths are handed out
    // as const, and Adopt creates them in a shared_ptr, which shared_from_this needs.
    if (copy == nullptr) return path.shared_from_this();
    const VerdFsPath value = copy(ValueOf(path));
    if (value == nullptr) RaiseFileError(kFileErrBadPath, path.Describe(), "cannot be copied");
    return Adopt(value);
  }
  std::int32_t Open(const DevicePath& path, std::uint16_t mode,
                    std::unique_ptr<FileDevice>& device) override {
    VerdFsFile file = nullptr;
    const std::int32_t result = registration_->Record().Open(ValueOf(path), mode, &file);
    // A file system that answers success without a file opened nothing.
    if (result != 0 || file == nullptr) return FileCodeOf(result, kFileErrCannotOpen);
    device = std::make_unique<PluginDevice>(registration_, file, path.Describe(), mode);
    return kFileErrNone;
  }
  std::int32_t Info(const DevicePath& path, VerdFileInfo& info) override {
    const auto get = Offered(&VerdFileSystemRecord::GetItemProperties, "item information");
    VerdItemProperties properties;
    const std::int32_t result = get(ValueOf(path), &properties);
    // `info` is still untouched here, so a failure leaves the caller's record as it was.
    if (result != 0) return FileCodeOf(result, kFileErrIO);
    // The size belongs to the caller's record, so it is carried across the overwrite.
    const std::size_t size = info.size;
    info = InfoOf(properties);
    info.size = size;
    return kFileErrNone;
  }
  std::string ItemName(const DevicePath& path) override {
    const auto name = Offered(&VerdFileSystemRecord::GetName, "item names");
    char buffer[1024];
    if (name(ValueOf(path), buffer, sizeof buffer) != 0)
      RaiseFileError(kFileErrBadPath, path.Describe(), "has no name");
    return buffer;
  }
  std::string PathText(const DevicePath& path, const DevicePath* relativeTo) override {
    const auto text = Offered(&VerdFileSystemRecord::DIPathFromPath, "path texts");
    char* made = text(ValueOf(path), relativeTo == nullptr ? nullptr : ValueOf(*relativeTo));
    if (made == nullptr) RaiseFileError(kFileErrBadPath, path.Describe(), "has no text form");
    return TakeText(made);
  }
  std::shared_ptr<const DevicePath> Parent(const DevicePath& path) override {
    const auto parent = Offered(&VerdFileSystemRecord::GetParent, "parent folders");
    const VerdFsPath value = parent(ValueOf(path));
    // Null means the item has no parent, which is an answer and not a failure.
    return value == nullptr ? nullptr : Adopt(value);
  }
  bool Same(const DevicePath& a, const DevicePath& b) override {
    const auto same = registration_->Record().IsSameFile;
    // With no callback to ask, only the very same object counts as the same item; two paths made
    // from equal specs then count as different.
    if (same == nullptr) return &a == &b;
    return same(nullptr, ValueOf(a), ValueOf(b));
  }
  std::int32_t RemoveFile(const DevicePath& path) override {
    // The callback's failure comes back as a code, kFileErrIO when it names no file error of its
    // own.
    return FileCodeOf(Offered(&VerdFileSystemRecord::Remove, "removing files")(ValueOf(path)),
                      kFileErrIO);
  }
  std::int32_t RemoveFolder(const DevicePath& path) override {
    return FileCodeOf(
        Offered(&VerdFileSystemRecord::RemoveFolder, "removing folders")(ValueOf(path)),
        kFileErrIO);
  }
  std::int32_t CreateFolder(const DevicePath& path) override {
    return FileCodeOf(Offered(&VerdFileSystemRecord::CreateFolder, "making folders")(ValueOf(path)),
                      kFileErrIO);
  }
  std::vector<FolderEntry> List(const DevicePath& folder) override {
    const VerdFileSystemRecord& record = registration_->Record();
    // Both are tested before the first call, so a listing is not begun that could not be
    // continued.
    if (record.FirstFolderItem == nullptr || record.NextFolderItem == nullptr)
      RaiseNotOffered(registration_->name, "folder listings");
    std::vector<FolderEntry> entries;
    VerdItemProperties properties;
    VerdFsPath item = nullptr;
    VerdFsFolderIterator iterator = record.FirstFolderItem(ValueOf(folder), &properties, &item);
    // FirstFolderItem already delivers the first item, so the body runs before NextFolderItem is
    // asked. A null iterator means there are no items.
    for (bool more = iterator != nullptr; more;
         more = record.NextFolderItem(iterator, &properties, &item)) {
      // Adopt takes the item over, so it is disposed of with its entry and not with the iterator.
      if (item != nullptr) entries.push_back(FolderEntry{Adopt(item), InfoOf(properties)});
      // Cleared so that a callback that sets no item cannot leave the last one here to be adopted,
      // and later disposed of, a second time.
      item = nullptr;
      properties = VerdItemProperties{};
    }
    if (iterator != nullptr && record.DestroyFolderIterator != nullptr)
      record.DestroyFolderIterator(iterator);
    return entries;
  }

 private:
  template <typename Proc>
  Proc Offered(Proc VerdFileSystemRecord::*member, const char* what) const {
    const Proc proc = registration_->Record().*member;
    if (proc == nullptr) RaiseNotOffered(registration_->name, what);
    return proc;
  }
  std::shared_ptr<const DevicePath> Adopt(VerdFsPath value) {
    return std::make_shared<PluginPath>(registration_, value);
  }
  VerdFsPath ValueOf(const DevicePath& path) const {
    const auto* own = dynamic_cast<const PluginPath*>(&path);
    if (own == nullptr) RaiseBadArgument(path.Describe() + " is not a path of " + Name());
    return own->value();
  }

  Shared registration_;
};

// Owns the driver, because RegisterFileSystem is given only a plain pointer to it.
struct Registered {
  std::unique_ptr<PluginDriver> driver;
  SXFileSys handle;
};

std::vector<Registered>& Registry() {
  // Entries are not taken out on removal. Growing the vector moves the unique_ptrs but not the
  // drivers, so the registered pointers stay good.
  static std::vector<Registered> registry;  // handles live until the process ends
  return registry;
}

}  // namespace

SXFileSys RegisterPluginFileSystem(VerdExtension extension, const VerdFileSystemRecord* record) {
  if (extension == nullptr) RaiseBadArgument("a file system registered without its plug-in");
  // The size must match exactly, and it is tested before any other member of the table is read.
  if (record == nullptr || record->size != sizeof(VerdFileSystemRecord))
    RaiseBadArgument("a file system record of the wrong size from " + extension->name);
  // These four are called without a null test, so a table must have them; the other callbacks are
  // tested where they are used.
  if (record->Open == nullptr || record->Close == nullptr || record->CreatePath == nullptr ||
      record->GetFileSystemName == nullptr)
    RaiseBadArgument("a file system record from " + extension->name +
                     " lacks Open, Close, CreatePath or its name");
  const SXAtom nameAtom = record->GetFileSystemName();
  const std::string name = nameAtom == kNullAtom ? std::string() : AtomText(nameAtom);
  if (name.empty())
    RaiseBadArgument("a file system record from " + extension->name + " has no name");
  // Only usable file systems are compared, so the name of a removed one can be registered again.
  if (FileSystemByName(nameAtom) != nullptr)
    RaiseBadArgument("a file system named " + name + " is registered already");
  auto registration = std::make_shared<Registration>(Registration{extension, record, name});
  auto driver = std::make_unique<PluginDriver>(registration);
  // The name is passed from the Registration and not from the local string, so its characters
  // outlive this call. Registering comes before the push, so if it raises, the registry has no
  // entry for the driver.
  const SXFileSys handle = RegisterFileSystem(registration->name.c_str(), driver.get());
  Registry().push_back(Registered{std::move(driver), handle});
  return handle;
}

void UnregisterPluginFileSystem(VerdExtension extension, const VerdFileSystemRecord* record) {
  for (Registered& entry : Registry()) {
    Registration& registration = *entry.driver->registration();
    // Both the table and the plug-in must match, so one plug-in cannot remove another's file
    // system. Removing the same one twice finds no match and raises.
    if (registration.registered && registration.record == record &&
        registration.extension == extension) {
      // Only the flag changes: the driver, the handle and open files stay in memory, and their
      // next use sees the removal.
      registration.registered = false;
      return;
    }
  }
  RaiseBadArgument("no file system of that record is registered by that plug-in");
}

SXFileSys FileSystemByName(SXAtom name) {
  if (name == kNullAtom) return nullptr;
  // Names are compared as text, which is what the Registration stores.
  const std::string text = AtomText(name);
  for (const Registered& entry : Registry())
    if (entry.driver->registration()->Usable() && entry.driver->registration()->name == text)
      return entry.handle;
  return nullptr;
}

}  // namespace verdant
