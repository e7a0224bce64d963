#pragma once
// Observers of the stamp catalogue: every change is told to each observer
// in the order they were made; an observer takes itself out when it goes.

#include <string>
#include <vector>

namespace vidadi {

class CStamp;

class CStampsObserver {
 public:
  CStampsObserver();
  virtual ~CStampsObserver();
  CStampsObserver(const CStampsObserver&) = delete;
  CStampsObserver& operator=(const CStampsObserver&) = delete;

  virtual void OnStampAdded(CStamp*) {}
  virtual void OnFavoriteAdded(CStamp*) {}
  virtual void OnFavoriteRemoved(CStamp*) {}
  virtual void OnStampDeleting(CStamp*) {}
  virtual void OnStampLabelChanged(CStamp*, const std::string& /*label*/) {}
  virtual void OnStampLeavingCategory(CStamp*, const std::string& /*category*/) {}
  virtual void OnStampMoved(CStamp*) {}
  virtual void OnStampCompressed(CStamp*) {}
  virtual void OnStampAppearanceChanged(CStamp*) {}
  virtual void OnLastUsedStampChanged(CStamp*) {}
  virtual void OnCategoryAdded(const std::string&) {}
  virtual void OnCategoryRenamed(const std::string& /*from*/, const std::string& /*to*/) {}
  virtual void OnCategoryRemoved(const std::string&) {}
};

class CStampObserverNotifier {
 public:
  static CStampObserverNotifier& Instance();

  void Add(CStampsObserver* observer) { observers_.push_back(observer); }
  void Remove(CStampsObserver* observer);

  /// Calls `event` on every observer; the list may change during the calls.
  template <typename Event>
  void Tell(Event&& event) {
    for (std::size_t i = 0; i < observers_.size(); ++i) event(*observers_[i]);
  }

 private:
  std::vector<CStampsObserver*> observers_;
};

}  // namespace vidadi
