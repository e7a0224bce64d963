#pragma once
// Copies of stamp appearances made for export targets, so that many stamps
// sharing one appearance stream share one copy in the target.

#include <map>
#include <tuple>

#include "verd_types.h"

namespace vidadi {

class StampAppearanceCache {
 public:
  /// The cache, made on first use; it then follows documents closing.
  static StampAppearanceCache& Instance();
  /// Drops the cache and its notification (term).
  static void DestroyInstance();

  /// The copy of `stream` from `source` made in `target`, made now when missing.
  ZilObj CopyFor(ZilDoc source, ZilObj stream, ZilDoc target);
  /// Forgets copies from or into a closing document.
  void ForgetDocument(ZilDoc doc);
  std::size_t size() const { return copies_.size(); }

  StampAppearanceCache();
  ~StampAppearanceCache();
  StampAppearanceCache(const StampAppearanceCache&) = delete;
  StampAppearanceCache& operator=(const StampAppearanceCache&) = delete;

 private:
  struct Key {
    ZilDoc source;
    ZilObj stream;
    ZilDoc target;
  };
  struct KeyLess {
    bool operator()(const Key& a, const Key& b) const;
  };
  std::map<Key, ZilObj, KeyLess> copies_;
  VerdCallback closeHandler_ = nullptr;
};

}  // namespace vidadi
