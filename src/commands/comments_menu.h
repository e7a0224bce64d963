#pragma once
// The Comments menu of the menu bar, after the viewer's Document menu, with
// the commands that work in this viewer so far.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// What the Browser-Based Review item needs of the review code above this
/// folder, handed in by its start-up step. Without them the item is off.
struct BrowserReviewHooks {
  /// Whether the document has a review record of its own (not followed).
  bool (*hasRecord)(PDDoc doc) = nullptr;
  /// Bracket the review's start: the wizard runs between them.
  void (*beginStart)() = nullptr;
  void (*endStart)() = nullptr;
  /// Opens the percent-escaped address of the uploaded copy at the next
  /// idle time, once.
  void (*openAddress)(const std::string& escapedURL) = nullptr;
};
void SetBrowserReviewHooks(const BrowserReviewHooks& hooks);

/// Starts a browser-based review of the front document (else of the
/// script engine's current one): runs the review library's "CBBBRInit"
/// wizard with the document and whether it has a record, and opens the
/// address it answers.
void RunBrowserBasedReview(void* data);
/// Whether the viewer answers that a browser-based review can start for
/// the script engine's current document.
bool CanRunBrowserBasedReview(void* data);

/// Init step: makes the menu and its items.
bool CreateCommentsMenu();
/// Term step: takes the menu out of the menu bar.
bool DestroyCommentsMenu();

}  // namespace vidadi
