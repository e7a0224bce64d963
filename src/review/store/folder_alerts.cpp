/*
 * Builds a caution alert from a message and a detail text and shows it over the document's window.
 * The public overloads differ in where the reason comes from: a code, a problem or a list of
 * refused files. Each has Line put place and reason together, then hands the result to Show.
 */
#include "review/store/folder_alerts.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "verd_alert.h"
#include "verd_files.h"

namespace vidadi {

namespace {

std::string ReasonOf(std::int32_t code) {
  // Codes come either bare or offset by kFileErrorBase, and both forms get the same words:
  // kFileErrorBase + kFileErrDenied and kFileErrDenied both read "permission denied". From
  // kFileErrorBase + 0x100 on, a code is left whole.
  const std::int32_t file =
      code >= kFileErrorBase && code < kFileErrorBase + 0x100 ? code - kFileErrorBase : code;
  switch (file) {
    case 0:
      return "";
    case kFileErrNotFound:
      return "it does not exist";
    case kFileErrDenied:
      return "permission denied";
    case kFileErrExists:
      return "a file is in the way";
    case kFileErrIsFolder:
      return "a folder is in the way";
    case kFileErrNoSpace:
      return "the disk is full";
    case kFileErrBadPath:
      return "the name is not a usable path";
    case kFileErrIO:
      return "the system could not read or write it";
    default:
      break;
  }
  // Takes the code as it came, not the reduced one, since the host knows it by its full number.
  return HostErrorText(code);
}

void Show(PDDoc doc, StringId message, const std::string& detail) {
  // The failure itself is the caller's to answer; a message that cannot be shown is logged.
  Guarded(false, WarnOnError("show a review folder's message", ""), [&] {
    CHostText text(message);
    if (!detail.empty())
      text.Append(CHostText(detail.c_str(), HostTextForm::kUnicode, kUnicodeUTF8));
    // The record holds only the handles of both texts, so they must live until ShowAlert returns.
    const CHostText ok(IDS_OK);
    VerdAlertRecord alert{};
    alert.size = sizeof alert;
    alert.parent = doc == nullptr ? nullptr : gHost.verdView->DocOfPDDoc(doc);
    alert.iconType = kVerdAlertCaution;
    alert.message = text.get();
    alert.buttons[0].shown = 1;
    alert.buttons[0].text = ok.get();
    gHost.verdView->ShowAlert(&alert);
    return true;
  });
}

// With "/r/a.fdf" and "permission denied" this gives a blank line, then "/r/a.fdf: permission
// denied."; without a reason the colon goes too. Without a place the reason is dropped as well.
std::string Line(const std::string& where, const std::string& reason) {
  if (where.empty()) return "";
  return "\n\n" + where + (reason.empty() ? "" : ": " + reason) + ".";
}

}  // namespace

void ShowFolderAlert(PDDoc doc, StringId message, const std::string& where, std::int32_t code) {
  Show(doc, message, Line(where, ReasonOf(code)));
}

void ShowFolderAlert(PDDoc doc, StringId message, const std::string& where,
                     const FolderProblem& problem) {
  Show(doc, message, Line(where, problem.reason.empty() ? ReasonOf(problem.code) : problem.reason));
}

void ShowFolderAlert(PDDoc doc, StringId message, const std::vector<RefusedEntry>& files) {
  std::string detail;
  for (const RefusedEntry& file : files) detail += Line(file.where, file.why);
  Show(doc, message, detail);
}

}  // namespace vidadi
