#include "panel/panel_summary_items.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "panel/annot_panel.h"
#include "panel/comments_panel.h"
#include "review/fdf/fdf_comment_export.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/summarize_items.h"
#include "ui/menus/viewer_documents.h"
#include "verd_toolkit_suites.h"

namespace vidadi {

namespace {

// The client data of the printing item: any non-null pointer.
int gPrinting = 1;
constexpr const char* kPdfEnding = ".pdf";
constexpr std::size_t kStringSize = 258;

/// The summary command with the settings it keeps; a failure is shown.
void RunSummarize(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        CVXAnnotPanelHandler* panel = GetFrontCommentsPanel();
        if (panel == nullptr || panel->document() == nullptr) return 0;
        gHost.verdView->RunCommandOnDoc(host_names::gSummarize.Get(), panel->document(), nullptr,
                                        false);
        return 0;
      });
}

/// The document's file name with ".fdf" in place of a ".pdf" ending, or
/// ".fdf" alone when it has no file.
std::string ProposedFdfName(PDDoc doc) {
  std::string name;
  // A name that cannot be read proposes ".fdf" alone.
  WarnOfHostError("name the file of the exported comments", doc, [&] {
    const SXFile file = gHost.pdModel->FileOfDoc(doc);
    if (file == nullptr) return;
    const SXPath path = gHost.support->OpenFilePath(file);
    if (path == nullptr) return;
    const SXFileSys fileSys = gHost.support->PosixFileSystem();
    char* shown = nullptr;
    WarnOfHostError("name the file of the exported comments", doc,
                    [&] { gHost.verdView->FileDisplayName(fileSys, path, nullptr, &shown); });
    gHost.support->ReleasePath(fileSys, path);
    if (shown != nullptr) name = shown;
    gHost.support->Free(shown);
  });
  const std::string ending = kPdfEnding;
  if (name.size() >= ending.size()) {
    std::string tail = name.substr(name.size() - ending.size());
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ending) name.resize(name.size() - ending.size());
  }
  return name + ".fdf";
}

constexpr auto kFdfTypeCode = static_cast<std::uint32_t>(VerdFourCC("FDF "));

/// Where to save the FDF file: the path (the caller releases it), or null.
SXPath AskForFdfFile(const std::string& proposal) {
  char title[kStringSize] = {};
  char caption[kStringSize] = {};
  CopyLocalizedString(IDS_EXPORT_NOTES_TITLE, title, sizeof title);
  CopyLocalizedString(IDS_FDF_FILES, caption, sizeof caption);
  const std::array<VerdFileType, 2> types{
      {{.extension = "fdf", .typeCode = 0}, {.extension = nullptr, .typeCode = kFdfTypeCode}}};
  const VerdFileFilter filter{.caption = caption, .types = types.data(), .typeCount = 2};
  const VerdSaveFileDialogDesc dialog{.size = sizeof(VerdSaveFileDialogDesc),
                                      .flags = kVerdSaveDialogConfirmReplace,
                                      .title = title,
                                      .initialFileName = proposal.c_str(),
                                      .filters = &filter,
                                      .filterCount = 1};
  return gHost.verdViewUI->SaveFileDialog(&dialog);
}

void ExportSelectedComments(void* client) {
  auto* panel = static_cast<CVXAnnotPanelHandler*>(client);
  Guarded(
      0, [&](std::int32_t code) { ReportErrorCode(panel->GetDocument(), code); },
      [&] {
        const PDDoc doc = panel->document();
        if (doc == nullptr) return 0;
        const std::vector<CPDAnnot*> comments =
            panel->CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude);
        if (comments.empty()) return 0;
        const SXPath path = AskForFdfFile(ProposedFdfName(doc));
        if (path == nullptr) return 0;  // cancelled: nothing is written
        const SXFileSys fileSys = gHost.support->DefaultFileSystem();
        const std::int32_t status = ExportCommentListToFDFFile(comments, true, fileSys, path);
        gHost.support->ReleasePath(fileSys, path);
        if (status < 0) RaiseAnsweredError(-status);
        return 0;
      });
}

bool CanExportSelection(void* client) {
  auto* panel = static_cast<CVXAnnotPanelHandler*>(client);
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] {
    const PDDoc doc = panel->document();
    return doc != nullptr &&
           !panel->CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude).empty() &&
           gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermView, 0) == kPDPermGranted;
  });
}

}  // namespace

bool CanSummarizeFromPanel(void*) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [] { return GetFrontCommentsPanel() != nullptr && CanSummarize(); });
}

void FillSummarizeMenu(VerdMenu menu, void*) {
  // A menu filled before it shows must not raise; it shows the items made so far.
  Guarded(0, WarnOnError("fill the Summarize menu", ""), [&] {
    RemoveAllMenuItems(menu);
    AddMenuItem(menu, "Vidadi:Summarize print", IDS_PANEL_SUMMARIZE_PRINT,
                {.execute = &SummarizeCommentsItem, .enable = &CanSummarizeFromPanel}, nullptr,
                kVerdMenuEnd, &gPrinting);
    AddMenuItem(menu, "Vidadi:Summarize view", IDS_PANEL_SUMMARIZE_VIEW,
                {.execute = &SummarizeCommentsItem, .enable = &CanSummarizeFromPanel}, nullptr,
                kVerdMenuEnd, nullptr);
    return 0;
  });
}

void AddPanelSummarizeItem(VerdMenu menu) {
  AddMenuItemWithVisibleProc(menu, "Vidadi:Summarize", IDS_PANEL_SUMMARIZE,
                             {.execute = &RunSummarize,
                              .enable = &CanSummarizeFromPanel,
                              .visible = &CanSummarizeFromPanel},
                             nullptr, kVerdMenuEnd, nullptr);
}

void AddPanelExportItem(VerdMenu menu, CVXAnnotPanelHandler& panel) {
  AddMenuItem(menu, "Vidadi:Export", IDS_PANEL_EXPORT,
              {.execute = &ExportSelectedComments, .enable = &CanExportSelection}, nullptr,
              kVerdMenuEnd, &panel);
}

}  // namespace vidadi
