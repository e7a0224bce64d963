#pragma once
// The busy cursor shown around long operations (exports, summaries,
// attaching files), the wait cursor, and a tick count.

#include <cstdint>

#include "verd_annot_handler_record.h"

namespace vidadi {

/// A long operation under way: the host's busy state and the cursor to put
/// back afterwards.
struct BusyCursorState {
  VerdCursor saved = nullptr;
  bool active = false;

  /// Saves the cursor and starts the busy state.
  static void Begin(BusyCursorState& state);
  /// Ends it and shows the saved cursor again; nothing without a Begin.
  static void End(BusyCursorState& state);
};

/// Begins on construction and ends on destruction, also when an error
/// passes through.
class StBusyCursor {
 public:
  StBusyCursor() { BusyCursorState::Begin(state_); }
  ~StBusyCursor() { BusyCursorState::End(state_); }
  StBusyCursor(const StBusyCursor&) = delete;
  StBusyCursor& operator=(const StBusyCursor&) = delete;

 private:
  BusyCursorState state_;
};

/// Shows the wait cursor; the caller shows `saved` again when done
/// (VerdView.SetCursor).
void ShowWaitCursor(VerdCursor& saved);

/// The host's tick count times 16, as a 64-bit value in two words.
void GetScaledTickCount(std::uint32_t& high, std::uint32_t& low);
/// The same for a given tick count.
void ScaleTickCount(std::uint32_t ticks, std::uint32_t& high, std::uint32_t& low);

}  // namespace vidadi
