#pragma once
// AFCalculateCache: the stamp files whose calculations have run for a
// picture (a menu, the palette, a preview, the pointer's picture). A
// dynamic stamp's fields show who places it and when; for pictures they
// are calculated once per file, until something they show may have
// changed: the catalogue changes, the user's identity changes, or the file
// closes. Placing a stamp calculates every time.

#include <set>

#include "features/stamps/stamp_observers.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class AFCalculateCache : public CStampsObserver {
 public:
  /// The one cache, made on first use (its notifications registered).
  static AFCalculateCache& Instance();
  /// At unload.
  static void DestroyInstance();

  AFCalculateCache();
  ~AFCalculateCache() override;

  bool Contains(PDDoc doc) const { return calculated_.count(doc) != 0; }
  void Add(PDDoc doc) { calculated_.insert(doc); }
  void Forget(PDDoc doc) { calculated_.erase(doc); }
  void Clear() { calculated_.clear(); }

  void OnStampAdded(CStamp*) override { Clear(); }
  void OnStampDeleting(CStamp*) override { Clear(); }
  void OnStampLabelChanged(CStamp*, const std::string&) override { Clear(); }
  void OnStampLeavingCategory(CStamp*, const std::string&) override { Clear(); }
  void OnStampAppearanceChanged(CStamp*) override { Clear(); }
  void OnCategoryRenamed(const std::string&, const std::string&) override { Clear(); }
  void OnCategoryRemoved(const std::string&) override { Clear(); }

 private:
  static void OnDocWillClose(const VerdNotice* notice, void* data);
  static void OnPrefSectionDidChange(const VerdNotice* notice, void* data);

  std::set<PDDoc> calculated_;
  VerdCallback closing_ = nullptr;
  VerdCallback prefs_ = nullptr;
};

}  // namespace vidadi
