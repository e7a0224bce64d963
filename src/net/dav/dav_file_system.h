#pragma once
// The WebDAV file system "CHTTP": paths are absolute URLs, files are local
// temporary copies of server resources. Opening downloads with GET, closing
// or flushing a changed file uploads with PUT; folders are listed with
// PROPFIND, made with MKCOL, removed with DELETE; locks, versions and
// history are item operations. All traffic goes through "Conduit".
//
// One object for the process, made by init and destroyed at shutdown.
// Main thread only; the requests are synchronous, so listings never overlap.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/dav/dav_item_properties.h"
#include "net/dav/dav_open_file.h"
#include "net/dav/dav_request.h"
#include "net/dav/multistatus_parser.h"
#include "platform/filesys/temp_file_based_file_sys_impl.h"

namespace vidadi::dav {

/// The error codes the operations answer (the host's file-system record's).
inline constexpr std::int32_t kOpenFailed = 0x300A0012;
inline constexpr std::int32_t kCloseUploadFailed = 0x400A0008;
inline constexpr std::int32_t kUploadFailed = 0x40010002;

/// Capability bits of the "versioning" operation.
enum DavCapability : std::int32_t {
  kCanLock = 1,      // LOCK and UNLOCK
  kCanVersion = 2,   // REPORT and VERSION-CONTROL
  kCanSearch = 4,    // SEARCH
  kCanCheckOut = 8,  // CHECKOUT
  kCanCheckIn = 16,  // CHECKIN
};

/// A folder listing handed out by FirstFolderItem, positioned at an entry.
struct DavFolderIterator {
  std::unique_ptr<MultistatusParser> listing;
  std::size_t index = 0;
};

class CHTTPFileSysImpl : public CTempFileBasedFileSysImpl {
 public:
  CHTTPFileSysImpl() = default;
  CHTTPFileSysImpl(const CHTTPFileSysImpl&) = delete;
  CHTTPFileSysImpl& operator=(const CHTTPFileSysImpl&) = delete;

  static constexpr const char* kName = "CHTTP";

  // Files. `mode` holds VerdFileMode bits.
  /// 0 and the open file, or kOpenFailed (the reason in lastError()).
  std::int32_t Open(const std::string& url, std::uint16_t mode, DavOpenFile*& file);
  /// Uploads a changed file, then destroys it. 0, or kCloseUploadFailed.
  std::int32_t Close(DavOpenFile* file);
  /// Uploads a changed file when the new mode asks for more than writing.
  DavOpenFile* Reopen(DavOpenFile* file, std::uint16_t mode, std::int32_t& error);
  /// Uploads now: 0, or -1.
  std::int32_t HardFlush(DavOpenFile* file);
  // Flush, positions, Read and Write: the temporary-file base's.
  using CTempFileBasedFileSysImpl::Flush;
  using CTempFileBasedFileSysImpl::GetEndOfFile;
  using CTempFileBasedFileSysImpl::GetPosition;
  using CTempFileBasedFileSysImpl::Read;
  using CTempFileBasedFileSysImpl::SetEndOfFile;
  using CTempFileBasedFileSysImpl::SetPosition;
  using CTempFileBasedFileSysImpl::Write;

  // Resources and folders: 0, or -1 with the reason in lastError().
  std::int32_t Remove(const std::string& url);
  std::int32_t RemoveFolder(const std::string& url);
  std::int32_t CreateFolder(const std::string& url);
  std::int32_t GetItemProperties(const std::string& url, DavItemProperties& properties);
  /// GetItemProperties that also gives the version properties.
  std::int32_t FindProperties(const std::string& url, DavItemProperties& properties,
                              DavVersionProperties* versions);

  /// The children of a folder: the first one and an iterator over them,
  /// or null when the listing failed or is empty (lastError() says which).
  DavFolderIterator* FirstFolderItem(const std::string& folder, DavItemProperties& properties,
                                     std::string& url);
  bool NextFolderItem(DavFolderIterator* iterator, DavItemProperties& properties, std::string& url);
  void DestroyFolderIterator(DavFolderIterator* iterator);

  // Paths.
  bool IsSameFile(const std::string& a, const std::string& b) const { return a == b; }
  /// The text after the last "/" (cut to `size` - 1 bytes); -1 for a null
  /// argument or a size below 1.
  std::int32_t GetName(const char* url, char* buffer, std::size_t size) const;
  /// `reference` against `base` (or absolute alone); "" when it cannot be.
  std::string ResolveReference(const std::string& reference, const std::string* base) const;
  std::string GetParent(const std::string& url) const;
  /// The path from a "Cstring"/"DIPath" text (against `base`) or a folder
  /// and child ("InFolder"/"FolderPathName"), percent-encoded; "" for none.
  std::string CreatePath(const std::string& type, const std::string& value,
                         const std::string* second) const;
  std::int64_t GetFreeSpace() const { return 0x7FFFFFFF; }

