#include "host/render/picture_cache.h"

#include <gtest/gtest.h>

namespace verdant {
namespace {

/// A picture of exactly `kilobytes` KiB.
QImage Picture(int kilobytes) { return QImage(256, kilobytes, QImage::Format_ARGB32); }

TEST(PictureCache, DropsTheLeastRecentlyUsedOverBudget) {
  PictureCache cache(std::size_t{3} << 10 << 10);  // 3 MiB
  for (int page = 0; page < 3; ++page) cache.Put(page, 100, Picture(1024));
  ASSERT_NE(cache.Find(0, 100), nullptr);  // page 0 is now the most recent
  cache.Put(3, 100, Picture(1024));
  EXPECT_EQ(cache.Find(1, 100), nullptr);
  EXPECT_NE(cache.Find(0, 100), nullptr);
  EXPECT_NE(cache.Find(3, 100), nullptr);
  EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(PictureCache, KeepsManyPicturesWithinItsBudget) {
  PictureCache cache(std::size_t{8} << 20);
  for (int page = 0; page < 2415; ++page) {
    cache.Put(page, 640, Picture(700));
    ASSERT_LE(cache.bytes(), cache.budget()) << "after page " << page;
  }
  EXPECT_LT(cache.count(), 12u);
}

TEST(PictureCache, KnowsSizesGenerationsAndPages) {
  PictureCache cache(std::size_t{64} << 20);
  cache.Put(4, 100, Picture(10), 1);
  cache.Put(4, 300, Picture(30), 2);
  cache.Put(5, 100, Picture(10), 2);
  EXPECT_EQ(cache.Find(4, 200), nullptr);
  EXPECT_EQ(cache.Find(4, 100, 2), nullptr);  // drawn before the page changed
  EXPECT_NE(cache.Find(4, 100, 1), nullptr);
  ASSERT_NE(cache.FindAny(4), nullptr);
  EXPECT_EQ(cache.FindAny(4)->height(), 30);  // the widest
  // Putting the same key again replaces it and counts its bytes once.
  const std::size_t before = cache.bytes();
  cache.Put(5, 100, Picture(10), 3);
  EXPECT_EQ(cache.bytes(), before);
  cache.DropPage(4);
  EXPECT_EQ(cache.FindAny(4), nullptr);
  EXPECT_NE(cache.FindAny(5), nullptr);
  EXPECT_EQ(cache.count(), 1u);
}

TEST(PictureCache, KeepsTheNewestEvenAloneOverBudget) {
  PictureCache cache(std::size_t{1} << 20);
  cache.Put(0, 100, Picture(512));
  cache.Put(1, 100, Picture(4096));  // bigger than the budget: what the screen needs
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_NE(cache.Find(1, 100), nullptr);
}

}  // namespace
}  // namespace verdant
