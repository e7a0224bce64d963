#pragma once
// Deep copies of low-level objects into another document. Every indirect
// object is copied once per copy, so shared objects stay shared and cycles
// (a dictionary that names itself, a form inside its own resources) end.

#include <map>

#include "verd_types.h"

namespace vidadi {

/// The copies made so far, by source object.
class ObjectCopyMap {
 public:
  /// The recorded copy of an indirect object, or null.
  const ZilObj* Find(ZilObj source) const;
  void Record(ZilObj source, ZilObj copy);

 private:
  struct Order {
    bool operator()(ZilObj a, ZilObj b) const;
  };
  std::map<ZilObj, ZilObj, Order> copies_;
};

/// Whether an object of the target may stand for itself in the copy.
using CopyFilterProc = bool (*)(ZilObj object, void* client);

/// What a copy does with indirect objects that are the target's own
/// already: copies them too, or lets them stand for themselves.
enum class TargetObjects { kCopied, kKept };
/// Whether the copy is made indirect, or only when its source is.
enum class CopyForm { kAsSource, kIndirect };

/// The copy of `object` in `target`. Page objects become null: a copy never
/// drags a page tree along. Host errors travel on.
ZilObj CopyObjectDeep(ObjectCopyMap& map, ZilDoc target, ZilObj object, TargetObjects own,
                      CopyForm form, CopyFilterProc filter, void* client);
/// The same with a fresh map; the null object on a host error.
ZilObj CopyObjectToDoc(ZilDoc target, ZilObj object, TargetObjects own, CopyForm form);

}  // namespace vidadi
