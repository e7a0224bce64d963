// The migration's figures (scripts/bench.d/migrate-figures): a document of
// 100 pages with 500 highlights against its next version with paragraphs
// inserted, removed and changed throughout; at least 99% of the highlights
// whose words survive land on those words, and ten times the pages (and
// highlights) cost at most fifteen times the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "features/migrate/migrate_vidadi.h"
#include "model/pd_annot.h"
#include "tests/features/migrate/migration_fixture.h"

namespace vidadi::testing {
namespace {

/// Paragraphs per page as the generator lays them out, near enough.
constexpr int kParagraphsPerPage = 8;
constexpr int kHighlightsPer100Pages = 500;

struct Figures {
  double seconds = 0;
  int surviving = 0;
  int landed = 0;
  int pages = 0;
};

Figures MigrateVersions(int pages) {
  MigrationFixture fixture;
  VersionText first = VersionText::Prose(pages * kParagraphsPerPage, 3);
  VersionText second = first.Edited(5, 5);
  fixture.OpenVersions(std::move(first), std::move(second));
  const std::vector<PlacedWord>& words = fixture.firstText().placed();
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 4);
  std::uniform_int_distribution<int> length(1, 3);
  struct Marked {
    std::vector<PlacedWord> words;
  };
  std::vector<Marked> marked;
  const int highlights = kHighlightsPer100Pages * pages / 100;
  while (static_cast<int>(marked.size()) < highlights) {
    const std::size_t at = pick(random);
    const int count = length(random);
    Marked m;
    for (int i = 0; i < count; ++i) m.words.push_back(words[at + static_cast<std::size_t>(i)]);
    if (m.words.front().page != m.words.back().page ||
        m.words.back().bottom != m.words.front().bottom)
      continue;  // one line each
    if (MigrationFixture::Highlight(fixture.first(), m.words.front().page, m.words.front().index,
                                    m.words.back().index + 1) == nullptr)
      continue;
    marked.push_back(std::move(m));
  }
  // The run lists its comments page by page, each page's in the order made.
  std::stable_sort(marked.begin(), marked.end(), [](const Marked& a, const Marked& b) {
    return a.words.front().page < b.words.front().page;
  });
  std::vector<CPDAnnot*> made;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(MigrateVidadi(fixture.first(), fixture.second(), false, made));
  Figures figures;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.pages = fixture.firstText().pages();
  EXPECT_EQ(made.size(), marked.size());
  for (std::size_t i = 0; i < marked.size() && i < made.size(); ++i) {
    std::vector<int> expected;
    int page = -1;
    bool survives = true;
    for (const PlacedWord& word : marked[i].words) {
      const std::optional<PlacedWord> now = fixture.secondText().Find(word.id);
      if (!now || (page >= 0 && now->page != page)) {
        survives = false;
        break;
      }
      page = now->page;
      expected.push_back(now->index);
    }
    if (!survives) continue;
    ++figures.surviving;
    if (made[i]->GetPageIndex() == page &&
        MigrationFixture::WordsUnder(fixture.second(), page, MigrationFixture::QuadsOf(*made[i])) ==
            expected)
      ++figures.landed;
  }
  std::printf(
      "migrating %d pages, %zu highlights: %.2f s, %d of %d surviving highlights (%.2f%%) on their "
      "words\n",
      figures.pages, marked.size(), figures.seconds, figures.landed, figures.surviving,
      100.0 * figures.landed / std::max(figures.surviving, 1));
  return figures;
}

TEST(MigrateFigures, DISABLED_HundredAndThousandPages) {
  const Figures small = MigrateVersions(100);
  const Figures large = MigrateVersions(1000);
  for (const Figures* f : {&small, &large})
    EXPECT_GE(f->landed * 100, f->surviving * 99) << f->pages << " pages";
  std::printf("migrating ten times the pages costs %.1f times the time\n",
              large.seconds / small.seconds);
  EXPECT_LE(large.seconds, 15 * small.seconds);
}

}  // namespace
}  // namespace vidadi::testing
