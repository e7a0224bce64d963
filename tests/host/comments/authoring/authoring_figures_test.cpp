// A figure of the multiple selection, run by scripts/bench (skipped by the
// tests): selecting, moving and deleting 2,000 comments of a page through
// the window's commands costs at most twelve times what 200 do.
#include <chrono>
#include <cstdio>

#include "host/comments/authoring/authoring_commands.h"
#include "tests/handlers/authoring/authoring_fixture.h"

namespace vidadi::testing {
namespace {

constexpr int kFew = 200;
constexpr int kMany = 2000;
constexpr double kMostGrowth = 12;
constexpr int kPerRow = 50;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class AuthoringFigures : public AuthoringTest {
 protected:
  void SetUp() override {}  // each count opens its own window

  struct Laps {
    double select, move, remove;
    double total() const { return select + move + remove; }
  };
  /// Selects every comment of a page of `count` squares, moves them and deletes them.
  Laps SelectMoveDelete(int count) {
    viewer.Open(samples.WithPages(1));
    for (int i = 0; i < count; ++i) MakeSquare(20 + (i % kPerRow) * 11, 40 + (i / kPerRow) * 17, 8);
    verdant::ViewerDocument& document = *viewer.window().document();
    verdant::authoring::AuthoringTarget target{viewer.canvas(), document.selection(),
                                               document.undo()};
    Laps laps{};
    auto start = std::chrono::steady_clock::now();
    verdant::authoring::SelectAllComments(target);
    laps.select = Since(start);
    start = std::chrono::steady_clock::now();
    verdant::authoring::MoveSelectedComments(target, 1, 1);
    laps.move = Since(start);
    start = std::chrono::steady_clock::now();
    verdant::authoring::DeleteSelectedComments(target);
    laps.remove = Since(start);
    EXPECT_EQ(SelectedCount(), 0);
    return laps;
  }
};

TEST_F(AuthoringFigures, DISABLED_SelectingMovingAndDeletingScales) {
  const Laps few = SelectMoveDelete(kFew);
  const Laps many = SelectMoveDelete(kMany);
  const double growth = many.total() / few.total();
  std::printf(
      "selecting, moving and deleting %d comments %.3f s, %d comments %.3f s: %.2fx "
      "(target <= %.0fx; select %.1fx, move %.1fx, delete %.1fx)\n",
      kFew, few.total(), kMany, many.total(), growth, kMostGrowth, many.select / few.select,
      many.move / few.move, many.remove / few.remove);
  EXPECT_LE(growth, kMostGrowth);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi::testing
