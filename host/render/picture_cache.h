#pragma once
// Page pictures kept within a byte budget, the least recently used going
// first. A picture is known by its page and width in device pixels, and
// remembers the number of the source it was drawn from (a higher one is newer).

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <utility>

namespace verdant {

class PictureCache {
 public:
  explicit PictureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  /// The picture of that page and width drawn from source `source` or a later one,
  /// or null; a hit counts as use.
  const QImage* Find(int page, int pixelWidth, std::uint64_t source = 0);
  /// The widest picture of the page at any size, or null (for drawing
  /// something while the right size is made).
  const QImage* FindAny(int page) const;
  /// Keeps a picture, dropping the least recently used ones over budget.
  void Put(int page, int pixelWidth, QImage picture, std::uint64_t source = 0);
  /// Forgets every picture of a page (it changed).
  void DropPage(int page);
  void Clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }
  std::size_t budget() const { return budget_; }

 private:
  using Key = std::pair<int, int>;
  struct Entry {
    QImage picture;
    std::uint64_t source;
    std::list<Key>::iterator use;
  };
  void Erase(std::map<Key, Entry>::iterator entry);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::map<Key, Entry> entries_;
  std::list<Key> uses_;  // most recent first
};

}  // namespace verdant
