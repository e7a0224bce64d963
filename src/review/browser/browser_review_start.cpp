/*
 * Carries out a browser review's start by combining document, script, registry and mail services.
 * UploadBrowserReviewCopy works out the address, looks at what is already there, saves the copy
 * with its script and notes the address in gUploaded. RecordInitiatorReview and
 * SendBrowserReviewInvitation accept only an address noted there, so the upload has to come first.
 * The outermost End empties that set. The finer steps, such as SaveBrowserReviewCopy and
 * RecordUploadedReview, neither read nor fill it, so a caller that does its own transfer must keep
 * the order itself.
 */
#include "review/browser/browser_review_start.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>

#include "core/agg/agg.h"
#include "core/cabinet/stored_cabinet_files.h"
#include "core/files/host_file.h"
#include "core/files/host_path.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/script/qs_engine_scope.h"
#include "core/text/host_text.h"
#include "core/text/percent_coding.h"
#include "core/warnings/warning_channel.h"
#include "forms_table.h"
#include "net/dav/dav_file_system.h"
#include "review/collab/review_locations.h"
#include "review/collab/review_names.h"
#include "review/invite/invitation_script.h"
#include "review/mail/mail_package.h"
#include "review/offline/review_scripts.h"
#include "review/workflow/doc_data_store.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr const char* kLastFolderPref = "lastBBRURL";
constexpr const char* kLibrary = "HostReviewLibrary";
constexpr const char* kCheckExpression = "CBCanDoWorkflowCheckExpr";
// Section and store together name the registry's stored cabinet; AddRecordForAddress loads and
// writes back under this same pair.
constexpr const char* kWorkflowSection = "Collab";
constexpr const char* kWorkflowStore = "Workflows";

// Depth of the nested Begin/End brackets; a start is under way while it is above zero.
int gStarts = 0;
std::set<std::string> gUploaded;  // the addresses this start uploaded

std::string Text(StringId id) { return ReviewUtf8(CHostText(id)); }

// Fills both placeholders from UTF-8 text. A caller with no reason to give leaves why empty, which
// puts nothing in place of {why}.
std::string Filled(StringId id, const std::string& url, const std::string& why = {}) {
  CHostText message(id);
  message.ReplacePlaceholder("{url}", ReviewText(url));
  message.ReplacePlaceholder("{why}", ReviewText(why));
  return ReviewUtf8(message);
}

// Escapes text either as one component, for a file name or a parameter's value, or as a whole URL
// whose structure has to survive.
std::string Encoded(const std::string& text, bool component) {
  std::size_t count = 0;
  const auto encode = [&](char* out) {
    return component ? PercentEncodeComponent(text.data(), text.size(), out, &count)
                     : PercentEncodeURL(text.data(), text.size(), out, &count, false);
  };
  // The first pass has no output buffer and only yields the length; the second writes into a
  // string of that size. Both go through the same lambda, so they cannot differ in their mode.
  encode(nullptr);
  std::string out(count, '\0');
  encode(out.data());
  out.resize(count);
  return out;
}

