#pragma once
// The record of a modal alert that VerdView.ShowAlert shows.

#include <cstdint>

#include "verd_types.h"

/// Icon types an alert may ask for.
enum VerdAlertIcon : std::int32_t {
  kVerdAlertStop = 1,
  kVerdAlertCaution = 2,
  kVerdAlertNote = 3,
  kVerdAlertQuestion = 4,
};

inline constexpr int kVerdAlertButtonCount = 3;

struct VerdAlertButton {
  std::uint16_t shown;
  SXText text;  // null: the host's own label
};

/// Texts stay the caller's. The host writes checkBoxChecked back.
struct VerdAlertRecord {
  std::uint32_t size;  // sizeof(VerdAlertRecord)
  VXDoc parent;        // or null
  SXText title;        // or null: the host's own title
  std::int32_t iconType;
  SXText message;
  std::uint16_t optionFlag;  // passed through; the host gives it no meaning yet
  VerdAlertButton buttons[kVerdAlertButtonCount];
  std::uint16_t checkBoxShown;
  SXText checkBoxText;  // null: the host's "don't show again" label
  std::uint16_t checkBoxChecked;
};
