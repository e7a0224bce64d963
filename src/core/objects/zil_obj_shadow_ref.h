#pragma once
// A counted reference to a low-level object that stays usable after the
// object's document closes (see ZilObjShadowCache).

#include "core/objects/zil_obj_shadow_cache.h"
#include "verd_types.h"

namespace vidadi {

class ZilObjShadowRef {
 public:
  ZilObjShadowRef() = default;
  explicit ZilObjShadowRef(ZilObj object);
  ZilObjShadowRef(const ZilObjShadowRef& other);
  ZilObjShadowRef& operator=(const ZilObjShadowRef& other);
  ZilObjShadowRef& operator=(ZilObj object);
  ~ZilObjShadowRef();

  /// The held object, or the null object for an empty reference.
  ZilObj GetObject() const;
  bool empty() const { return record_ == nullptr; }

 private:
  void Hold(ZilObjShadowRecord* record);
  void Release();

  ZilObjShadowRecord* record_ = nullptr;
};

}  // namespace vidadi
