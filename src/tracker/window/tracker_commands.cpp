// The tracker window's commands: its toolbar buttons, subscribing,
// removing, converting to PDF, and the status line of an article's
// enclosure with its opening.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/files/url_parts.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/text/host_text.h"
#include "sync/filesys/resource_content_file.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/subscribe_dialog.h"
#include "tracker/window/vx_tracker.h"
#include "ui/views/view_suites.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kKilobyte = 1024;
// 1024 KB is still shown in kilobytes; 1025 KB is the first size shown in megabytes, as 1.
constexpr std::int64_t kLargestKB = 1025;  // from here the line counts megabytes

bool IsSuccess(std::int32_t status) { return status >= 200 && status <= 399; }

// The address must split cleanly and be http, https or file; an empty one fails before it is
// parsed.
bool IsFeedAddress(const std::string& url) {
  URLParts parts;
  if (url.empty() || SplitURL(url.c_str(), &parts) != kURLOk) return false;
  return parts.kind == URLKind::kHttp || parts.kind == URLKind::kHttps ||
         parts.kind == URLKind::kFile;
}

// The search goes on behind the inserted value, so a value that itself contains the placeholder is
// not expanded again and the loop ends.
std::string Replaced(std::string text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

// The alert record carries just the handles of the two host texts, so both must live until
// ShowAlert returns.
void Tell(StringId message, const std::string& url) {
  const std::string text = Replaced(TrackerText(message), "{URL}", url);
  const CHostText host(text.data(), text.size(), kUnicodeUTF8);
  const CHostText ok(IDS_OK);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.iconType = kVerdAlertStop;
  alert.message = host.get();
  alert.buttons[0] = {1, ok.get()};
  gHost.verdView->ShowAlert(&alert);
}

// One row of the toolbar. With a null icon InstallButtons skips the label, help and procedures, so
// the IDS_OK entries of the separator row are fillers that are not read.
struct Button {
  const char* name;
  const char* icon;  // null: a separator
  StringId label;
  StringId help;
  VerdToolButtonExecuteProc execute;
  VerdToolButtonTestProc enable;
};

// Wraps a button's action: the window is looked up at the click, not captured, so a click with no
// window open does nothing. Errors are reported to the user, who asked for the action.
template <typename F>
void Run(F&& body) {
  Guarded(0, ReportToUser, [&] {
    if (CVXTracker* tracker = CVXTracker::Get()) body(*tracker);
    return 0;
  });
}

// Answers false both when the window is closed and when the test fails with an error.
template <typename F>
bool Test(F&& body) {
  // An enable procedure is asked at every update of the menu: the item is greyed, not a failure to
  // repeat in the log.
  return Guarded(false, [&] {
    CVXTracker* tracker = CVXTracker::Get();
    return tracker != nullptr && body(*tracker);
  });
}

const Button kButtons[] = {
    {"CVXDefaultContainer:Subscribe", "A_Add_Lg_N.png", IDS_RSS_SUBSCRIBE_BUTTON,
     IDS_RSS_SUBSCRIBE_BUTTON_HELP, [](void*) { Run([](CVXTracker& t) { t.Subscribe(); }); },
     nullptr},
    {"CVXDefaultContainer:Remove", "A_Remove_Lg_N.png", IDS_RSS_REMOVE_BUTTON,
     IDS_RSS_REMOVE_BUTTON_HELP, [](void*) { Run([](CVXTracker& t) { t.RemoveSelected(); }); },
     [](void*) { return Test([](CVXTracker& t) { return t.CanRemoveSelected(); }); }},
    {"CVXDefaultContainer:S0", nullptr, IDS_OK, IDS_OK, nullptr, nullptr},
    {"CVXDefaultContainer:Sync", "A_SendReceive_Lg_N.png", IDS_RSS_REFRESH_BUTTON,
     IDS_RSS_REFRESH_BUTTON_HELP,
     [](void*) {
       // The selection may have gone since the button was last enabled, so it is checked again
       // here.
       Run([](CVXTracker& t) {
         if (t.Selected() != nullptr)
           t.manager().SyncResources(t.Selected()->GetResourceId(), true);
       });
     },
     [](void*) { return Test([](CVXTracker& t) { return t.CanSyncSelected(); }); }},
    {"CVXDefaultContainer:NextUnread", "A_Down_Lg_N.png", IDS_RSS_NEXT_UNREAD_BUTTON,
     IDS_RSS_NEXT_UNREAD_BUTTON_HELP,
     [](void*) { Run([](CVXTracker& t) { t.SelectNextUnread(); }); }, nullptr},
    {"CVXDefaultContainer:ConvertToPDF", "C_PDF_Md_N.png", IDS_RSS_CONVERT_TO_PDF_BUTTON,
     IDS_RSS_CONVERT_TO_PDF_BUTTON_HELP,
     [](void*) { Run([](CVXTracker& t) { t.ConvertSelected(); }); },
     [](void*) {
       return Test([](CVXTracker& t) {
         return t.Selected() != nullptr && t.Selected()->GetFeedUI().CanConvertToPDF();
       });
     }},
};

}  // namespace

