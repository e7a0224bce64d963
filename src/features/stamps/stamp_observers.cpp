/*
 * Ties an observer's lifetime to its place in the one shared list of observers.
 */
#include "features/stamps/stamp_observers.h"

#include <algorithm>

namespace vidadi {

CStampsObserver::CStampsObserver() { CStampObserverNotifier::Instance().Add(this); }

CStampsObserver::~CStampsObserver() { CStampObserverNotifier::Instance().Remove(this); }

CStampObserverNotifier& CStampObserverNotifier::Instance() {
  // Constructed before any observer finishes its own constructor, so it outlives static ones.
  static CStampObserverNotifier notifier;
  return notifier;
}

void CStampObserverNotifier::Remove(CStampsObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace vidadi
