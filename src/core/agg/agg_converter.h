#pragma once
// Inside CAgg's conversions: the dispatcher and the helpers that the
// per-kind converters share. Not for callers of CAgg.

#include <utility>
#include <vector>

#include "core/agg/agg.h"

namespace vidadi {

class AggConverter {
 public:
  /// Converts to the first accepted kind the current kind can become, in
  /// the current kind's order of preference; else to a default value.
  static void Convert(CAgg& value, const AggKindSet& accepted);
  /// Empties the value and gives it the default of the first accepted kind.
  static void Fallback(CAgg& value, const AggKindSet& accepted);
  /// A value of a kind that becomes none of the accepted ones: raises
  /// kErrBadParameter naming the key the value was last looked up by (when
  /// it was), the kind found and the kind asked for; the value is left as it
  /// was. Within a StDefaultOnWrongKind scope it takes the default instead.
  static void WrongKind(CAgg& value, const AggKindSet& accepted);
  /// Remembers the entry a dictionary lookup answered, for WrongKind's text.
  static void NoteEntry(const CAgg& entry, SXAtom key);
  static void NoteEntry(const CAgg& entry, const TextString* key);

  template <AggKind kind, typename... Args>
  static auto& Set(CAgg& value, Args&&... args) {
    value.ReleasePayload();
    return value.payload_.template emplace<static_cast<std::size_t>(kind)>(
        std::forward<Args>(args)...);
  }
  template <AggKind kind>
  static auto& Get(CAgg& value) {
    return value.Get<kind>();
  }

  /// The value's array (kind 21), empty when none was left in it.
  static CAggArray& Array(CAgg& value) { return value.ArrayPayload(); }

  static bool WantsObject(const AggKindSet& accepted) {
    return accepted.Has(kAggZilObj) || accepted.Has(kAggZilShadow);
  }
  /// Stores a low-level object as kind 1 when accepted, else as kind 18.
  static void SetObject(CAgg& value, ZilObj object, const AggKindSet& accepted);
  /// Becomes a kind 1 text record and converts on (the "via text" path).
  static void ViaText(CAgg& value, CTextStringPtr text, const AggKindSet& accepted);

  // Low-level objects (agg_convert_lowlevel.cpp).
  /// Converters of kinds 1, 2, 3, 4, 5 and 18.
  static void FromLowLevel(CAgg& value, const AggKindSet& accepted);
  /// Objects in the value's target document; the null object without one.
  static ZilObj NewIntegerObject(const CAgg& value, std::int32_t n);
  static ZilObj NewBoolObject(const CAgg& value, bool b);
  static ZilObj NewRealObject(const CAgg& value, double d);
  static ZilObj NewNameObject(const CAgg& value, SXAtom atom);
  static ZilObj NewStringObject(const CAgg& value, const char* bytes, std::int32_t length);
  static ZilObj NewFixedArrayObject(const CAgg& value, const std::vector<Fixed>& numbers);
  static ZilObj NewRealArrayObject(const CAgg& value, const std::vector<double>& numbers);
  /// Dictionaries and arrays into objects: each entry in its own frame; the
  /// first failure ends the walk and raises once the partial object is gone.
  static ZilObj StringDictObject(CAgg& value);
  static ZilObj AtomDictObject(CAgg& value);
  static ZilObj ArrayObject(CAgg& value);
};

/// The depth to which containers may nest in a conversion; deeper is damage.
inline constexpr int kMaxAggNesting = 256;

}  // namespace vidadi
