#pragma once
// How a change to a comment is made: with or without an undo step, with or
// without a new modification date, now or held with earlier ones.

#include <cstdint>

namespace vidadi {

class CAgg;

/// What a change does besides the change itself.
enum class AnnotChange : std::uint8_t {
  kQuiet = 0,           ///< no undo step; "modDate" stays as it is
  kRecord = 1,          ///< adds an undo step
  kStampDate = 2,       ///< sets "modDate" to now when the change names none
  kRecordAndStamp = 3,  ///< both, as a user's edit
};

constexpr AnnotChange operator|(AnnotChange a, AnnotChange b) {
  return static_cast<AnnotChange>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Records(AnnotChange change) {
  return (static_cast<std::uint8_t>(change) & static_cast<std::uint8_t>(AnnotChange::kRecord)) != 0;
}
constexpr bool StampsDate(AnnotChange change) {
  return (static_cast<std::uint8_t>(change) & static_cast<std::uint8_t>(AnnotChange::kStampDate)) !=
         0;
}
/// For callers that decide either at run time.
constexpr AnnotChange AnnotChangeOf(bool record, bool stamp) {
  return (record ? AnnotChange::kRecord : AnnotChange::kQuiet) |
         (stamp ? AnnotChange::kStampDate : AnnotChange::kQuiet);
}

/// When a change applies, given the changes a comment may be holding.
enum class HeldChanges : std::uint8_t {
  kJoin,     ///< applies now; joins the held ones instead while some are held
  kHold,     ///< is held with the others until a change that releases them
  kRelease,  ///< applies the held ones and this one now
};

/// What a bag of properties from a script asks by its "delay" entry: true
/// holds, false releases, none joins. The entry stays in the bag.
HeldChanges HeldChangesOf(CAgg& props);

}  // namespace vidadi
