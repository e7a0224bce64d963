#pragma once
// CAgg: the plug-in's tagged variant value.
//
// Property dictionaries, preferences, feed and XML trees, SOAP messages and
// script arguments are CAgg trees: dictionaries keyed by text or by atom,
// arrays, and leaves (numbers, texts, host handles, small geometry records).
// A value converts itself in place on demand: every typed accessor first
// converts to its kind (see agg_convert.cpp) and then answers a reference
// into the payload. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include "core/agg/agg_kind.h"
#include "core/agg/agg_payloads.h"
#include "core/agg/agg_shared.h"
#include "core/agg/color_value.h"
#include "core/geometry/double_rect.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "verd_date.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CachedAtom;
class CAgg;
class CAggStringDict;
class CAggAtomDict;
class CAggArray;
class ZilObjShadowRef;

/// Kind 18: one counted reference to a shared low-level object.
struct AggShadow {
  ZilObjShadowRef* ref = nullptr;
};

/// A set of accepted kinds; kind 0 is always accepted.
class AggKindSet {
 public:
  AggKindSet() { accepted_[kAggEmpty] = true; }
  AggKindSet(std::initializer_list<AggKind> kinds);
  explicit AggKindSet(const std::vector<AggKind>& kinds);
  bool Has(AggKind kind) const { return accepted_[kind]; }
  void Add(AggKind kind) { accepted_[kind] = true; }
  void Remove(AggKind kind) {
    if (kind != kAggEmpty) accepted_[kind] = false;
  }
  /// Every kind except the listed ones (kind 0 stays accepted).
  static AggKindSet AllBut(const std::vector<AggKind>& kinds);

 private:
  bool accepted_[kAggKindCount] = {};
};

class CAgg {
 public:
  using CVoidStarRefCnt = vidadi::CVoidStarRefCnt;
  using CPDActionClipboardData = vidadi::CPDActionClipboardData;

  CAgg() = default;
  explicit CAgg(ZilObj object);
  // Kinds 2, 3 and 5 borrow their handle; kind 4 takes over the holder's
  // page reference. Every kind can so be made with its payload in place.
  explicit CAgg(ZilDoc doc);
  explicit CAgg(PDAnnot annot);
  explicit CAgg(ScopedPDPage page);
  explicit CAgg(PDDoc doc);
  explicit CAgg(const CHostText& text);
  /// A clone of the record (null gives an empty kind 1 text).
  explicit CAgg(const TextString* text);
  explicit CAgg(CachedAtom& atom);
  explicit CAgg(SXAtom atom);
  explicit CAgg(std::int32_t value);
  explicit CAgg(bool value);
  explicit CAgg(double value);
  explicit CAgg(const ColorValue& color);
  explicit CAgg(const DateTimeRec& date);
  explicit CAgg(const FixedRect& rect);
  explicit CAgg(const FixedPoint& point);
  explicit CAgg(const FixedQuad& quad);
  explicit CAgg(const FixedMatrix& matrix);
  explicit CAgg(Icon icon);
  explicit CAgg(const IntRect& rect);
  explicit CAgg(const DoubleRect& rect);
  CAgg(const CAgg& source);
  CAgg(CAgg&& source) noexcept;
  CAgg& operator=(const CAgg& source);
  CAgg& operator=(CAgg&& source) noexcept;
  ~CAgg();

  AggKind GetKind() const { return static_cast<AggKind>(payload_.index()); }
  /// Values of different kinds are unequal; see operator== in agg.cpp.
  friend bool operator==(const CAgg& a, const CAgg& b);

  // ---- typed access: converts in place, then answers the payload ----
  /// A non-null document is the conversion target for this call only.
  ZilObj AsZilObj(ZilDoc target = nullptr);
  PDAnnot AsAnnot();
  CHostText& AsHostText();
  TextString* AsTextString();
  SXAtom& AsAtom();
  std::int32_t& AsInt();
  bool& AsBool();
  double& AsDouble();
  ColorValue& AsColor();
  DateTimeRec& AsDateTime();
  FixedRect& AsFixedRect();
  FixedPoint& AsFixedPoint();
  FixedQuad& AsFixedQuad();
  FixedMatrix& AsFixedMatrix();
  ZilObjShadowRef* AsZilObjShadow(ZilDoc target = nullptr);
  CAggStringDict& AsStringDict();
  CAggAtomDict& AsAtomDict();
  CAggArray& AsArray();
  /// The owner of the array, for callers that hand an array in or take it
  /// out; a null left here reads as an empty array.
  std::unique_ptr<CAggArray>& AsArrayRef();
  SXStream& AsStream();
  /// Kind 22 with a close flag: with a flag the last holder closes the stream.
  SXStream& SetStreamKind(std::uint16_t closeFlag);
  /// The close flag of a stream value (0 for other kinds); a new owner of the
  /// stream clears it with SetStreamKind(0) so that it is closed once.
  std::uint16_t StreamCloseFlag() const;
  IntRect& AsIntRect();
  DoubleRect& AsDoubleRect();
  /// The counted object of kind 23 (made empty by the conversion).
  CVoidStarRefCnt* AsShared();

