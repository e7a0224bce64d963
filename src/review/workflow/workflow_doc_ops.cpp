// A review record and its document: moving the record to a copy the user
// located, finding and showing the document, its name and link, and the
// toolbars a review asks for.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/percent_coding.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr const char* kLinkPrefix = "verdant:Review?open=";

/// The text of a percent-escaped URL part (the bytes as they are when it
/// does not decode).
std::string Unescaped(std::string_view text) {
  std::size_t length = 0;
  char* decoded = PercentDecode(text.data(), text.size(), &length);
  if (decoded == nullptr) return std::string(text);
  std::string out(decoded, length);
  gHost.support->Free(decoded);
  return out;
}

/// Asks a question with OK and Cancel over the document; true for OK.
bool Ask(VXDoc parent, const CHostText& message) {
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = parent;
  alert.iconType = kVerdAlertQuestion;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  alert.buttons[1].shown = 1;
  return gHost.verdView->ShowAlert(&alert) == 1;
}

void Tell(VXDoc parent, StringId message) {
  const CHostText text(message);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = parent;
  alert.iconType = kVerdAlertCaution;
  alert.message = text.get();
  alert.buttons[0].shown = 1;
  gHost.verdView->ShowAlert(&alert);
}

/// The PDF file the user chooses, or nothing when the user cancels.
std::optional<std::string> ChoosePDF() {
  std::optional<std::string> chosen;
  const std::string label = ReviewUtf8(CHostText(IDS_PDF_FILES));
  gHost.verdViewUI->ChooseOpenFiles(
      label.c_str(), "pdf",
      [](const char* path, void* data) {
        *static_cast<std::optional<std::string>*>(data) = path;
        return false;  // one file is enough
      },
      &chosen);
  return chosen;
}

/// Opens a file in a window; null when it does not open (the window has
/// said why).
VXDoc OpenInWindow(const std::string& path) {
  VXDoc shown = nullptr;
  // The window tells the user why a file does not open; the log keeps it too.
  WarnOfHostError("open the review's document", path,
                  [&] { shown = gHost.verdView->OpenDocInWindow(path.c_str()); });
  return shown;
}

}  // namespace

void CWorkflowInfo::SetLocation(PDDoc doc, bool urlFlag) {
  const std::optional<std::string> url = DocFileURL(doc);
  if (!url) return;
  SetString(urlFlag ? "remoteURL" : "localPathName", *url);
  Remove(urlFlag ? "localPathName" : "remoteURL");
}

void CWorkflowInfo::MoveToDoc(PDDoc doc) { mgr_.MoveRecord(*this, doc); }

std::string CWorkflowInfo::LocalPath() const {
  const std::optional<std::string> url = GetString("localPathName");
  if (!url || !url->starts_with(kFileScheme)) return {};
  return Unescaped(std::string_view(*url).substr(kFileScheme.size()));
}

std::string CWorkflowInfo::GetDocName() const {
  const auto fileName = [&] { return std::filesystem::path(LocalPath()).filename().string(); };
  const auto remoteName = [&]() -> std::string {
    const std::string url = GetString("remoteURL").value_or("");
    const std::size_t slash = url.rfind('/');
    if (slash == std::string::npos || slash + 1 == url.size()) return url;
    return Unescaped(std::string_view(url).substr(slash + 1));
  };
  switch (GetWorkflowType()) {
    case WorkflowType::kEmail:
      return fileName();
    case WorkflowType::kBrowser:
      return remoteName();
    case WorkflowType::kShared:
      return Has("localPathName") ? fileName() : remoteName();
    case WorkflowType::kApproval:
      break;
  }
  return {};
}

VXDoc CWorkflowInfo::OpenDoc(bool ask) {
  if (doc_ != nullptr) {
    if (const VXDoc shown = gHost.verdView->DocOfPDDoc(doc_)) {
      gHost.verdView->BringDocToFront(shown);
      return shown;
    }
  }
  if (const std::optional<std::string> url = GetString("remoteURL")) {
    // A shared review's document on a web server opens here, where its
    // review is; a browser review's page belongs in the browser.
    if (GetWorkflowType() == WorkflowType::kShared) return OpenInWindow(*url);
    const WebLinkOpenOptions options{sizeof(WebLinkOpenOptions), "_blank"};
    gHost.webLink->OpenURL(nullptr, url->c_str(), 0, &options);
    return nullptr;
  }
  std::error_code error;
  if (const std::string path = LocalPath(); !path.empty() && std::filesystem::exists(path, error))
    if (const VXDoc shown = OpenInWindow(path)) return shown;
  if (!ask) return nullptr;

  CHostText question(IDS_NO_REVIEW_DOC_BROWSE);
  question.ReplacePlaceholder("%docname%", ReviewText(GetDocName()));
  // Until a document of this review is open, or the user gives up.
  while (Ask(nullptr, question)) {
    const std::optional<std::string> chosen = ChoosePDF();
    if (!chosen) return nullptr;
    const VXDoc shown = OpenInWindow(*chosen);
    if (shown == nullptr) continue;
    const PDDoc doc = gHost.verdView->PDDocOfDoc(shown);
    const CWorkflowInfo* other = mgr_.FindWorkflowInfo(doc, false);
    if (other != nullptr && other != this && other->GetWorkflowType() != WorkflowType::kShared) {
      Tell(shown, IDS_FILE_IS_ALREADY_A_REVIEW);
      gHost.verdView->CloseDocWindow(shown);
      continue;
    }
    if (other != this) MoveToDoc(doc);
    gHost.verdView->BringDocToFront(shown);
    return shown;
  }
  return nullptr;
}

void CWorkflowInfo::ShowToolbars(VXDoc doc, CWorkflowInfo* record) {
  if (record == nullptr && doc != nullptr && CWorkflowMgr::HasInstance())
    record = CWorkflowMgr::GetInstance().FindWorkflowInfo(gHost.verdView->PDDocOfDoc(doc), false);
  if (record == nullptr) return;
  std::vector<const char*> names;
  switch (record->GetWorkflowType()) {
    case WorkflowType::kApproval:
      return;
    case WorkflowType::kEmail:
      if (record->GetBool("autoShowCommentingToolbar", false)) names.push_back("Commenting");
      if (record->GetBool("autoShowAdvCommentingToolbar", false)) names.push_back("AdvCommenting");
      if (record->GetBool("autoShowMeasuringToolbar", false)) names.push_back("Measuring");
      break;
    default:
      names.push_back("Commenting");
      break;
  }
  // A toolbar this program does not have is not asked for.
  for (const char* name : names)
    if (const VerdToolbar toolbar = gHost.verdView->GetToolbarByName(name))
      gHost.verdView->SetToolbarShown(toolbar, true);
}

}  // namespace vidadi
