#pragma once
// CSXFileSys<T>: one file-system implementation T (a CSXFileSysImpl) made a
// host file system. Its constructor fills T's host record with callbacks
// that forward each to T's operation of the same role through the one
// instance of the instantiation, and registers the record with the host;
// its destructor withdraws it. FileSysHolder<T> keeps the instance from the
// plug-in's init sequence to its shutdown.
//
// Main thread only; at most one instance of each instantiation at a time.

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "platform/filesys/sx_file_sys_impl.h"

namespace vidadi {

template <typename T>
class CSXFileSys final : public T {
 public:
  /// Registers the record; raises the host's error when it is refused.
  template <typename... Args>
  explicit CSXFileSys(Args&&... args) : T(std::forward<Args>(args)...) {
    FillRecord(this->record_);
    instance_ = this;
    try {
      this->handle_ = gHost.support->RegisterFileSystem(gHost.extension, &this->record_);
    } catch (...) {
      instance_ = nullptr;  // refused: nothing of it stays reachable
      throw;
    }
  }
  ~CSXFileSys() override {
    // Withdrawing a record the host already let go of (its plug-in
    // unloading) has nothing left to undo.
    if (this->handle_ != nullptr)
      (void)CatchHostError(
          [&] { gHost.support->UnregisterFileSystem(gHost.extension, &this->record_); });
    instance_ = nullptr;
  }
  CSXFileSys(const CSXFileSys&) = delete;
  CSXFileSys& operator=(const CSXFileSys&) = delete;

  static CSXFileSys* Instance() { return instance_; }

 private:
  static T& Self() { return *instance_; }

  static void FillRecord(VerdFileSystemRecord& r) {
    r = VerdFileSystemRecord{};
    r.size = sizeof(VerdFileSystemRecord);
    r.Open = [](VerdFsPath p, std::uint16_t m, VerdFsFile* f) { return Self().Open(p, m, f); };
    r.Close = [](VerdFsFile f) { return Self().Close(f); };
    r.Flush = [](VerdFsFile f) { return Self().Flush(f); };
    r.SetPosition = [](VerdFsFile f, std::int64_t at) { return Self().SetPosition(f, at); };
    r.GetPosition = [](VerdFsFile f, std::int64_t* at) { return Self().GetPosition(f, at); };
    r.SetEndOfFile = [](VerdFsFile f, std::int64_t n) { return Self().SetEndOfFile(f, n); };
    r.GetEndOfFile = [](VerdFsFile f, std::int64_t* n) { return Self().GetEndOfFile(f, n); };
    r.Read = [](void* b, std::size_t s, std::size_t c, VerdFsFile f, std::int32_t* e) {
      return Self().Read(b, s, c, f, e);
    };
    r.Write = [](const void* b, std::size_t s, std::size_t c, VerdFsFile f, std::int32_t* e) {
      return Self().Write(b, s, c, f, e);
    };
    r.Remove = [](VerdFsPath p) { return Self().Remove(p); };
    r.Rename = [](void* a, void* b, void* c) { return Self().Rename(a, b, c); };
    r.IsSameFile = [](void* u, VerdFsPath a, VerdFsPath b) { return Self().IsSameFile(u, a, b); };
    r.GetName = [](VerdFsPath p, char* b, std::size_t s) { return Self().GetName(p, b, s); };
    r.GetTempPath = [](void* u) { return Self().GetTempPath(u); };
    r.CopyPath = [](VerdFsPath p) { return Self().CopyPath(p); };
    r.DIPathFromPath = [](VerdFsPath p, VerdFsPath to) { return Self().DIPathFromPath(p, to); };
    r.PathFromDIPath = [](const char* t, VerdFsPath to) { return Self().PathFromDIPath(t, to); };
    r.DisposePath = [](VerdFsPath p) { Self().DisposePath(p); };
    r.GetFileSystemName = [] { return Self().GetFileSystemName(); };
    r.GetFreeSpace = [](VerdFsPath p) { return Self().GetFreeSpace(p); };
    r.unused21 = [](void* a) { return Self().Unused21(a); };
    r.unused22 = [](void* a) { return Self().Unused22(a); };
    r.unused23 = [](void* a) { return Self().Unused23(a); };
    r.unused24 = [](void* a) { return Self().Unused24(a); };
    r.unused25 = [](void* a) { Self().Unused25(a); };
    r.unused26 = [](void* a) { return Self().Unused26(a); };
    r.unused27 = [](void* a, void* b, void* c, void* d) { return Self().Unused27(a, b, c, d); };
    r.unused28 = [](void* a) { return Self().Unused28(a); };
    r.CreatePath = [](SXAtom t, const void* v, const void* x) {
      return Self().CreatePath(t, v, x);
    };
    r.unused30 = [](void* a, void* b) { return Self().Unused30(a, b); };
    r.unused31 = [](void* a) { Self().Unused31(a); };
    r.GetItemProperties = [](VerdFsPath p, VerdItemProperties* i) {
      return Self().GetItemProperties(p, i);
    };
    r.FirstFolderItem = [](VerdFsPath p, VerdItemProperties* i, VerdFsPath* o) {
      return Self().FirstFolderItem(p, i, o);
    };
    r.NextFolderItem = [](VerdFsFolderIterator it, VerdItemProperties* i, VerdFsPath* o) {
      return Self().NextFolderItem(it, i, o);
    };
    r.DestroyFolderIterator = [](VerdFsFolderIterator it) { Self().DestroyFolderIterator(it); };
    r.UrlFromPath = [](VerdFsPath p) { return Self().UrlFromPath(p); };
    r.GetParent = [](VerdFsPath p) { return Self().GetParent(p); };
    r.CreateFolder = [](VerdFsPath p) { return Self().CreateFolder(p); };
    r.RemoveFolder = [](VerdFsPath p) { return Self().RemoveFolder(p); };
    r.Reopen = [](VerdFsFile f, std::uint16_t m, std::int32_t* e) {
      return Self().Reopen(f, m, e);
    };
    r.HardFlush = [](VerdFsFile f) { return Self().HardFlush(f); };
    r.GetItemPropertiesAsCabinet = [](VerdFsPath p, SXCabinet c) {
      return Self().GetItemPropertiesAsCabinet(p, c);
    };
    r.CanPerformItemOperation = [](VerdFsPath p, const char* o) {
      return Self().CanPerformItemOperation(p, o);
    };
    r.PerformItemOperation = [](VerdFsPath p, const char* o, SXCabinet c) {
      return Self().PerformItemOperation(p, o, c);
    };
    r.unused50 = [](void* a, void* b, void* c) { return Self().Unused50(a, b, c); };
    r.unused51 = [](void* a) { Self().Unused51(a); };
  }

  static inline CSXFileSys* instance_ = nullptr;
};

/// Keeps the one registered CSXFileSys<T> between an init step and its
/// term step.
template <typename T>
class FileSysHolder {
 public:
  /// Makes and registers the file system unless it exists; false when the
  /// host refused it.
  template <typename... Args>
  bool Create(Args&&... args) {
    if (fs_) return true;
    // False is this call's failure, which its callers check; the reason is said here.
    return Guarded(false, WarnOnError("make the file system", ""), [&] {
      fs_ = std::make_unique<CSXFileSys<T>>(std::forward<Args>(args)...);
      return true;
    });
  }
  /// Unregisters and destroys it; nothing when it was never made.
  void Destroy() { fs_.reset(); }
  T* get() const { return fs_.get(); }

 private:
  std::unique_ptr<CSXFileSys<T>> fs_;
};

}  // namespace vidadi
