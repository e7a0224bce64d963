#pragma once
// The direct objects a document has handed out, one slot per object
// identity. Copies of a handle share the object, so a change through one
// is seen through all; a slot keeps the object alive until it has been
// released as often as it was handed out, or the document closes. Stamps
// tell a reused slot from the one a stale handle meant.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace verdant {

class DirectObjects {
 public:
  struct Key {
    std::uint32_t index;
    std::uint32_t stamp;  // below kStampLimit, never 0
  };
  static constexpr std::uint32_t kStampLimit = 1u << 30;

  /// The slot of this object, made when new; counts one more hand-out.
  /// `holder`, when given, is the numbered object that holds it.
  Key Keep(const QPDFObjectHandle& object, QPDFObjGen holder = QPDFObjGen());
  /// The object of a live slot, or null.
  const QPDFObjectHandle* Find(Key key) const;
  /// The numbered object known to hold a live slot's object, or none: a
  /// change through the slot marks that object.
  QPDFObjGen HolderOf(Key key) const;
  /// Records that a numbered object holds `value` now: the slots of it and
  /// of the direct objects inside it learn their holder.
  void SetHolderWithin(const QPDFObjectHandle& value, QPDFObjGen holder);
  /// Gives back one hand-out; the last lets the object go. A stale key is
  /// ignored.
  void Release(Key key);

  std::size_t size() const { return byIdentity_.size(); }

 private:
  struct Slot {
    QPDFObjectHandle object;
    std::uint32_t stamp = 0;
    std::uint32_t holds = 0;  // hand-outs not yet given back
    QPDFObjGen holder;
    bool live = false;
  };

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::unordered_map<const void*, std::uint32_t> byIdentity_;
};

}  // namespace verdant