  // Item operations: "checkout", "lock", "unlock", "checkin", "uncheckout",
  // "history", "versioning". `parameters` feeds "checkin" (its "Comment")
  // and receives the "history" list as entries "0", "1", ...
  std::int32_t CanPerformItemOperation(const std::string&, const std::string&) const { return -1; }
  std::int32_t PerformItemOperation(const std::string& url, const std::string& operation,
                                    std::map<std::string, std::string>* parameters,
                                    std::vector<std::map<std::string, std::string>>* history);

  /// The lock token the server gave for a URL this file system locked; "".
  std::string LockTokenOf(const std::string& url) const;

  /// The connection requests use: the plug-in's main one unless a caller
  /// set another for a while (UseSession).
  DavSession GetConnection() const;
  /// Requests made until the returned guard goes use this session.
  class SessionScope {
   public:
    SessionScope(CHTTPFileSysImpl& fs, DavSession session) : fs_(fs), saved_(fs.session_) {
      fs.session_ = session;
    }
    ~SessionScope() { fs_.session_ = saved_; }
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

   private:
    CHTTPFileSysImpl& fs_;
    std::optional<DavSession> saved_;
  };

  /// Why the last operation failed ("" after a success).
  const std::string& lastError() const { return lastError_; }
  /// The HTTP status of the last request sent (0 when none was answered),
  /// so that callers can tell a missing folder or a refused login apart.
  std::int32_t lastStatus() const { return lastStatus_; }
  /// The ConduitNetworkError of the last request (0 when it was answered whole).
  std::int32_t lastNetworkError() const { return lastNetworkError_; }

  // The host record's operations (dav_host_record.cpp): paths are URL
  // texts in host memory, files the DavOpenFile records handed out.
  std::int32_t Open(VerdFsPath path, std::uint16_t mode, VerdFsFile* outFile) override;
  std::int32_t Close(VerdFsFile file) override;
  VerdFsFile Reopen(VerdFsFile file, std::uint16_t mode, std::int32_t* error) override;
  std::int32_t HardFlush(VerdFsFile file) override;
  std::int32_t Remove(VerdFsPath path) override;
  bool IsSameFile(void* unused, VerdFsPath a, VerdFsPath b) override;
  std::int32_t GetName(VerdFsPath path, char* buffer, std::size_t size) override;
  VerdFsPath CopyPath(VerdFsPath path) override;
  char* DIPathFromPath(VerdFsPath path, VerdFsPath relativeTo) override;
  VerdFsPath PathFromDIPath(const char* text, VerdFsPath relativeTo) override;
  char* UrlFromPath(VerdFsPath path) override;
  void DisposePath(VerdFsPath path) override;
  SXAtom GetFileSystemName() override;
  std::int64_t GetFreeSpace(VerdFsPath) override { return GetFreeSpace(); }
  VerdFsPath CreatePath(SXAtom specType, const void* spec, const void* extra) override;
  std::int32_t GetItemProperties(VerdFsPath path, VerdItemProperties* properties) override;
  VerdFsFolderIterator FirstFolderItem(VerdFsPath folder, VerdItemProperties* properties,
                                       VerdFsPath* outItem) override;
  bool NextFolderItem(VerdFsFolderIterator iterator, VerdItemProperties* properties,
                      VerdFsPath* outItem) override;
  void DestroyFolderIterator(VerdFsFolderIterator iterator) override;
  std::int32_t CreateFolder(VerdFsPath path) override;
  std::int32_t RemoveFolder(VerdFsPath path) override;
  VerdFsPath GetParent(VerdFsPath path) override;
  std::int32_t CanPerformItemOperation(VerdFsPath, const char*) override { return -1; }
  std::int32_t PerformItemOperation(VerdFsPath path, const char* operation,
                                    SXCabinet parameters) override;

 protected:
  TempFileRecord* RecordOf(VerdFsFile file) override;

 private:
  std::int32_t Request(DavRequestSpec spec, DavReply& reply);
  bool Upload(DavOpenFile& file);
  /// The headers that send the lock we hold on `url` back (If), if any.
  std::vector<HTTPHeader> LockHeaders(const std::string& url) const;
  std::unique_ptr<MultistatusParser> List(const std::string& url, EntrySelection selection,
                                          const std::string& method, const std::string* body,
                                          std::int32_t& status);
  std::int32_t SetComment(const std::string& url, const std::string& comment);
  std::int32_t GetVersionHistory(const std::string& url,
                                 std::vector<std::map<std::string, std::string>>& history);
  std::int32_t Versioning(const std::string& url);
  std::int32_t Lock(const std::string& url);
  std::int32_t Unlock(const std::string& url);
  std::int32_t Fail(std::string why);

  std::optional<DavSession> session_;
  std::map<std::string, std::string> lockTokens_;  // URL to the token with its brackets
  std::string lastError_;
  std::int32_t lastStatus_ = 0;
  std::int32_t lastNetworkError_ = 0;
};

/// The process's WebDAV file system (made by CreateHTTPFileSys); null
/// before init and after shutdown.
CHTTPFileSysImpl* HTTPFileSys();
/// Init and term steps; answer true.
bool CreateHTTPFileSys();
bool DestroyHTTPFileSys();

}  // namespace vidadi::dav
