#pragma once
// Which message the shared-review status bar shows, and how its counts go
// into the text. No host calls.

#include <cstdint>
#include <string>

#include "string_ids.h"

namespace vidadi {

/// The message about a failed check (or publish) by the failing status:
/// server errors, refused logins (407), missing folders, time-outs; any other
/// status of 400 to 499 gives the generic text that names the status.
/// Statuses outside 400 to 599 are connection troubles (a warning when the
/// review has reached its server before).
StringId SyncErrorMessage(std::int32_t status, bool publishing, bool reachedBefore);

/// The messages of new, shown, publishing and published comments by count.
StringId NewCommentsMessage(std::int32_t added, std::int32_t updated, std::int32_t deleted);
StringId ShownCommentsMessage(std::int32_t added);
StringId PublishingMessage(std::int32_t added);
StringId PublishedMessage(std::int32_t added);

/// Puts the counts into a message: "{nComments}" the new ones and
/// "{cChangeSummary}" the summary of changed and deleted ones (its own
/// text with "{nUpdated}" and "{nDeleted}"), empty when there are none.
std::u16string FormatChangeSummary(std::u16string text, const std::u16string& summary,
                                   std::int32_t comments, std::int32_t updated,
                                   std::int32_t deleted);

/// Replaces every occurrence of a placeholder.
void ReplacePlaceholder(std::u16string& text, const std::u16string& placeholder,
                        const std::u16string& value);

}  // namespace vidadi
