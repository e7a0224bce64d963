#pragma once
// AlertBuilder fills the host's alert record step by step, keeps track of
// which texts in it it made (and must destroy), shows the alert and tells
// the button chosen. AlertNote and AlertConfirm are the ready-made note and
// question, optionally tied to a don't-show-again key the host stores.
// Nothing here raises: a failed host call answers as "not shown".

#include <array>
#include <cstdint>

#include "string_ids.h"
#include "verd_alert.h"
#include "verd_types.h"

namespace vidadi {

class AlertBuilder {
 public:
  /// A button's slot in the record.
  struct ButtonSlot {
    std::uint16_t& shown;
    SXText& text;
  };

  /// Init: nothing owned, an empty record of the right size.
  AlertBuilder();
  /// Release, when not done already (also on unwinding).
  ~AlertBuilder();
  AlertBuilder(const AlertBuilder&) = delete;
  AlertBuilder& operator=(const AlertBuilder&) = delete;

  void SetIconType(std::int32_t iconType) { record_.iconType = iconType; }
  void SetOptionFlag(bool on) { record_.optionFlag = on ? 1 : 0; }
  /// `owned`: the builder destroys the text when replaced or released.
  void SetTitle(SXText title, bool owned);
  void SetTitleId(StringId id);
  void SetMessage(SXText message, bool owned);
  void SetMessageId(StringId id);
  /// Number 2 or 3 picks that button, any other number button 1. Shows it
  /// with the host's own label.
  ButtonSlot AddButton(std::int16_t number);
  void AddButtonWithTextId(std::int16_t number, StringId id);
  /// Shows the check box with the host's own label.
  void EnableCheckBox(bool checked);
  void SetCheckBoxTextId(StringId id, bool checked);
  bool IsCheckBoxChecked() const { return record_.checkBoxChecked != 0; }

  /// The button the host answers (1, 2 or 3); 0 when it could not show it.
  std::int32_t Show(VXDoc parent);
  /// Destroys the owned texts and clears the record.
  void Release();

  const VerdAlertRecord& record() const { return record_; }

 private:
  enum Slot { kMessage, kTitle, kButton1, kButton2, kButton3, kCheckBox, kSlotCount };
  static int ButtonIndex(std::int16_t number);
  void Replace(SXText& slot, Slot owner, SXText text, bool owned);

  VerdAlertRecord record_{};
  std::array<bool, kSlotCount> owned_{};
  bool released_ = false;
};

/// A new host text with the localized string; null for 0 or on failure.
SXText LocalizedHostText(StringId id);
/// Nothing for a null key; failures are ignored.
void StoreDontShowAgain(const char* key, std::int32_t value);
/// 0 for a null key or on failure.
std::int32_t ReadDontShowAgain(const char* key);

/// The alert record's option flag, passed through to the host.
enum class AlertOption { kNone, kSet };
/// Whether the alert destroys the message text once shown (kTaken) or leaves
/// it to the caller (kKept).
enum class AlertText { kKept, kTaken };

/// A note with one button; shown unless its key holds 1.
void AlertNote(VXDoc parent, SXText message, const char* key, std::int32_t iconType,
               AlertOption option, AlertText text);
/// A question; true when the first button was chosen, or when its key holds 1.
bool AlertConfirm(VXDoc parent, SXText message, const char* key, std::int32_t iconType,
                  AlertOption option, AlertText text);
bool AlertConfirmId(VXDoc parent, StringId message, const char* key, std::int32_t iconType,
                    AlertOption option);

}  // namespace vidadi