bool IsWebURL(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// Changes ASCII letters only, independent of the locale, which is enough for comparing URL
// schemes.
std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

/// What the library checks a reviewer's program with; the document's own
/// scripts are not asked, or a copy could run anything on the reviewer's side.
std::string LibraryCheckExpression() {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const StQSEngine request(engine);
  std::string expression;
  // Looks a property up by name and reports whether it was found. The temporary key is released on
  // both outcomes; the value passed as into stays the caller's to release.
  const auto property = [&](QSHFTObject object, const char* name, QSHFTValue into) {
    const QSHFTValue key = qs.NewStringValue(engine, name);
    const bool found = qs.GetPropertyInto(object, key, into);
    qs.ReleaseValue(key);
    return found;
  };
  const QSHFTValue library = qs.NewValue(engine);
  if (property(qs.GlobalObject(engine), kLibrary, library)) {
    if (const QSHFTObject object = qs.ValueAsObject(library)) {
      const QSHFTValue value = qs.NewValue(engine);
      // A property of another type is ignored rather than converted, so it ends in the refusal
      // below, just like a missing library or property.
      if (property(object, kCheckExpression, value) && qs.ValueType(value) == kQSHFTString) {
        char* text = qs.ValueToStringCopy(value);
        expression = text != nullptr ? text : "";
        qs.FreeEngineString(text);
      }
      qs.ReleaseValue(value);
      qs.ReleaseObject(object);
    }
  }
  qs.ReleaseValue(library);
  // Refuse only after the engine's values are released. Without a check expression the copy's
  // script could not test the reviewer's program, so no script is built.
  if (expression.empty()) throw BrowserReviewRefusal(Text(IDS_SEND_FOR_REVIEW_VERSION_ERR));
  return expression;
}

std::int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// A copy of the file at the address in a temporary local file, or nothing
/// when there is none (or it cannot be read: the upload then says why).
std::optional<CHostPath> LocalCopyOf(const std::string& address) {
  const std::optional<CHostPath> remote = PathOfURI(address, MountPolicy::kNone);
  if (!remote) return std::nullopt;
  CHostPath local;
  // The temporary file exists before the copy begins, so every failure after this point has to
  // remove it. On success the caller takes over that duty, as HoldsAnotherReview does.
  local.Adopt(gHost.support->CreateTempFile(gHost.support->DefaultFileSystem(), ".pdf"));
  const std::int32_t code = CatchHostError([&] {
    CHostFile from;
    from.Open(*remote, kFileModeRead);
    CHostFile to;
    to.Open(local, kFileModeWrite);
    if (!CopyHostFile(from, to))
      RaiseHostError(kErrGeneral, "the review's document could not be copied from the server");
    to.Close();
    from.Close();
  });
  if (code == 0) return local;
  WarnOfHostError("remove the downloaded copy of a review's document", "",
                  [&] { gHost.support->RemoveFile(local.fileSys(), local.path()); });
  return std::nullopt;
}

/// Whether the address may hold a file to look into. A first upload's
/// address holds none, and opening it would tell the user it was not found;
/// one the server will not say about is opened, which says why.
bool MayHoldFile(const std::string& address) {
  if (!IsWebURL(address)) return true;
  dav::CHTTPFileSysImpl* fs = dav::HTTPFileSys();
  if (fs == nullptr) return true;
  dav::DavItemProperties properties;
  std::int32_t found = -1;
  // Not reported here: a server that will not answer the question may still hold the file, and
  // opening it next says why it failed.
  const std::int32_t raised =
      CatchHostError([&] { found = fs->GetItemProperties(address, properties); });
  // False needs three things at once: nothing raised, a result of 0, and a report that no item
  // exists. If the call raises before assigning, found is still -1 and the answer is true, so
  // doubt leads to opening the file.
  return raised != 0 || found != 0 || properties.exists;
}

/// Whether the file at the address is the copy of another review: it has a
/// browser review's script and is another document than `doc`.
bool HoldsAnotherReview(PDDoc doc, const std::string& address) {
  if (!MayHoldFile(address)) return false;
  const std::optional<CHostPath> local = LocalCopyOf(address);
  if (!local) return false;
  // The answer is kept in a variable so that the downloaded file can be removed before returning.
  const bool another = IsAnotherReviewsCopy(local->ToDIPathString(), GetDocFileID(doc, 0));
  WarnOfHostError("remove the downloaded copy of a review's document", "",
                  [&] { gHost.support->RemoveFile(local->fileSys(), local->path()); });
  return another;
}

/// The server's answer in a few words fit for the message.
std::string UploadFailureReason(const std::string& detail) {
  struct Known {
    const char* status;
    const char* reason;
  };
  static constexpr Known kKnown[] = {
      {"answered 401", "the server wants a login, and no login it takes was given"},
      {"answered 403", "the server does not allow documents to be stored there (403 Forbidden)"},
      {"answered 404", "the folder does not exist on the server (404 Not Found)"},
      {"answered 405", "the address is no folder documents can be stored in (405)"},
      {"answered 409", "the folder does not exist on the server (409 Conflict)"},
      {"answered 507", "the server has no room left for the document (507 Insufficient Storage)"},
      {"could not be reached", "the server could not be reached"},
  };
  // The first entry whose text occurs anywhere in the detail wins. "answered 404" gives the
  // missing-folder reason; a detail that matches no entry is shown unchanged, and an empty one
  // gets the general sentence.
  for (const Known& known : kKnown)
    if (detail.find(known.status) != std::string::npos) return known.reason;
  return detail.empty() ? "the server did not take it" : detail;
}

/// A new key for an entry of the stored cabinet.
std::string FreeKey(SXCabinet cabinet) {
  std::set<std::string> used;
  gHost.sxExtra->EnumerateCabinet(
      cabinet,
      [](SXCabinet, const char* key, SXCabinetEntryType, void* into) {
        // Copies the key into the set passed through the untyped pointer; answering true asks for
        // the next entry.
        static_cast<std::set<std::string>*>(into)->insert(key);
        return true;
      },
      &used);
  // Starts at the entry count and moves up past used numbers. With keys "0" and "2" the count is
  // 2, "2" is taken, and "3" is answered. The set is finite, so the loop ends.
  for (std::int32_t n = gHost.sxExtra->CabinetCount(cabinet);; ++n)
    if (!used.contains(std::to_string(n))) return std::to_string(n);
}

/// Adds a record with the copy's identifiers as another running copy of
/// the program would, through the registry's file: the registry then takes
/// it in with everything it holds.
CWorkflowInfo* AddRecordForAddress(const DocIdentifiers& ids) {
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  // Requires ids.idString to be set; RecordUploadedReview checks that before calling.
  if (CWorkflowInfo* older = registry.FindWorkflowInfoByID(*ids.idString))
    registry.RemoveRecord(*older);  // a review started again at the same address
  // The registry's pending changes, the removal above included, have to be in the file before it
  // is loaded; otherwise the write-back below would work on an outdated copy and Reload would
  // bring that state back.
  registry.Flush();
  const SXCabinet file = LoadStoredCabinetCopy(kWorkflowSection, kWorkflowStore);
  // The error code is held so that the loaded cabinet is destroyed on success and failure alike;
  // only then is the error raised again, and Reload is not reached.
  const std::int32_t code = CatchHostError([&] {
    const SXCabinet entry = gHost.sxExtra->NewCabinet();
    const IdentifierKeys keys = KeysOfSide(false);
    gHost.sxExtra->CabinetPutString(entry, keys.idString, ids.idString->c_str());
    if (!ids.permanent.empty()) WriteBytesEntry(entry, keys.permanent, ids.permanent);
    if (!ids.instance.empty()) WriteBytesEntry(entry, keys.instance, ids.instance);
    gHost.sxExtra->CabinetPutCabinet(file, FreeKey(file).c_str(), entry);
    WriteBackStoredCabinet(kWorkflowSection, kWorkflowStore, file);
  });
  gHost.sxExtra->DestroyCabinet(file);
  Reraise(code);
  registry.Reload();
  // Looked up afresh, since the record was created by Reload. The result can be null, which the
  // caller tests.
  return registry.FindWorkflowInfoByID(*ids.idString);
}

}  // namespace

