#pragma once
// CWorkflowInfo: one review record of the workflow registry, seen from
// memory. The record itself is an entry cabinet of the registry's store;
// this object names it by its entry key and knows the document it is bound
// to while that document is open. Every setter reports the change to the
// registry, which tells its observers and writes the store in time.
//
// Owner: CWorkflowMgr (one per entry, made with the entry, destroyed with
// it). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "core/agg/agg.h"
#include "core/text/host_text.h"
#include "verd_date.h"
#include "verd_types.h"

namespace vidadi {

class CHostText;
class CWorkflowMgr;

/// The kinds of review a record tells; the numbers are stored.
enum class WorkflowType : std::int32_t {
  kBrowser = 0,   // a document reached by URL
  kEmail = 1,     // comments travel back by e-mail
  kApproval = 2,  // approvers stamp the document in turn
  kShared = 3,    // comments live on a shared server
};

/// What a browser-based review's comment store tells of the review: the
/// address of its comments feed and of its tracker page ("" when none).
struct BrowserReviewInfo {
  std::string commentsURL;
  std::string trackerUI;
};
/// Who answers it for an open document (the collaboration manager, which
/// sits above the registry, installs it at start-up; null: nobody).
using BrowserInfoSource = BrowserReviewInfo (*)(PDDoc doc);
void SetBrowserInfoSource(BrowserInfoSource source);

class CWorkflowInfo {
 public:
  CWorkflowInfo(CWorkflowMgr& mgr, std::string key) : mgr_(mgr), key_(std::move(key)) {}
  /// The registry moves a record to another entry (MoveToDoc).
  void Rekey(std::string key) { key_ = std::move(key); }

  const std::string& key() const { return key_; }
  /// The entry cabinet, or null once it is gone.
  SXCabinet Entry() const;
  PDDoc doc() const { return doc_; }
  /// Binds the record to an open document (null: unbinds it).
  void Bind(PDDoc doc);

  /// "workflow_type"; when absent a bound record counts as a browser review
  /// when a browser shows its document, else as an e-mail review; an
  /// unbound one as a browser review when it has "remoteURL".
  WorkflowType GetWorkflowType() const;
  /// Sets "workflow_type"; a shared review of a document on the web file
  /// system stores its address as "remoteURL" (also when bound later).
  void SetWorkflowType(WorkflowType type);
  /// "direction": 0 for the review's initiator; not 0 for a review the
  /// user received.
  std::int32_t GetDirection() const;
  /// A review sent to this user for approval.
  bool IsReceivedApproval() const {
    return GetWorkflowType() == WorkflowType::kApproval && GetDirection() != 0;
  }
  /// The record's ID string: "localID", or "remoteID" for a browser review
  /// that has one.
  std::string GetIDString() const;
  /// Sets "localID" and indexes the record under it.
  void SetLocalID(const std::string& id);

  // Typed access to the record's keys; a setter marked `changedOnly` writes
  // only a different value. Every write is reported to the registry.
  std::optional<std::string> GetString(const char* key) const;
  void SetString(const char* key, const std::string& value, bool changedOnly = false);
  std::int32_t GetInt(const char* key, std::int32_t defaultValue) const;
  void SetInt(const char* key, std::int32_t value, bool changedOnly = false);
  bool GetBool(const char* key, bool defaultValue) const;
  void SetBool(const char* key, bool value, bool changedOnly = false);
  /// A date key ("sentDate", "deadDate", "respondedDate"): a cabinet holding
  /// "date"; nothing when absent. A null date removes the key.
  std::optional<DateTimeRec> GetDate(const char* key) const;
  void SetDate(const char* key, const std::optional<DateTimeRec>& date);
  void Remove(const char* key);
  bool Has(const char* key) const;

  /// Where the document lives: its file's URL as "remoteURL" with
  /// `urlFlag`, else as "localPathName" (the other key removed).
  void SetLocation(PDDoc doc, bool urlFlag);

  /// "commentSource", with "commentServer" set to the source's host.
  void SetCommentSource(const std::string& source);

  /// Adds a proxy entry for an older copy of the document (its permanent
  /// and instance identifiers) that leads to this record.
  void AddProxy(const std::string& permanent, const std::string& instance);
  /// The identifiers of the first proxy that leads here (empty when none).
  std::pair<std::string, std::string> GetProxyIDs() const;

  /// Fills "commentState" (comments per author) and "title" from the bound
  /// document, and the browser review's addresses (RefreshBrowserInfo).
  void Refresh();
  /// For a bound browser-based review (or any document a browser shows):
  /// "commentsURL" and "trackerUI" from what the document's comment store
  /// gave, when it gave them. Done at every Bind and Refresh.
  void RefreshBrowserInfo();
  /// The bound document's information "Title", else its file's URL; empty
  /// when neither is known or no document is bound.
  CHostText GetDocTitle() const;

  // ---- the record's document ----
  /// Moves the record to another document (a copy the user located): it
  /// takes the document's identity and place, keeps its other fields, and
  /// proxies that led to the old ID string lead to the new one.
  void MoveToDoc(PDDoc doc);
  /// Shows the record's document: its window brought forward, else its
  /// file opened (a browser review's page in the web browser). When it
  /// cannot be found and `ask` is set, the user may locate it, again and
  /// again until a document opens or the user cancels. Answers the viewer
  /// document shown, or null (none, or the browser shows it).
  VXDoc OpenDoc(bool ask);
  /// The document's name as the user knows it: the file's name, or the
  /// last part of a browser review's URL; empty for an approval.
  std::string GetDocName() const;
  /// The file of "localPathName" as a path; empty when there is none.
  std::string LocalPath() const;
  /// Mails the review back to the one who sent it ("from", for a review
  /// the user received): the open document as it stands (a copy under its
  /// own name), else the record's file. "%docname%" in the texts becomes the
  /// document's name; the user sees the mail before it goes. False when
  /// there is nobody to send it to or the user cancelled it; a mail that
  /// cannot go raises its error (which the host has shown the user).
  bool SendToInitiator(const CHostText& subject, const CHostText& message);
  /// Shows the toolbars a review asks for in the document's windows: for an
  /// e-mail review those its "autoShow…Toolbar" keys name, for an approval
  /// none, for the others the commenting toolbar. Without a record the
  /// document's own is used; none: nothing.
  static void ShowToolbars(VXDoc doc, CWorkflowInfo* record);

  /// A value scripts keep with the review under a name (the record's
  /// "extensions"), converted from and to its cabinet form; empty when
  /// none is kept. Setting an empty value removes the name.
  CAgg GetExtension(const std::string& name) const;
  void SetExtension(const std::string& name, CAgg value);

 private:
  /// "remoteURL" for a bound shared review whose document is on the web.
  void StoreRemoteLocation();
  void Changed();

  CWorkflowMgr& mgr_;
  std::string key_;
  PDDoc doc_ = nullptr;
};

}  // namespace vidadi
