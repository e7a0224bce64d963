#pragma once
// Icons the viewer draws in menus, buttons and lists (VerdView "icons").
// VerdIcon itself is declared with the annotation-handler record.

#include <cstdint>

#include "verd_annot_handler_record.h"
#include "verd_types.h"

/// What the bytes of an icon's streams are.
enum VerdIconKind : std::int32_t {
  kVerdIconImage = 3,   // one picture per state (PNG, SVG or another common format)
  kVerdIconBundle = 4,  // one picture that stands for every state
};

/// The states of an icon.
enum VerdIconState : std::int16_t {
  kVerdIconNormal = 0,
  kVerdIconDisabled = 1,
  kVerdIconHighlighted = 2,
};

/// One picture of an icon: a read stream over its bytes and the state it
/// shows.
struct VerdIconStream {
  SXStream stream;
  std::int16_t state;  // VerdIconState
  std::int16_t reserved;
};