void BeginBrowserReviewStart() { ++gStarts; }

void EndBrowserReviewStart() {
  // An End without a Begin does nothing. With two nested starts the first End takes the depth from
  // 2 to 1 and keeps the addresses; the second reaches 0 and clears them.
  if (gStarts > 0 && --gStarts == 0) gUploaded.clear();
}

bool IsBrowserReviewStarting() { return gStarts > 0; }

std::string UploadFolderURL(const std::string& folder) {
  std::string url = folder;
  while (!url.empty() && (url.back() == ' ' || url.back() == '\t')) url.pop_back();
  while (!url.empty() && (url.front() == ' ' || url.front() == '\t')) url.erase(0, 1);
  // An absolute path becomes a file URL first, so that the scheme and host tests below treat it
  // like a typed URL.
  if (url.starts_with("/")) url = FileURLOfPath(url);
  const std::size_t scheme = url.find("://");
  const std::string lead = Lowered(url.substr(0, scheme == std::string::npos ? 0 : scheme));
  const bool known = lead == "http" || lead == "https" || lead == "file";
  const std::size_t hostEnd = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
  const bool hasHost = lead == "file" || (hostEnd != std::string::npos && hostEnd > scheme + 3) ||
                       (hostEnd == std::string::npos && url.size() > scheme + 3);
  // This refusal also protects the next step: without "://" the lead is empty and known is false,
  // so substr is never called with npos.
  if (!known || !hasHost || url.find_first_of("\r\n") != std::string::npos)
    throw BrowserReviewRefusal(Text(IDS_UPLOAD_FOR_BBR_NO_DEST));
  url = lead + url.substr(scheme);
  if (!url.ends_with("/")) url += '/';
  return Encoded(url, false);
}

std::string BrowserReviewScript(const std::string& address, const BrowserReviewStore& store,
                                const BrowserReviewInvitees& invitees) {
  InvitationScriptValues values;
  // Throws a refusal when the library has no check expression, so this function yields either a
  // complete script or none.
  values.checkExpression = LibraryCheckExpression();
  values.versionMessage = Text(IDS_SEND_FOR_REVIEW_VERSION_ERR);
  values.storeName = ScriptStringLiteral(store.kind);
  values.storeSettings = ScriptStringLiteral(store.settings);
  values.initiator = IdentityEmail();
  values.to = invitees.to;
  values.cc = invitees.cc;
  values.sentMilliseconds = NowMilliseconds();
  // The address is escaped: it holds no line end to leave the comment by.
  return "// The browser-based review of " + Encoded(address, false) + "\n" +
         InvitationScript(values);
}

