/*
 * Maps page and width to pictures, beside a list of the same keys in order of use. Each entry
 * holds its place in that list, so a hit moves to the front without a search. Put and Erase keep
 * map, list and byte count in step, and eviction takes from the back.
 */
#include "host/render/picture_cache.h"

namespace verdant {

namespace {
std::size_t SizeOf(const QImage& picture) {
  return static_cast<std::size_t>(picture.sizeInBytes());
}
}  // namespace

const QImage* PictureCache::Find(int page, int pixelWidth, std::uint64_t source) {
  const auto found = entries_.find({page, pixelWidth});
  // A picture from an older source is no hit but stays, so FindAny can still show it.
  if (found == entries_.end() || found->second.source < source) return nullptr;
  uses_.splice(uses_.begin(), uses_, found->second.use);
  return &found->second.picture;
}

const QImage* PictureCache::FindAny(int page) const {
  const QImage* widest = nullptr;
  for (auto entry = entries_.lower_bound({page, 0});
       entry != entries_.end() && entry->first.first == page; ++entry) {
    widest = &entry->second.picture;
  }
  return widest;
}

void PictureCache::Put(int page, int pixelWidth, QImage picture, std::uint64_t source) {
  const Key key{page, pixelWidth};
  if (const auto old = entries_.find(key); old != entries_.end()) Erase(old);
  // Counted before the picture is moved into its entry below.
  bytes_ += SizeOf(picture);
  uses_.push_front(key);
  entries_.emplace(key, Entry{std::move(picture), source, uses_.begin()});
  // The newest stays even alone over budget: it is what is on screen.
  while (bytes_ > budget_ && entries_.size() > 1) Erase(entries_.find(uses_.back()));
}

void PictureCache::DropPage(int page) {
  auto entry = entries_.lower_bound({page, 0});
  while (entry != entries_.end() && entry->first.first == page) {
    auto next = std::next(entry);
    Erase(entry);
    entry = next;
  }
}

void PictureCache::Clear() {
  entries_.clear();
  uses_.clear();
  bytes_ = 0;
}

void PictureCache::Erase(std::map<Key, Entry>::iterator entry) {
  bytes_ -= SizeOf(entry->second.picture);
  // Needs the list position held in the entry, so it comes before the entry is erased.
  uses_.erase(entry->second.use);
  entries_.erase(entry);
}

}  // namespace verdant
