/*
 * Hooks into the host's forms plug-in for FDF files that carry review comments. On opening, the
 * FDF's identifier is matched to a review record, and either the copy inside the package or the
 * review's own document becomes the target. On import, the annotations go into that target as one
 * undoable step, on behalf of the reviewer who sent them. On export, the document's comments
 * become a new FDF or are merged into the one at hand. The hooks answer through the shared record:
 * `target` names the document, `proceed` set to 0 stops the import, and `fdf` takes the export.
 */
#include "review/mail/returned_comments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "review/collab/collab_mgr.h"
#include "review/fdf/fdf_comment_export.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/fdf/reviewer_filters.h"
#include "review/mail/embedded_copy.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"
#include "string_ids.h"
#include "ui/alerts/rich_alert.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr const char* kConfirmMergePref = "confirmEBRMerge";
constexpr const char* kProxyKey = "reviewProxy";
// Has to agree with the name "1.3" that OnFDFExportComments writes when the version found is
// lower.
constexpr double kCommentsVersion = 1.3;

const ZilTable& Zil() { return *gHost.zil.table; }
SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

// The entry can be missing, so code that reads a foreign FDF tests the type of the answer first.
ZilObj FDFDictOf(ZilDoc fdf) { return Zil().DictGet(Zil().DocRoot(fdf), Atom("FDF")); }

// `object` must be a string; the callers test its type. The host's buffer is copied by length and
// then freed.
std::string StringBytes(ZilObj object) {
  std::size_t length = 0;
  char* bytes = Zil().CopyStringBytes(object, &length);
  std::string out = bytes == nullptr ? std::string() : std::string(bytes, length);
  if (bytes != nullptr) gHost.support->Free(bytes);
  return out;
}

/// Copies each entry into a dictionary of another document.
struct EntryCopy {
  ZilDoc doc;
  ZilObj dict;
};

// Called by Enumerate for an entry of the source dictionary; `data` is the caller's EntryCopy. The
// value is copied into the target's document first, because the source document is closed
// afterwards. Answering true keeps the enumeration going after a failed entry.
bool CopyFDFEntry(ZilObj key, ZilObj value, void* data) {
  const auto* copy = static_cast<EntryCopy*>(data);
  // One entry that cannot be copied leaves the others.
  WarnOfHostError("copy an entry into the exported comments", "", [&] {
    gHost.zil->DictPut(copy->dict, gHost.zil->NameValue(key),
                       gHost.zil->CopyObject(value, copy->doc, true));
  });
  return true;
}

/// An FDF whose /F is a web or file address belongs to a document on the
/// web, never to an e-mail review.
bool NamesOnlineDoc(ZilObj dict) {
  const ZilObj file = Zil().DictGet(dict, Atom("F"));
  // A package that carries its document has a dictionary here and not a string, so it passes as an
  // e-mail review's.
  if (Zil().ObjectType(file) != kZilString) return false;
  const std::string text = StringBytes(file);
  // "http:" does not cover "https:", whose fifth character is an "s", so both are listed. The
  // comparison minds case.
  for (const char* scheme : {"ftp:", "http:", "https:", "file:"})
    if (text.size() > std::char_traits<char>::length(scheme) - 1 && text.starts_with(scheme))
      return true;
  return false;
}

bool ConfirmMerge() {
  // Without a preference manager the answer is true, so the user is asked before comments are
  // merged.
  return !CVXPrefMgr::HasInstance() || CVXPrefMgr::Instance().GetValue(kConfirmMergePref).AsBool();
}

void Notice(PDDoc doc, StringId message) {
  const CHostText text(message);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = doc == nullptr ? nullptr : gHost.verdView->DocOfPDDoc(doc);
  alert.iconType = kVerdAlertStop;
  alert.message = text.get();
  alert.buttons[0].shown = 1;
  gHost.verdView->ShowAlert(&alert);
}

/// A PDF text string as UTF-8.
std::string PDFTextUtf8(const std::string& bytes) {
  // FE FF marks big-endian UTF-16; the two mark bytes are left out of the text. Without the mark
  // the bytes are read in the PDF text encoding.
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
    return ReviewUtf8(CHostText(bytes.data() + 2, bytes.size() - 2, kUnicodeUTF16BE));
  return ReviewUtf8(CHostText(bytes.c_str(), HostTextForm::kPDFText));
}