  // ---- conversion ----
  /// Kinds 1 and 18 convert again even when held, so a target takes effect.
  void ConvertTo(AggKind kind);
  void ConvertToOneOf(std::initializer_list<AggKind> kinds);
  void ConvertToOneOfKinds(const std::vector<AggKind>& kinds);
  void ConvertToNoneOf(std::initializer_list<AggKind> kinds);
  void ConvertToNoneOfKinds(const std::vector<AggKind>& kinds);
  /// Low-level objects inside dictionaries and arrays become shared ones,
  /// streams become text.
  void ConvertLowLevelLeaves();
  /// Empties the value, releasing what it owned.
  void Clear() { ConvertTo(kAggEmpty); }

  // ---- dictionaries and arrays (agg_dict.cpp, agg_rows.cpp) ----
  CAgg& EntryByTextKey(const TextString* key);
  CAgg& EntryByName(const char* key);
  CAgg& EntryByAtom(SXAtom atom);
  bool HasEntryByAtom(SXAtom atom) const;
  bool HasEntryByName(const char* key) const;
  void RemoveEntryByAtom(SXAtom atom);
  bool IsEmptyDict() const;
  void MergeDict(CAgg& other, bool deep);
  void IntersectDict(CAgg& other);
  void SubtractDict(CAgg& other, bool deep);
  /// Raises kErrBadIndex for a negative index or one past kMaxAggArraySize.
  CAgg& ElementAt(std::int32_t index);
  CAggArray& ConvertElementsTo(AggKind kind);
  CAggArray& ConvertElementsToOneOfKinds(const std::vector<AggKind>& kinds);
  /// Raises kErrBadParameter for n below 1.
  CAggArray& SplitIntoRows(std::int32_t n);
  CAggArray& FlattenRows();

  // ---- host cabinets (agg_cabinet.cpp) ----
  /// A new cabinet (the caller's) holding the value as a dictionary or array.
  SXCabinet ToCabinet();
  static void PutIntoCabinet(SXCabinet cabinet, const char* key, CAgg& value);
  void AssignCabinet(SXCabinet cabinet);
  void AssignAtomCabinet(SXCabinet cabinet);

  /// The low-level document that conversions to kinds 1 and 18 make objects
  /// in; set only for the duration of a call.
  ZilDoc conversionTarget() const { return target_; }

 private:
  friend class AggConverter;
  friend class StConversionTarget;

  using Payload = std::variant<std::monostate,                   // 0
                               ZilObj,                           // 1
                               ZilDoc,                           // 2
                               PDAnnot,                          // 3
                               AggPageRef,                       // 4
                               PDDoc,                            // 5
                               std::unique_ptr<CHostText>,       // 6
                               CTextStringPtr,                   // 7
                               SXAtom,                           // 8
                               std::int32_t,                     // 9
                               bool,                             // 10
                               double,                           // 11
                               ColorValue,                       // 12
                               DateTimeRec,                      // 13
                               FixedRect,                        // 14
                               FixedPoint,                       // 15
                               FixedQuad,                        // 16
                               FixedMatrix,                      // 17
                               AggShadow,                        // 18
                               std::unique_ptr<CAggStringDict>,  // 19
                               std::unique_ptr<CAggAtomDict>,    // 20
                               std::unique_ptr<CAggArray>,       // 21
                               AggStreamPtr,                     // 22
                               CVoidStarRefCnt*,                 // 23
                               Icon,                             // 24
                               IntRect,                          // 25
                               std::unique_ptr<DoubleRect>>;     // 26

  template <AggKind kind>
  auto& Get() {
    return std::get<static_cast<std::size_t>(kind)>(payload_);
  }
  template <AggKind kind>
  const auto& Get() const {
    return std::get<static_cast<std::size_t>(kind)>(payload_);
  }
  void Convert(const AggKindSet& accepted);
  /// Releases what the payload owns that a plain destructor does not.
  void ReleasePayload();
  void CopyFrom(const CAgg& source);
  /// The held array; a null left through AsArrayRef reads as an empty one.
  CAggArray& ArrayPayload();
  const CAggArray& ArrayPayload() const;

  Payload payload_;
  ZilDoc target_ = nullptr;
};

/// Sets a value's conversion target for a scope.
class StConversionTarget {
 public:
  StConversionTarget(CAgg& value, ZilDoc target) : value_(value), saved_(value.target_) {
    value_.target_ = target;
  }
  ~StConversionTarget() { value_.target_ = saved_; }
  StConversionTarget(const StConversionTarget&) = delete;
  StConversionTarget& operator=(const StConversionTarget&) = delete;

 private:
  CAgg& value_;
  ZilDoc saved_;
};

/// A cabinet holding a colour in its array form; the caller owns it.
SXCabinet ColorToCabinet(const ColorValue& color);

}  // namespace vidadi
