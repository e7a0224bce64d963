#pragma once
// The Show button of the "Commenting" toolbar: it drops down the comments panel's Show menu,
// which comments the front document shows and how their pop-ups show. It runs nothing itself.
// Main thread only; the review buttons' init step makes it first.

#include <memory>

#include "review/commands/review_tool_button.h"

namespace vidadi {

std::unique_ptr<CVXReviewToolButton> MakeShowMenuToolButton();

}  // namespace vidadi
