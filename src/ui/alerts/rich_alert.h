#pragma once
// The rich alert: a title, a message, entries with optional bullets, icons
// and headers, an optional list, up to three buttons and an optional
// don't-show-again box. The plug-in states it in a plain record; the host's
// script function "ANFancyAlertImpl" lays it out and answers the button.

#include <cstdint>

#include "core/agg/agg_payloads.h"
#include "verd_icons.h"
#include "verd_types.h"

namespace vidadi {

/// One entry of the alert. A host text wins over the string of the same
/// field; an icon handle wins over an icon name.
struct RichAlertEntry {
  std::int16_t bullet = 0;
  const char* iconName = nullptr;
  Icon icon = nullptr;
  std::int32_t headerId = 0;
  SXText header = nullptr;
  std::int32_t textId = 0;
  SXText text = nullptr;
};

/// The alert record; fields a caller does not need stay zero. String ids
/// of buttons may be kUseDefaultLabel for the usual "OK" and "Cancel".
struct RichAlertDesc {
  VXDoc doc = nullptr;    // whose script context runs the alert; none: the application's
  std::int32_t kind = 0;  // handed to the script unchanged
  std::int32_t titleId = 0;
  SXText title = nullptr;
  const RichAlertEntry* entries = nullptr;
  std::int32_t entryCount = 0;
  std::int32_t messageId = 0;
  SXText message = nullptr;
  std::int32_t button1Id = 0;
  SXText button1 = nullptr;
  std::int32_t button2Id = 0;
  SXText button2 = nullptr;
  std::int32_t button3Id = 0;
  SXText button3 = nullptr;
  const std::int32_t* listIds = nullptr;  // low 16 bits: string ids
  const Icon* listIcons = nullptr;        // used instead of listIds when set
  std::int32_t listCount = 0;
  std::int16_t checkBoxLabelId = 0;  // kUseDefaultLabel: a box without label text
  SXText checkBoxLabel = nullptr;
  std::int16_t checkBoxValue = 0;  // in and out
  const char* dontShowAgainKey = nullptr;
};

inline constexpr std::int32_t kUseDefaultLabel = -1;

/// Answers of RunFancyAlertDialog.
enum RichAlertAnswer : std::int32_t {
  kRichAlertOther = -3,  // the third button
  kRichAlertOk = -2,     // the first button, or suppressed by its key
  kRichAlertNone = -1,   // the second button, closing, anything else
};

/// Shows the alert unless its don't-show-again key is set, and answers as
/// RichAlertAnswer or the digit (0 to 9) a four-character answer ends
/// with. A script error travels on as its host error; the engine is left
/// on every path.
std::int32_t RunFancyAlertDialog(RichAlertDesc& desc);

/// The digit or answer code of the script's answer text.
std::int32_t RichAlertAnswerOf(const char* answer);

}  // namespace vidadi