/// Who signed the package's comments, as the merge question names them:
/// "Ann, Ben", each once, in the package's order; "" when none signed.
std::string PackageAuthors(ZilDoc fdf) {
  constexpr int kNamesShown = 5;  // a longer list is cut with "..."
  const ZilObj annots = Zil().DictGet(FDFDictOf(fdf), Atom("Annots"));
  if (Zil().ObjectType(annots) != kZilArray) return {};
  std::vector<std::string> names;
  bool more = false;
  for (std::int32_t i = 0; i < Zil().ElementCount(annots); ++i) {
    const ZilObj author = Zil().DictGet(Zil().ArrayGet(annots, i), Atom("T"));
    if (Zil().ObjectType(author) != kZilString) continue;
    const std::string name = PDFTextUtf8(StringBytes(author));
    // Repeats are passed over before the limit is tested, so a sixth comment by one of five known
    // authors adds no "...". A sixth different name ends the loop: "A, B, C, D, E, ...".
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (static_cast<int>(names.size()) == kNamesShown) {
      more = true;
      break;
    }
    names.push_back(name);
  }
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return more ? list + ", ..." : list;
}

/// Asks the review's initiator whether a reviewer's comments come in,
/// naming whose they are.
bool OfferMerge(PDDoc master, ZilDoc fdf) {
  RichAlertEntry entries[] = {{.textId = IDS_MERGE_CONFIRM1}, {.textId = IDS_MERGE_CONFIRM2}};
  const std::string authors = PackageAuthors(fdf);
  std::string first = ReviewUtf8(CHostText(IDS_MERGE_CONFIRM_FROM));
  if (const std::size_t at = first.find("{reviewers}"); at != std::string::npos)
    first.replace(at, std::strlen("{reviewers}"), authors);
  const CHostText from = ReviewText(first);
  // The entry points into `from`, which therefore has to live until the dialog has closed. With no
  // author known the general first line stays.
  if (!authors.empty()) entries[0] = {.text = from.get()};
  RichAlertDesc desc;
  desc.doc = master == nullptr ? nullptr : gHost.verdView->DocOfPDDoc(master);
  desc.kind = 3;
  desc.titleId = IDS_MERGE_CONFIRM_TITLE;
  desc.entries = entries;
  desc.entryCount = 2;
  desc.button1Id = IDS_YES;
  desc.button2Id = IDS_NO;
  // Any result other than the first button's counts as a refusal.
  return RunFancyAlertDialog(desc) == kRichAlertOk;
}

}  // namespace

// Finds the review record an FDF belongs to, or null. The path goes from the FDF's identifier to a
// key in the document store, from there to the stored entry and from its ID to the record; a step
// that finds nothing ends the search.
CWorkflowInfo* FindInfoForFDF(ZilDoc fdf) {
  if (fdf == nullptr) return nullptr;
  const ZilObj dict = FDFDictOf(fdf);
  if (Zil().ObjectType(dict) != kZilDict || NamesOnlineDoc(dict)) return nullptr;
  ZilObj id = Zil().DictGet(dict, Atom("ID"));
  // The identifier may be a bare string or the usual pair, whose first element is the permanent
  // part. An empty array becomes a null object, which the string test below turns away.
  if (Zil().ObjectType(id) == kZilArray)
    id = Zil().ElementCount(id) > 0 ? Zil().ArrayGet(id, 0) : Zil().NewNull();
  if (Zil().ObjectType(id) != kZilString) return nullptr;
  DocIdentifiers ids;
  ids.permanent = StringBytes(id);
  if (ids.permanent.empty()) return nullptr;
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  CDocDataStore& store = registry.Store();
  const std::string key = store.FindEntryKey(ids, nullptr, false, nullptr);
  // The store is asked for an entry only when a key was found.
  const SXCabinet entry = key.empty() ? nullptr : store.EntryOf(key);
  if (entry == nullptr) return nullptr;
  // A proxy names the record of the review it stands for.
  const char* proxy = gHost.sxExtra->CabinetGetString(entry, kProxyKey);
  const char* localID = gHost.sxExtra->CabinetGetString(entry, "localID");
  // The proxy's ID goes before the entry's own; with neither, the search runs with an empty ID.
  return registry.FindWorkflowInfoByID(proxy != nullptr ? proxy : localID ? localID : "");
}

