#pragma once
// CPDOfflineMgr: the registry of documents taken offline from a shared
// review, and of their online copies. The questions the document layer asks
// while comments are imported are answered here.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

class CPDOfflineMgr {
 public:
  /// The one registry; lives for the whole process.
  static CPDOfflineMgr& Get();

  /// The document's record in the first store (`firstStore`, online copies)
  /// or the second (offline copies), with its match flags in `outFlags`;
  /// null when the document has none. Records are made only by joining a
  /// shared review, which this build cannot do, so every answer is null.
  SXCabinet FindRecord(PDDoc doc, bool firstStore, std::uint32_t* outFlags) const;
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
};

}  // namespace vidadi