BrowserReviewCopyOf BrowserReviewCopyOfDoc(PDDoc doc) {
  // File identifier 0 is the permanent one and 1 the instance; IsAnotherReviewsCopy compares the
  // permanent one.
  return {GetDocFileID(doc, 0), GetDocFileID(doc, 1), DocDisplayName(doc)};
}

std::string BrowserReviewAddress(PDDoc doc, const std::string& folder) {
  const std::string folderURL = UploadFolderURL(folder);
  const std::string name = DocDisplayName(doc);
  const std::optional<std::string> own = DocFileURL(doc);
  if (name.empty() || !own) throw BrowserReviewRefusal(Filled(IDS_UPLOAD_FOR_BBR_NO_DEST, ""));
  // The name is escaped as a component because it must remain a single path segment under the
  // folder.
  const std::string address = folderURL + Encoded(name, true);
  if (IsWebURL(address)) return address;
  const std::optional<std::string> path = PathOfFileURL(address);
  if (!path) throw BrowserReviewRefusal(Text(IDS_UPLOAD_FOR_BBR_NO_DEST));
  std::error_code error;
  // Refuses to save the copy over the open document itself, even when the two paths are spelled
  // differently but lead to the same file. The error-code overloads keep a file system failure
  // from throwing; the comparison then counts as false.
  if (std::filesystem::exists(*path, error) &&
      std::filesystem::equivalent(*path, PathOfFileURL(*own).value_or(""), error))
    throw BrowserReviewRefusal(Filled(IDS_UPLOAD_FOR_BBR_DEST, address));
  return address;
}

// True needs both this review script and a different permanent identifier. The same document
// uploaded again gives false, and so does a PDF without the script or a file that cannot be
// opened; UploadBrowserReviewCopy then goes on to save there.
bool IsAnotherReviewsCopy(const std::filesystem::path& local, const std::string& permanentID) {
  bool another = false;
  // A probe: what does not open as a PDF document holds no review.
  CatchHostError([&] {
    const PDDoc there = gHost.forms->OpenDocFile(local.c_str());
    // The inner catch makes sure the opened document is closed even if reading its script or
    // identifier raises; the error then goes on to the outer probe, which drops it.
    const std::int32_t code = CatchHostError([&] {
      another = DocScriptNamed(there, kBrowserReviewScriptName).has_value() &&
                GetDocFileID(there, 0) != permanentID;
    });
    gHost.pdModel->CloseDoc(there);
    Reraise(code);
  });
  return another;
}

std::string UploadRefusalText(const std::string& address, const std::string& detail) {
  return Filled(IDS_UPLOAD_FOR_BBR_HTTP_UPLOAD_FAILED, address, UploadFailureReason(detail));
}

void RememberUploadFolder(const std::string& address) {
  const std::string folderURL = address.substr(0, address.rfind('/') + 1);
  CVXPrefMgr::Instance().SetValue(kLastFolderPref, CAgg(ReviewText(folderURL)));
}

void SaveBrowserReviewCopy(PDDoc doc, const std::string& address, const BrowserReviewStore& store,
                           const BrowserReviewInvitees& invitees,
                           const std::filesystem::path& target) {
  // Built before the guarded block, so a refusal from the script keeps its own message instead of
  // becoming a failed save.
  const std::string script = BrowserReviewScript(address, store, invitees);
  const std::int32_t code = CatchHostError([&] {
    // The document's own review scripts stay out of the copy: it carries
    // the one script of this review.
    const StReviewScriptsSetAside aside(doc);
    if (!aside.ok())
      RaiseHostError(kErrGeneral, "the document's own review scripts could not be set aside");
    // Must follow the setting aside, or this script could be put away with the others. Both guards
    // have to live through the save; they end in reverse order, this one first.
    const StDocScriptAdded added(doc, kBrowserReviewScriptName, script);
    const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, target.c_str()};
    gHost.pdModel->SaveDocWithParams(doc, &params);
  });
  if (code != 0)
    throw BrowserReviewRefusal(
        Filled(IDS_UPLOAD_FOR_BBR_FILE_UPLOAD_FAILED, address, HostErrorText(code)));
}

