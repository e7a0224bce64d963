#pragma once
// Keeps low-level objects alive past the close of their document.
//
// Script objects and aggregate values may hold a ZilObj longer than its
// document stays open. Each held object has one counted shadow in a
// process-wide cache; when a document is about to close, the shadows of its
// objects move to copies in a private document of the cache, which closes
// again on an idle pass once nothing uses it.

#include <cstdint>
#include <map>
#include <memory>

#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

/// One held object and the number of references that hold it.
struct ZilObjShadowRecord {
  ZilObj object;
  std::int32_t count = 0;
};

class ZilObjShadowCache {
 public:
  /// The cache, made on first use: it then registers for the closing
  /// notifications and an idle procedure.
  static ZilObjShadowCache& Get();
  /// The cache when it exists, else null.
  static ZilObjShadowCache* Existing();

  /// The shadow of an object, made when new. An object of a document without
  /// a document-model document is copied into the private document first.
  ZilObjShadowRecord* Lookup(ZilObj object);
  /// Forgets the shadow held under an object; destroys the cache when no
  /// shadow and no user of the private document is left.
  void Remove(ZilObj object);

  /// The private document, made when missing; counts one user.
  ZilDoc AcquirePrivateDoc();
  void ReleasePrivateDoc();

  std::size_t size() const { return shadows_.size(); }
  std::int32_t usage() const { return usage_; }
  ZilDoc privateDoc() const { return private_; }

  ZilObjShadowCache(const ZilObjShadowCache&) = delete;
  ZilObjShadowCache& operator=(const ZilObjShadowCache&) = delete;

 private:
  struct ObjectOrder {
    bool operator()(ZilObj a, ZilObj b) const;
  };
  using Shadows = std::map<ZilObj, std::unique_ptr<ZilObjShadowRecord>, ObjectOrder>;

  ZilObjShadowCache();
  ~ZilObjShadowCache();
  static void Destroy();

  static void OnDocClosing(const VerdNotice* notice, void* data);
  static void OnIdle(void* data);

  ZilDoc EnsurePrivateDoc();
  bool InPrivateDoc(ZilObj object) const;
  /// Moves a shadow to a copy of its object in the private document;
  /// answers false (leaving it) when the host cannot copy it.
  bool MoveToPrivateDoc(Shadows::iterator entry);
  void MoveObjectsOf(PDDoc closing);

  Shadows shadows_;
  ZilDoc private_ = nullptr;
  std::int32_t usage_ = 0;  // shadows held in the private document, and other users
  VerdCallback closingHandler_ = nullptr;
};

/// The cache's private document for a user that puts objects there; each
/// call is matched by one ReleaseShadowDoc.
ZilDoc AcquireShadowDoc();
void ReleaseShadowDoc();

}  // namespace vidadi
