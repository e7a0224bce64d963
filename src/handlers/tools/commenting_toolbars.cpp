/*
 * Finds toolbars by name in the host, or makes them with a title and an enable procedure. Two
 * tables supply the titles, one for named toolbars and one for the flyouts of comment types.
 * CreateCommentingToolbar makes the basic and drawing toolbars through GetOrCreateToolbar and
 * joins them under a third name. Nothing is cached here: the host's lookup by name is what keeps a
 * second call from making a duplicate.
 */
#include "handlers/tools/commenting_toolbars.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/comment_permission.h"

namespace vidadi {

namespace {

constexpr std::size_t kTitleBytes = 256;
constexpr const char* kJoinedName = "Commenting";
constexpr const char* kBasicName = "BasicCommenting";
constexpr const char* kDrawingName = "AdvCommenting";

struct TitledName {
  const char* name;
  std::optional<StringId> title;  // none: an empty title
};

// Named toolbars with a title other than the commenting one.
const std::array kToolbarTitles{
    TitledName{kDrawingName, IDS_VIDADI_DRAWING_MARKUP_TOOLBAR},
    TitledName{"Typewriter", IDS_VIDADI_TYPEWRITERTOOLBAR},
    TitledName{"Redaction", IDS_VIDADI_REDACTTOOLBAR},
    TitledName{"TypewriterMDCE", std::nullopt},
    TitledName{"EBRMDCE", std::nullopt},
    TitledName{"ApprovalTB", IDS_APPROVAL_TOOLBAR},
};

// Flyout toolbars of types with a title.
const std::array kFlyoutTitles{
    TitledName{"Stamp", IDS_STAMP_SHOW_LABEL_TEXT},
    TitledName{"TextEdits", IDS_EDIT_TEXT_EXPAND_LABEL_TEXT},
    TitledName{"Typewriter", IDS_TYPEWRITER_SHOW_LABEL_TEXT},
    TitledName{"Redact", IDS_REDACT_GROUP_SHOW_LABEL_TEXT},
};

// Starts from the fallback and lets a matching entry replace it, even with no title. Thus
// "EBRMDCE" gets an empty title, while "BasicCommenting", which is not in the table, gets the
// general commenting title.
template <std::size_t N>
std::string TitleFor(const std::array<TitledName, N>& titles, const char* name,
                     std::optional<StringId> otherwise) {
  std::optional<StringId> title = otherwise;
  for (const TitledName& entry : titles)
    if (std::strcmp(entry.name, name) == 0) title = entry.title;
  if (!title) return {};
  std::array<char, kTitleBytes> buffer{};
  return CopyLocalizedString(*title, buffer.data(), buffer.size());
}

bool CommentToolsEnabledProc(void*) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [] { return AreCommentToolsEnabled(); });
}

/// The typewriter writes text into the page's comments: it needs both
/// creating and changing them.
bool TypewriterEnabledProc(void*) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr) return true;
    const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
    // Stricter than AreCommentToolsEnabled: a review that shows the comment tools does not make up
    // for a missing permission.
    return gHost.pdModel->CheckDocPermission(pd, kPDPermAnnots, kPDPermCreate, 0) ==
               kPDPermGranted &&
           gHost.pdModel->CheckDocPermission(pd, kPDPermAnnots, kPDPermModify, 0) == kPDPermGranted;
  });
}

// Null means that no enable procedure is set; GetOrCreateToolbar then skips the call.
VerdToolbarEnableProc EnableProcFor(const char* name) {
  if (std::strcmp(name, "EBRMDCE") == 0) return nullptr;  // the review decides for itself
  if (std::strcmp(name, "Typewriter") == 0 || std::strcmp(name, "TypewriterMDCE") == 0)
    return &TypewriterEnabledProc;
  return &CommentToolsEnabledProc;
}

}  // namespace

bool AreCommentToolsEnabled() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  return doc == nullptr || CanUseCommentTools(doc);
}

VerdToolbar GetOrCreateToolbar(const char* name) {
  const VerdViewTable& view = *gHost.verdView.table;
  // An existing toolbar is returned as it is; its title and enable procedure are not set again.
  if (VerdToolbar existing = view.GetToolbarByName(name)) return existing;
  const std::string title = TitleFor(kToolbarTitles, name, IDS_VIDADI_COMMENTING_TOOLBAR);
  VerdToolbar toolbar = view.NewToolbar(name, title.c_str());
  if (VerdToolbarEnableProc enable = EnableProcFor(name))
    gHost.verdViewUI->SetToolbarEnableProc(toolbar, enable, nullptr);
  return toolbar;
}

VerdToolbar GetCommentingToolbar(SXAtom type, bool create) {
  const char* typeName = gHost.core->AtomText(type);
  // The prefix keeps a flyout apart from a named toolbar: type "Typewriter" gives
  // "Commenting:Typewriter", not "Typewriter". An atom without text gives just "Commenting:".
  const std::string name = std::string("Commenting:") + (typeName != nullptr ? typeName : "");
  const VerdViewTable& view = *gHost.verdView.table;
  if (VerdToolbar existing = view.GetToolbarByName(name.c_str())) return existing;
  if (!create) return nullptr;
  // Types outside kFlyoutTitles, and an atom without text, get an empty title.
  const std::string title =
      TitleFor(kFlyoutTitles, typeName != nullptr ? typeName : "", std::nullopt);
  VerdToolbar toolbar = view.NewToolbar(name.c_str(), title.c_str());
  gHost.verdViewUI->SetToolbarEnableProc(toolbar, &CommentToolsEnabledProc, nullptr);
  return toolbar;
}

bool CreateCommentingToolbar() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("make the Commenting toolbar", ""), [] {
    // A second call must not join the toolbars again; finding the joined one counts as success.
    if (gHost.verdView->GetToolbarByName(kJoinedName) != nullptr) return true;
    VerdToolbar basic = GetOrCreateToolbar(kBasicName);
    VerdToolbar drawing = GetOrCreateToolbar(kDrawingName);
    std::array<char, kTitleBytes> buffer{};
    const char* title =
        CopyLocalizedString(IDS_VIDADI_JOINED_COMMENTING_TOOLBAR, buffer.data(), buffer.size());
    VerdToolbar joined = gHost.verdViewUI->NewJoinedToolbar(kJoinedName, title, basic, drawing);
    gHost.verdViewUI->SetToolbarEnableProc(joined, &CommentToolsEnabledProc, nullptr);
    return true;
  });
}

// Relies on CreateCommentingToolbar having run. Before that, GetOrCreateToolbar would make an
// ordinary toolbar under this name, which CreateCommentingToolbar would then take for the joined
// one.
VerdToolbar GetMainCommentingToolbar() { return GetOrCreateToolbar(kJoinedName); }

}  // namespace vidadi
