#pragma once
// The one check every commenting entry point makes before it acts: forms
// whose pages the host's form engine lays out as it runs take no comments.
// The user is told once, with a note that can be silenced for good.

#include <cstdint>

#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

/// The don't-show-again key of the dynamic-document note.
inline constexpr const char* kDynamicDocCommentsAlertKey = "Vidadi:dynamicDocCommentsAlert";

/// True when the document of the page view (null: the front document) is
/// such a form: the caller must stop. The note is shown unless silenced.
/// Without a document, or without the host's form engine, false.
bool WarnIfDynamicDoc(VXPageView pageView);

/// Shows a note (OK and a "don't show again" box) and answers its button;
/// answers 1 at once when the key already holds 1. A ticked box stores 1.
std::int32_t ShowDontShowAgainAlert(VXDoc doc, const char* key, StringId message);

}  // namespace vidadi
