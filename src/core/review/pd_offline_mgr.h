#pragma once
// CPDOfflineMgr: the registry of documents taken offline from a shared
// review, and of their online copies. The questions the document layer asks
// while comments are imported are answered here.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// The records behind the registry, kept by the review layer above.
class IOfflineRecords {
 public:
  virtual ~IOfflineRecords() = default;
  virtual SXCabinet FindRecord(PDDoc doc, bool remote, std::uint32_t* outFlags) = 0;
};

class CPDOfflineMgr {
 public:
  /// The one registry; lives for the whole process.
  static CPDOfflineMgr& Get();

  /// The document's record in the first store (`firstStore`, online copies)
  /// or the second (offline copies), with its match flags in `outFlags`;
  /// null when the document has none or no records are kept yet.
  SXCabinet FindRecord(PDDoc doc, bool firstStore, std::uint32_t* outFlags) const;
  /// The records answer from then on (null: none); the review layer sets
  /// them when it makes them and takes them away when they end.
  void SetRecords(IOfflineRecords* records) { records_ = records; }
  /// True when the document's file lies in the shared-review repository's
  /// file system; false for no document or one without a file.
  bool IsOnHearthFileSys(PDDoc doc) const;

  /// The mails being sent: the mail callbacks count them up before a mail
  /// goes and down after it went.
  void BeginMail() { ++mailsInProgress_; }
  void EndMail() { --mailsInProgress_; }
  std::int32_t MailsInProgress() const { return mailsInProgress_; }

 private:
  std::int32_t mailsInProgress_ = 0;
  IOfflineRecords* records_ = nullptr;
};

}  // namespace vidadi
