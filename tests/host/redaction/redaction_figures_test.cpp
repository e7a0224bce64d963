// The time of applying many marks, for scripts/bench: ten times the marks
// cost at most twelve times the time. Disabled in ordinary test runs.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "host/document/model/model_document.h"
#include "host/tables/served_tables.h"
#include "pdmodel_table.h"
#include "tests/host/redaction/redaction_fixture.h"
#include "tests/support/needs/machine_needs.h"

namespace verdant::testing {
namespace {

constexpr int kPages = 20;
// Cost that grew with the square of the marks would come out near 100, so 12 leaves room for noise
// and still catches it.
constexpr double kGrowthLimit = 12;

/// Seconds to apply `count` marks spread over the first pages, and save.
double SecondsToApply(const std::string& source, const std::vector<std::vector<Word>>& words,
                      std::size_t count, const std::string& target) {
  std::vector<RedactionArea> areas;
  for (std::size_t i = 0; areas.size() < count; ++i) {
    // Deals the marks out page by page: with 20 pages, i = 43 is word 2 of page 3.
    const std::size_t page = i % words.size();
    const std::size_t index = i / words.size();
    if (index >= words[page].size()) {
      // Ends the search when the pages have too few words. For 200 marks on 20 pages that is after
      // i = 4000, and the count check below then fails.
      if (i > count * words.size()) break;
      continue;
    }
    const Word& w = words[page][index];
    areas.push_back(AreaOver(static_cast<int>(page), w.left, w.bottom, w.right, w.top));
  }
  EXPECT_EQ(areas.size(), count);
  // The clock covers opening, applying, saving and closing, but not the choice of marks.
  const auto start = std::chrono::steady_clock::now();
  const PDDoc doc = OpenDocument(source);
  const RedactionApplyRequest request = RequestFor(areas);
  EXPECT_TRUE(Tool().ApplyRedaction(doc, &request));
  SaveDocument(doc, target);
  PDModelServed().table.CloseDoc(doc);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(RedactionFigures, DISABLED_TenTimesTheMarksCostAtMostTwelveTimesTheTime) {
  const char* given = std::getenv("BENCH_PDF");
  // An empty BENCH_PDF counts as unset.
  const std::string source = given && *given ? given : "/usr/share/R/doc/manual/R-intro.pdf";
  VIDADI_NEEDS(std::filesystem::exists(source), source,
               given && *given ? "BENCH_PDF" : "r-doc-pdf");
  std::vector<std::vector<Word>> words;
  // Gathered once and ahead of the timing, since WordsOf starts a pdftotext process per page.
  for (int page = 0; page < kPages; ++page) words.push_back(WordsOf(source, page));
  Scratch scratch;
  double best[2] = {1e9, 1e9};
  const std::size_t counts[2] = {200, 2000};
  for (int run = 0; run < 3; ++run) {
    for (int k = 0; k < 2; ++k) {
      // The fastest of three runs is the least disturbed by other load; taking the two sizes in
      // turn exposes both to the same conditions.
      best[k] =
          std::min(best[k], SecondsToApply(source, words, counts[k], scratch.Path("out.pdf")));
    }
  }
  const double growth = best[1] / best[0];
  std::printf("applying 200 marks: %.3f s; 2000 marks: %.3f s; %.2fx the time\n", best[0], best[1],
              growth);
  EXPECT_LE(growth, kGrowthLimit);
}

}  // namespace
}  // namespace verdant::testing