// Makes the toolbar from kButtons in table order, each button added after those before it. A
// button already there under the same name is released first, so installing again does not leave
// two of them.
void CVXTracker::InstallButtons() {
  const VerdViewTable& view = *gHost.verdView.table;
  for (const Button& spec : kButtons) {
    const SXAtom name = gHost.core->InternAtom(spec.name);
    if (VerdToolButton old = view.FindToolbarButton(toolbar_, name)) view.ReleaseToolButton(old);
    VerdToolButton button = view.NewToolButton(name, spec.icon == nullptr);
    if (spec.icon != nullptr) {
      if (VerdIcon icon = GetCachedIcon(spec.icon)) view.SetToolButtonIcon(button, icon);
      view.SetToolButtonLabel(button, TrackerText(spec.label).c_str(), 1000);
      view.SetToolButtonHelpText(button, TrackerText(spec.help).c_str());
      view.SetToolButtonExecuteProc(button, spec.execute, nullptr);
      // A button without an enable procedure, such as Subscribe, gets none set; its action copes
      // with a missing selection itself.
      if (spec.enable != nullptr) view.SetToolButtonEnableProc(button, spec.enable, nullptr);
    }
    view.AddToolbarButton(toolbar_, button, kVerdToolbarAfter, nullptr);
    buttons_.push_back(button);
  }
}

// A resource at the top of the tree decides for itself. For anything else the last status decides:
// 200 rules the command out, while 404, for example, allows it.
bool CVXTracker::CanRemoveSelected() {
  if (selected_ == nullptr) return false;
  if (selected_->GetKind() == TrackerKind::kResource && selected_->GetParent() == nullptr)
    return selected_->CanRemove();
  return manager_.GetStatus(selected_->GetResourceId()) != 200;
}

bool CVXTracker::CanSyncSelected() {
  if (selected_ == nullptr) return false;
  if (selected_->GetKind() == TrackerKind::kResource && selected_->GetParent() == nullptr)
    return selected_->GetURL().rfind("local://", 0) != 0;
  return manager_.GetStatus(selected_->GetResourceId()) != 200;
}

// The parent's URL is copied before Remove, so that nothing afterwards reads tree items the
// removal may have taken away. The selection moves to the parent only when the removal succeeded
// and the parent has a URL.
bool CVXTracker::RemoveSelected() {
  if (selected_ == nullptr) return false;
  CTrackerData* parent = selected_->GetParent();
  const std::string parentURL = parent == nullptr ? std::string() : parent->GetURL();
  const bool removed = selected_->Remove();
  if (removed && !parentURL.empty()) SelectURL(parentURL);
  return removed;
}

// An article is named to the feed's UI by its feed's URL and its index; a resource is converted as
// a whole. Other kinds, such as groups, are passed over.
void CVXTracker::ConvertSelected() {
  if (selected_ == nullptr) return;
  CRSSFeedUI& ui = selected_->GetFeedUI();
  if (selected_->GetKind() == TrackerKind::kArticle) {
    auto* article = static_cast<CArticleData*>(selected_);
    ui.ConvertToPDF(article->feedURL(), article->index());
  } else if (selected_->GetKind() == TrackerKind::kResource) {
    // A feed has no item index, so it passes -1, the value that ContentForScript also takes for a
    // whole feed.
    ui.ConvertToPDF(selected_->GetURL(), -1);
  }
}