// Chooses the document that an opened FDF's comments go into. A package that carries a copy is
// opened as that copy; otherwise the review's document is sought in the record, then among the
// open documents, then on disk. A target set by someone else is left alone, as are FDFs without a
// record and browser reviews.
void OnFDFOpen(FormsFDFRecord* record, void*) {
  if (record == nullptr || record->target != nullptr) return;
  CWorkflowInfo* info = FindInfoForFDF(record->fdf);
  if (info == nullptr || info->GetWorkflowType() == WorkflowType::kBrowser) return;
  // The reviewer's copy came inside the package: it is written out and
  // opened, the comments go into it, and its merge into the review's own
  // document is offered as for any copy that comes back.
  const ZilObj carried = Zil().DictGet(FDFDictOf(record->fdf), Atom("F"));
  // With the merge question switched off in the preferences, a carried copy is not opened and the
  // comments go straight to the review's document.
  if (ConfirmMerge() && Zil().ObjectType(carried) == kZilDict) {
    record->target = OpenEmbeddedCopy(carried);
    return;
  }
  PDDoc master = info->doc();
  // Not bound yet: the document in front, or the one the running script
  // is for, when the record is its own.
  const QSHFTTable& qs = *gHost.qshft.table;
  const VXDoc front = gHost.verdView->GetActiveDoc();
  const QSHFTObject scriptDoc = qs.CurrentDocObject(qs.GetAppEngine());
  const PDDoc candidates[] = {
      front == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(front),
      scriptDoc == nullptr ? nullptr : static_cast<PDDoc>(qs.GetPrivateData(scriptDoc, "PDDoc"))};
  // A candidate counts just when its own record is this one; otherwise the comments could land in
  // whatever document happens to be in front. The first match wins, so the front document goes
  // before the script's.
  for (const PDDoc candidate : candidates) {
    if (master == nullptr && candidate != nullptr &&
        CWorkflowMgr::GetInstance().FindWorkflowInfo(candidate, false) == info)
      master = candidate;
  }
  if (master == nullptr) {
    // The review's own document, where the initiator keeps it.
    const std::optional<std::string> place = info->GetString("localPathName");
    // A record without a usable place gives no path; the open is then skipped and the user gets
    // the same notice as for a failed one.
    const std::optional<std::string> path = place ? PathOfFileURL(*place) : std::nullopt;
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    if (mgr != nullptr) mgr->BeginOpeningMaster();
    // The error is caught so that EndOpeningMaster follows BeginOpeningMaster even when the open
    // fails.
    const std::int32_t code = CatchHostError([&] {
      if (path) master = gHost.verdView->OpenDocAtPath(path->c_str());
    });
    if (mgr != nullptr) mgr->EndOpeningMaster();
    if (code != 0 || master == nullptr) {
      Notice(nullptr, IDS_IMPORT_FDF_NO_REVIEW_DOC);
      record->proceed = 0;
      return;
    }
  }
  // The comments go into the review's document, and only when its
  // initiator agrees to take them.
  record->target = master;
  // The tests run from left to right, so the question appears just for a record of direction 0 and
  // with the preference on. A "no" leaves the target set and stops the import through `proceed`.
  if (info->GetDirection() == 0 && ConfirmMerge() && !OfferMerge(master, record->fdf))
    record->proceed = 0;
}

// Brings the FDF's annotations into the chosen target. An FDF without annotations returns before
// the batch begins, so it leaves no empty undo step.
void OnFDFImportComments(FormsFDFRecord* record, void*) {
  if (record == nullptr || record->target == nullptr || record->fdf == nullptr) return;
  const ZilObj dict = FDFDictOf(record->fdf);
  if (Zil().ObjectType(dict) != kZilDict) return;
  const ZilObj annots = Zil().DictGet(dict, Atom("Annots"));
  if (Zil().ObjectType(annots) != kZilArray || Zil().ElementCount(annots) < 1) return;
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  // The batch makes one undo step of all the imported comments. It is ended before the result is
  // looked at, so that an import answering with an error does not leave it open.
  factory->BeginBatch(record->target);
  // A returned file's comments are its reviewer's: none comes in in place
  // of someone else's comment.
  const CVXCollabMgr* collab = CVXCollabMgr::Get();
  // The import is told the sender's name and the user's, to keep the two apart. Without a
  // collaboration manager the user's name is empty.
  const ReturnedComments returned{
      ReviewerOfFDF(record->fdf),
      collab != nullptr ? ReviewUtf8(collab->GetUserName(record->target)) : std::string()};
  const std::int32_t result =
      ImportFDFComments(record->target, false, record->fdf, nullptr, &returned);
  const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_IMPORT));
  const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_IMPORT));
  factory->EndBatch(record->target, undo.get(), redo.get(), false);
  // A positive result sets `proceed`; zero leaves it as it came, and a negative result is a
  // negated host error code.
  if (result > 0) record->proceed = 1;
  if (result >= 0) return;
  const std::int32_t code = -result;
  constexpr std::int32_t kNotAllowedGroup = 3, kNotAllowedNumber = 40;
  // Bits 16 to 23 of a code hold its group and the low 16 bits its number: 0x40030028 gives group
  // 3 and number 40. This one refusal is explained to the user and stops the import; other codes
  // are raised.
  if (((code >> 16) & 0xFF) == kNotAllowedGroup && (code & 0xFFFF) == kNotAllowedNumber) {
    Notice(record->target, IDS_IMPORT_FDF_NOT_ALLOWED);
    record->proceed = 0;
    return;
  }
  RaiseAnsweredError(code);
}

