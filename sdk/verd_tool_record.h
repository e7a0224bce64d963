#pragma once
// The tool record: the callbacks through which the viewer hands a
// plug-in's tool the mouse and keyboard while it is the active tool.
//
// The plug-in owns the record and keeps it alive from VerdView.RegisterTool
// until VerdView.UnregisterTool. Every callback runs on the main thread and
// receives the record first (IsEnabled receives clientData instead). Device
// coordinates are the page view's pixels from its top left, y down, in
// doubles. A tool may leave a callback null: the host then takes the answer
// given after it.

#include <cstddef>
#include <cstdint>

#include "verd_pointer_tracker.h"
#include "verd_types.h"

struct VerdToolRecord;

struct VerdToolRecord {
  std::size_t size;  // sizeof(VerdToolRecord)
  /// The tool became active; `persistent` stays until another tool is chosen.
  void (*Activate)(VerdToolRecord* record, std::int16_t persistent);
  /// Another tool became active.
  void (*Deactivate)(VerdToolRecord* record);
  /// A key while active; true when the tool used it (null: false).
  bool (*DoKeyDown)(VerdToolRecord* record, std::uint16_t code, std::int16_t flags);
  /// The tool's type atom; it names the tool ("Tool:" and the atom's text).
  SXAtom (*GetType)(VerdToolRecord* record);
  /// Whether the tool stays after one use (null: false).
  bool (*IsPersistent)(VerdToolRecord* record);
  /// Whether the tool can be chosen now (null: true).
  bool (*IsEnabled)(void* clientData);
  void* clientData;
  void (*ToolNotice)(VerdToolRecord* record, std::uintptr_t word);
  std::uintptr_t (*ToolQuery)(VerdToolRecord* record, std::uintptr_t word);
  /// A press of the left button at a device point; modifier bits are
  /// kVerdModifier*; true when the tool handled it.
  bool (*DoClick)(VerdToolRecord* record, VXPageView pageView, double x, double y,
                  std::int16_t modifiers, std::int16_t clickCount);
  /// The pointer moved over the page view without a button; true when the
  /// tool set the cursor (null: the host shows the tool's default cursor).
  bool (*AdjustCursor)(VerdToolRecord* record, VXPageView pageView, double x, double y);
  bool (*DoClickVariant)(VerdToolRecord* record, VXPageView pageView, double x, double y,
                         std::int16_t first, std::int16_t second);
  bool (*ToolEvent)(VerdToolRecord* record, std::uintptr_t word, std::int16_t first,
                    std::int16_t second, std::int16_t third);
  /// The same press as DoClick, with the page under it as the page view
  /// worked it out; when set, the host calls it in place of DoClick. What
  /// follows the press (moves, release) reaches the tool through a tracker
  /// it hands to VerdView.TrackPointer. True when the tool handled it.
  bool (*DoPointerPress)(VerdToolRecord* record, const VerdPointerEvent* event);
};

/// The word of ToolNotice when the pointer has left the page view it was
/// moving over (what the tool shows under the pointer should go).
inline constexpr std::uintptr_t kVerdToolNoticePointerLeft = 1;

/// Modifier bits of clicks and keys.
inline constexpr std::int16_t kVerdModifierShift = 0x1;
inline constexpr std::int16_t kVerdModifierControl = 0x2;
inline constexpr std::int16_t kVerdModifierAlt = 0x4;
/// The Meta key (the one with the system's logo).
inline constexpr std::int16_t kVerdModifierMeta = 0x8;
