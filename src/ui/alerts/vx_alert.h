#pragma once
// CVXAlert: a localized message with OK, OK/Cancel, Yes/No or
// Yes/No/Cancel, shown through the host, the pressed button turned into an
// answer. A failure to show it answers kAlertNone, which every caller takes
// as "not confirmed".

#include <cstdint>
#include <string>

#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

/// The buttons an alert offers.
enum class AlertButtons : std::int32_t { kOK = 1, kOKCancel = 2, kYesNo = 3, kYesNoCancel = 4 };

/// What the user answered.
enum AlertAnswer : std::int32_t {
  kAlertNone = 0,
  kAlertOK = 1,
  kAlertCancel = 2,
  kAlertYes = 3,
  kAlertNo = 4,
};

class CVXAlert {
 public:
  explicit CVXAlert(VXDoc parent = nullptr) : parent_(parent) {}
  virtual ~CVXAlert() = default;

  /// Shows `message` (the caller keeps it) with an icon of verd_alert.h.
  AlertAnswer Ask(std::int32_t iconType, AlertButtons buttons, SXText message);
  /// The localized string with its "%s" replaced by `text` when one is given.
  AlertAnswer AskWithString(std::int32_t iconType, AlertButtons buttons, StringId id,
                            const std::u16string* text = nullptr);

  /// The answer of a pressed button (1, 2 or 3) under a set of buttons.
  static AlertAnswer AnswerOf(AlertButtons buttons, std::int32_t pressed);

 private:
  VXDoc parent_;
};

}  // namespace vidadi