// Adds the document's comments to an FDF export, if the flags ask for them. The steps after the
// export itself log their failures and go on, so one that fails does not cost the user the whole
// export.
void OnFDFExportComments(FormsFDFRecord* record, void*) {
  if (record == nullptr || record->target == nullptr || (record->flags & kFDFExportComments) == 0)
    return;
  std::int32_t status = 0;
  FdfExportOptions options;
  const ZilDoc made = ExportCommentsToFDF(record->target, nullptr, options, status);
  if (made == nullptr) RaiseAnsweredError(status < 0 ? -status : kErrGeneral);
  // With no FDF yet, the new one is handed to the record and stays open. Otherwise its entries are
  // copied into the record's FDF and it is closed here, since nobody else holds it.
  if (record->fdf == nullptr) {
    record->fdf = made;
  } else {
    ZilObj dict = FDFDictOf(record->fdf);
    if (Zil().ObjectType(dict) != kZilDict) {
      Zil().DictPut(Zil().DocRoot(record->fdf), Atom("FDF"), Zil().NewDict(record->fdf, false, 5));
      // Read again after the put, so that the copied entries go into the dictionary the root now
      // holds.
      dict = FDFDictOf(record->fdf);
    }
    EntryCopy copy{record->fdf, dict};
    WarnOfHostError("copy the exported comments", record->target,
                    [&] { Zil().Enumerate(FDFDictOf(made), &CopyFDFEntry, &copy); });
    WarnOfHostError("close the exported comments' FDF", "", [&] { Zil().CloseDoc(made); });
  }
  // Comes after the merge, which may itself have brought an "F" entry along.
  if ((record->flags & kFDFExportDropFile) != 0)
    WarnOfHostError("leave the document's file out of the exported comments", "",
                    [&] { Zil().DictRemove(FDFDictOf(record->fdf), Atom("F")); });
  WarnOfHostError("write the version of the exported comments", "", [&] {
    const ZilObj root = Zil().DocRoot(record->fdf);
    const ZilObj version = Zil().DictGet(root, Atom("Version"));
    double number = 0;
    if (Zil().ObjectType(version) == kZilName)
      number = std::atof(gHost.core->AtomText(Zil().NameValue(version)));
    // A missing version counts as 0 and a name such as "1.2" reads as lower, so both are set to
    // 1.3; "1.4" stays, so a newer file is not marked down.
    if (number < kCommentsVersion)
      Zil().DictPut(root, Atom("Version"), Zil().NewName(record->fdf, false, Atom("1.3")));
  });
}

bool RegisterFormsCallbacks() {
  // A host without the forms plug-in, or with one that takes no callbacks, is no failure: there is
  // nothing to hook into.
  if (!IsPresent(gHost.forms) || gHost.forms->RegisterFDFCallback == nullptr) return true;
  // Start-up answers false; the plug-in goes on without the FDF hooks.
  return Guarded(false, WarnOnError("register the FDF hooks", ""), [] {
    gHost.forms->RegisterFDFCallback(kFDFCallbackImport, &OnFDFImportComments, nullptr);
    gHost.forms->RegisterFDFCallback(kFDFCallbackOpen, &OnFDFOpen, nullptr);
    gHost.forms->RegisterFDFCallback(kFDFCallbackExport, &OnFDFExportComments, nullptr);
    return true;
  });
}

bool UnregisterFormsCallbacks() {
  if (!IsPresent(gHost.forms) || gHost.forms->UnregisterFDFCallback == nullptr) return true;
  // At shutdown the log is the one place left to say it.
  return Guarded(false, WarnOnError("unregister the FDF hooks", ""), [] {
    // The kinds and functions must be the same pairs that RegisterFormsCallbacks passed; they are
    // taken off in the reverse order.
    gHost.forms->UnregisterFDFCallback(kFDFCallbackExport, &OnFDFExportComments, nullptr);
    gHost.forms->UnregisterFDFCallback(kFDFCallbackOpen, &OnFDFOpen, nullptr);
    gHost.forms->UnregisterFDFCallback(kFDFCallbackImport, &OnFDFImportComments, nullptr);
    return true;
  });
}

}  // namespace vidadi