// Proposes the clipboard's text when it looks like a feed address, then asks until the user
// cancels or gives an address that can be added under the default container.
void CVXTracker::Subscribe() {
  std::string proposed;
  if (const VXTrackerFrameSuite* frame = GetTrackerFrameSuite()) {
    // Asks for the length first, then for the text. A negative length is raised to 0, since as a
    // size it would turn into a huge allocation.
    const std::int32_t length = frame->ClipboardText(nullptr, 0);
    std::string clip(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    frame->ClipboardText(clip.data(), length + 1);
    clip.resize(static_cast<std::size_t>(std::max(length, 0)));
    if (IsFeedAddress(clip)) proposed = clip;
  }
  // New feeds hang under the default container's root; without one there is nowhere to add them,
  // so the dialog does not appear.
  if (default_ == nullptr || default_->rootId == -1) return;
  CSubscribeDialog dialog;
  std::string url;
  while (dialog.Ask(proposed, url)) {
    // An address the manager already knows skips the check of its form, and is synchronized at
    // once after it is added.
    if (manager_.GetId(url, true) != -1) {
      const std::int32_t id = manager_.AddResource(default_->rootId, url, 2, 0);
      manager_.SyncResources(id, false);
      return;
    }
    // After the alert the rejected text becomes the next proposal, so the user can correct it
    // instead of typing it again.
    if (!IsFeedAddress(url)) {
      Tell(IDS_INBOX_SUBSCRIBE_BAD_DATA, url);
      proposed = url;
      continue;
    }
    manager_.AddResource(default_->rootId, url, 2, 0);
    return;
  }
}

// Shows one of three states for the selected article's enclosure: complete, in progress, or
// unknown or failed. The status area is hidden for other kinds of rows and for articles without
// enclosures.
void CVXTracker::UpdateStatusArea() {
  const auto* article = selected_ != nullptr && selected_->GetKind() == TrackerKind::kArticle
                            ? static_cast<const CArticleData*>(selected_)
                            : nullptr;
  if (article == nullptr || article->enclosures().empty()) {
    GetBaseViewSuite()->SetVisible(status_, false);
    return;
  }
  // The first enclosure stands for the article, here and in OpenEnclosure, so the line describes
  // the file that the button opens.
  const std::int32_t id = article->enclosures().front();
  const std::string url = manager_.GetURL(id);
  const std::size_t slash = url.rfind('/');
  const std::string name = slash == std::string::npos ? std::string() : url.substr(slash + 1);
  if (name.empty()) return;
  std::int64_t soFar = 0;
  std::int64_t total = 0;
  std::int32_t status = 0;
  manager_.GetSyncProgress(id, soFar, total, status);
  const VXTrackerFrameSuite& frame = *GetTrackerFrameSuite();
  std::string text;
  bool complete = false;
  // Complete needs a known total, a successful status and all the bytes; the open button below
  // depends on it.
  if (total > 0 && IsSuccess(status) && soFar == total) {
    complete = true;
    // A file under a kilobyte is not "0 KB".
    const std::int64_t kb = std::max<std::int64_t>(total / kKilobyte, 1);
    // 1,048,576 bytes are 1024 KB and stay in kilobytes; 3,145,728 bytes are 3072 KB and show as 3
    // MB.
    text = kb < kLargestKB ? Replaced(TrackerText(IDS_RSS_ENCLOSURE_COMPLETE_KB), "{nTotal}",
                                      std::to_string(kb))
                           : Replaced(TrackerText(IDS_RSS_ENCLOSURE_COMPLETE_MB), "{nTotal}",
                                      std::to_string(kb / kKilobyte));
    GetBaseViewSuite()->SetVisible(progress_, false);
  } else if (total > 0 && IsSuccess(status)) {
    const std::int64_t soFarKB = soFar / kKilobyte;
    const std::int64_t totalKB = std::max<std::int64_t>(total / kKilobyte, 1);
    // Below 1024 KB the part downloaded is written as a fraction, so that it does not stand at 0:
    // 512 KB gives "0.5". From there on whole megabytes are shown, 1536 KB giving "1".
    const auto megabytes = [](std::int64_t kb) {
      if (kb > 1023) return std::to_string(kb / kKilobyte);
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(kb) / 1024.0);
      return std::string(buffer);
    };
    text = totalKB < kLargestKB ? Replaced(Replaced(TrackerText(IDS_RSS_ENCLOSURE_PROGRESS_KB),
                                                    "{nDownloaded}", std::to_string(soFarKB)),
                                           "{nTotal}", std::to_string(totalKB))
                                : Replaced(Replaced(TrackerText(IDS_RSS_ENCLOSURE_PROGRESS_MB),
                                                    "{nDownloaded}", megabytes(soFarKB)),
                                           "{nTotal}", megabytes(totalKB));
    // The percentage is worked out in 64 bits, multiplying before dividing: 250 of 1000 KB gives
    // 25, where dividing first would give 0.
    frame.SetProgress(progress_, 0, 100,
                      totalKB == 0 ? 0 : static_cast<std::int32_t>(soFarKB * 100 / totalKB));
    GetBaseViewSuite()->SetVisible(progress_, true);
  } else {
    // Reached when the total is not known or the status is a failure. A failure shows its code,
    // such as "HTTP 404".
    frame.SetProgress(progress_, 0, 100, 0);
    text = IsSuccess(status) ? TrackerText(IDS_RSS_ENCLOSURE_UNKNOWN)
                             : Replaced(TrackerText(IDS_RSS_ENCLOSURE_ERROR), "{cError}",
                                        "HTTP " + std::to_string(status));
  }
  // The file name goes in last, so braces in a name like "{nTotal}.mp3" are not taken for a
  // placeholder.
  SetStatusText(Replaced(text, "{cFilename}", name));
  GetBaseViewSuite()->SetVisible(openButton_, complete);
  GetBaseViewSuite()->SetVisible(status_, true);
}