std::string UploadBrowserReviewCopy(PDDoc doc, const std::string& folder,
                                    const BrowserReviewStore& store,
                                    const BrowserReviewInvitees& invitees) {
  const std::string address = BrowserReviewAddress(doc, folder);
  const bool web = IsWebURL(address);
  // Has to run before the save, which writes to this very address.
  if (HoldsAnotherReview(doc, address))
    throw BrowserReviewRefusal(Filled(IDS_UPLOAD_FOR_BBR_DEST, address));
  const std::string target = web ? address : PathOfFileURL(address).value_or("");
  try {
    SaveBrowserReviewCopy(doc, address, store, invitees, target);
  } catch (const BrowserReviewRefusal&) {
    // A local refusal already names its cause. For a web address it is replaced by one built from
    // the file system's last error, which says more about the server's answer.
    if (!web) throw;
    const dav::CHTTPFileSysImpl* fs = dav::HTTPFileSys();
    throw BrowserReviewRefusal(UploadRefusalText(address, fs != nullptr ? fs->lastError() : ""));
  }
  // Reached only after a completed save, so a refused upload neither opens the way to a record or
  // invitation nor changes the remembered folder.
  gUploaded.insert(address);
  RememberUploadFolder(address);
  return address;
}

void RecordInitiatorReview(PDDoc doc, const std::string& address, const BrowserReviewStore& store,
                           const BrowserReviewInvitees& invitees) {
  if (!gUploaded.contains(address))
    throw BrowserReviewRefusal(Filled(IDS_UPLOAD_FOR_BBR_NO_DEST, address));
  RecordUploadedReview(BrowserReviewCopyOfDoc(doc), address, store, invitees);
}

// Does not consult gUploaded: the caller vouches that the copy is at the address. The identifiers
// come from copy, so no document has to be open.
void RecordUploadedReview(const BrowserReviewCopyOf& copy, const std::string& address,
                          const BrowserReviewStore& store, const BrowserReviewInvitees& invitees) {
  DocIdentifiers ids;
  ids.idString = DocIDStringOfURL(address);
  ids.permanent = copy.permanent;
  ids.instance = copy.instance;
  if (!ids.idString) throw BrowserReviewRefusal(Filled(IDS_UPLOAD_FOR_BBR_NO_DEST, address));
  CWorkflowInfo* info = AddRecordForAddress(ids);
  if (info == nullptr) RaiseHostError(kErrGeneral, "the review's record could not be kept");
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  // Holds the registry suspended while the fields are set one by one, until the function returns;
  // MarkChanged then reports the finished record once, not a half-filled one.
  const StWorkflowSuspend suspended(registry);
  info->SetWorkflowType(WorkflowType::kBrowser);
  info->SetBool("direction", false);
  info->SetString("remoteURL", address);
  info->SetString("to", invitees.to);
  if (!invitees.cc.empty()) info->SetString("cc", invitees.cc);
  DateTimeRec now{};
  gHost.coreTool->CurrentDate(&now);
  info->SetDate("sentDate", now);
  info->SetString(
      "initJS", StoreScript(ScriptStringLiteral(store.kind), ScriptStringLiteral(store.settings)));
  info->SetString("title", copy.title);
  registry.MarkChanged(nullptr, false);
}

std::string BrowserReviewLink(const std::string& address) {
  // The address becomes the value of a parameter inside another URL, so it is escaped again as a
  // component, although it is already an escaped URL.
  return "verdant:Review?openURL=" + Encoded(address, true);
}

std::string BrowserReviewInvitationText(const std::string& address, const std::string& message) {
  return message + "\n\n" + address + "\n\n" + BrowserReviewLink(address) + "\n";
}

void SendBrowserReviewInvitation(const std::string& address, const BrowserReviewInvitees& invitees,
                                 const std::string& subject, const std::string& message) {
  // The upload is what counts here: an address in gUploaded is enough, and the registry is not
  // asked for a record.
  if (!gUploaded.contains(address))
    throw BrowserReviewRefusal(Filled(IDS_UPLOAD_FOR_BBR_NO_DEST, address));
  ReviewMail mail;
  mail.to = invitees.to;
  mail.cc = invitees.cc;
  mail.subject = subject;
  mail.message = BrowserReviewInvitationText(address, message);
  // The wizard shows the refusal: the one alert says why the mail failed.
  mail.report = false;
  // The mail's error code becomes a refusal: the general sentence, then a blank line and the
  // host's reason, or the sentence alone when the host has no text for the code.
  if (const std::int32_t code = CatchHostError([&] { SendReviewMail(mail); }); code != 0) {
    const std::string why = HostErrorText(code);
    throw BrowserReviewRefusal(Text(IDS_INVITE_NOT_SENT_NO_MAIL) +
                               (why.empty() ? "" : "\n\n" + why));
  }
}

}  // namespace vidadi
