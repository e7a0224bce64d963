#include "core/files/temp_document_copies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

struct WaitingCopy {
  std::string path;
  bool withFolder = false;
  off_t size = 0;
  timespec written{};
};

/// Removes the copy unless it changed since it was written. Calls only the
/// system: it also runs as the plug-in is unloaded, after the host's tables.
void RemoveUnchanged(const WaitingCopy& copy) {
  struct stat now {};
  if (::stat(copy.path.c_str(), &now) != 0) return;
  if (now.st_size != copy.size || now.st_mtim.tv_sec != copy.written.tv_sec ||
      now.st_mtim.tv_nsec != copy.written.tv_nsec)
    return;  // saved into since: the user's file now
  ::unlink(copy.path.c_str());
  if (!copy.withFolder) return;
  const std::size_t slash = copy.path.rfind('/');
  if (slash != std::string::npos && slash > 0)
    ::rmdir(copy.path.substr(0, slash).c_str());  // only when nothing else is in it
}

class WaitingCopies {
 public:
  ~WaitingCopies() {
    for (const auto& [doc, copy] : copies_) RemoveUnchanged(copy);
    copies_.clear();
    StopListening();
  }

  void Add(PDDoc doc, WaitingCopy copy) {
    if (const auto found = copies_.find(doc); found != copies_.end())
      RemoveUnchanged(found->second);
    copies_[doc] = std::move(copy);
    if (!registered_) {
      if (handler_ == nullptr)
        handler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocWillClose));
      gHost.verdView->RegisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                           handler_, this);
      registered_ = true;
    }
  }

  std::size_t size() const { return copies_.size(); }

 private:
  /// The document still reads through its open file; the name goes now.
  static void OnDocWillClose(const VerdNotice* notice, void* data) {
    auto& self = *static_cast<WaitingCopies*>(data);
    const auto found = self.copies_.find(notice->document);
    if (found == self.copies_.end()) return;
    RemoveUnchanged(found->second);
    self.copies_.erase(found);
    // A notification handler must not raise.
    Guarded(0, WarnOnError("stop watching the temporary copies of documents", ""), [&] {
      self.StopListening();
      return 0;
    });
  }

  /// Listening lasts while a copy waits: none is left behind at unload.
  void StopListening() {
    if (!registered_ || !copies_.empty()) return;
    registered_ = false;
    gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                           handler_, this);
  }

  std::map<PDDoc, WaitingCopy> copies_;
  VerdCallback handler_ = nullptr;
  bool registered_ = false;
};

WaitingCopies& Copies() {
  static WaitingCopies copies;
  return copies;
}

}  // namespace

void RemoveWhenDocumentCloses(PDDoc doc, const std::string& path, bool withFolder) {
  WaitingCopy copy{path, withFolder};
  struct stat written {};
  if (::stat(path.c_str(), &written) == 0) {
    copy.size = written.st_size;
    copy.written = written.st_mtim;
  }
  if (doc == nullptr) {
    RemoveUnchanged(copy);
    return;
  }
  Copies().Add(doc, std::move(copy));
}

std::size_t TempDocumentCopiesWaiting() { return Copies().size(); }

}  // namespace vidadi