// Copies the article's first enclosure out of the synchronizer's store into the tracker's folder
// and opens the copy, a PDF in the viewer and anything else through its file URL. Other rows and
// articles without enclosures are ignored.
void CVXTracker::OpenEnclosure(CTrackerData& item) {
  if (item.GetKind() != TrackerKind::kArticle) return;
  auto& article = static_cast<CArticleData&>(item);
  if (article.enclosures().empty()) return;
  const std::int32_t id = article.enclosures().front();
  std::int64_t soFar = 0;
  std::int64_t total = 0;
  std::int32_t status = 0;
  manager_.GetSyncProgress(id, soFar, total, status);
  // With no known size or a failed status the call ends quietly; from here on, content that cannot
  // be read raises an error.
  if (total <= 0 || !IsSuccess(status)) return;
  const std::string url = manager_.GetURL(id);
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole URL serves as the
  // name.
  std::string name = url.substr(url.rfind('/') + 1);
  // The synchronizer's copy of the file, whole, copied into the tracker's
  // own folder under a name of plain characters.
  std::string bytes;
  std::string why;
  if (tempFolder_.empty() || FetchResourceContent(id, bytes, why) != ContentFetch::kRead) {
    RaiseHostError(kErrGeneral, "the enclosure is not downloaded yet");
  }
  std::string safeName;
  // "my file(1).pdf" becomes "my_file_1_.pdf". The cast matters because isalnum is undefined for
  // negative values, which a plain char can hold.
  for (const char c : name)
    safeName +=
        std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ? c : '_';
  // "." and ".." pass the filter but name folders, and a URL that ends in a slash leaves no name
  // at all.
  if (safeName.empty() || safeName == "." || safeName == "..") safeName = "attachment";
  const fs::path copy = fs::path(tempFolder_) / safeName;
  {
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so the stream is tested only afterwards; a full
    // disk may not show before that.
    out.close();
    if (!out) RaiseHostError(kErrGeneral, "the enclosure could not be written to disk");
  }
  // Five characters at least means that something stands before the extension; a file named just
  // ".pdf" is not opened as a document.
  if (safeName.size() >= 5 && (safeName.ends_with(".pdf") || safeName.ends_with(".PDF")))
    gHost.verdView->OpenDocInWindow(copy.c_str());
  else if (gHost.webLink)
    gHost.webLink->OpenURL(nullptr, ("file://" + copy.string()).c_str(), 0, nullptr);
}

}  // namespace vidadi
