/*
 * Registers each how-to page in the table with the viewer, under its localized title, and adds an
 * auto-show line for those that have one.
 */
#include "review/commands/review_how_to_pages.h"

#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "string_ids.h"

namespace vidadi {

namespace {

constexpr std::int32_t kPanelWidth = 600;
// Size in bytes of the buffers for a title and for an auto-show line; longer translations need a
// larger value.
constexpr std::size_t kTextSize = 512;

// An empty autoShow means the page has no such line. The name is the key other code uses to show
// the page; it equals the file name except for the Comment task's page.
struct Page {
  const char* name;
  const char* file;
  StringId title;
  std::optional<StringId> autoShow;
};

constexpr Page kPages[] = {
    {kCommentTaskHowTo, "Review.html", IDS_TASK_HELPPANEL_TITLE, std::nullopt},
    {"Review01.html", "Review01.html", IDS_TASK_ADD_COMMENTS, std::nullopt},
    {"Review02.html", "Review02.html", IDS_TASK_EDIT_TEXT, std::nullopt},
    {"Signoff05.html", "Signoff05.html", IDS_TASK_PARTICIPATE_IN_APPROVAL_REVIEW,
     IDS_TASK_PARTICIPATE_IN_APPROVAL_REVIEW_AUTO_SHOW},
    {kEmailReviewHowTo, kEmailReviewHowTo, IDS_TASK_PARTICIPATE_IN_EMAIL_REVIEW,
     IDS_TASK_PARTICIPATE_IN_EMAIL_REVIEW_AUTO_SHOW},
};

}  // namespace

bool RegisterReviewHowToPages() {
  // Start-up answers false; the how-to pages then show untitled.
  return Guarded(false, WarnOnError("register the review how-to pages", ""), [] {
    for (const Page& page : kPages) {
      char title[kTextSize] = {};
      CopyLocalizedString(page.title, title, sizeof title);
      gHost.verdViewUI->RegisterHowToPage(page.name, page.file, title, kPanelWidth);
      if (!page.autoShow) continue;
      char line[kTextSize] = {};
      CopyLocalizedString(*page.autoShow, line, sizeof line);
      // Found by name, so the page is registered first.
      gHost.verdViewUI->SetHowToPageAutoShowText(page.name, line);
    }
    return true;
  });
}

}  // namespace vidadi
