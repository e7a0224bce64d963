#pragma once
// The Comments menu of the menu bar, after the viewer's Document menu, with
// the commands that work in this viewer so far.

#include <string>

#include "core/agg/agg.h"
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
  /// Starts the review of the document that the wizard's answers (a
  /// dictionary keyed by atom) describe; it goes on in the background.
  void (*launch)(PDDoc doc, const CAgg& answers) = nullptr;
};
void SetBrowserReviewHooks(const BrowserReviewHooks& hooks);

/// Starts a browser-based review of the front document (else of the
/// script engine's current one): runs the review library's "CBBBRInit"
/// wizard with the document and whether it has a record, and hands its
/// answers to the launch.
void RunBrowserBasedReview(void* data);

/// Runs the wizard inside the start bracket and answers what the user
/// answered (a dictionary keyed by atom), or an empty value when the user
/// cancelled. `previous` (a dictionary, or null): the answers of a start
/// whose upload was refused and why ("state", "refusal"); the wizard says
/// why and opens on its folder page with them.
CAgg RunBrowserReviewWizard(PDDoc target, const CAgg* previous);
/// Tells the user how a start ended (its "address", "recordRefusal",
/// "inviteRefusal" and "uploadRefusal" texts) through the review library;
/// answers the address to open ("" for none).
std::string TellBrowserReviewEnded(const CAgg& outcome);
/// The address percent-escaped, as the address keeper takes it.
std::string PercentEscapedURL(const std::string& text);
/// Whether the viewer answers that a browser-based review can start for
/// the script engine's current document.
bool CanRunBrowserBasedReview(void* data);

/// Init step: makes the menu and its items.
bool CreateCommentsMenu();
/// Term step: takes the menu out of the menu bar.
bool DestroyCommentsMenu();

}  // namespace vidadi
