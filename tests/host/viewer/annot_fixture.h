#pragma once
// A one-page file (612 by 792) whose annotations try the annotation layer:
// each a 100-point square filled with one colour by its normal appearance.
//
//   shown      Square  at (100, 600)  blue
//   hidden     Square  at (250, 600)  red, Hidden
//   unviewed   Square  at (400, 600)  red, NoView
//   stateful   Circle  at (100, 400)  green in state /On (red /Off), /AS /On
//   marked     TestMark at (300, 400) yellow: the subtype of test handlers
//   field      Widget  at (100, 200)  cyan, drawn by the page picture

#include <string>

namespace verdant::testing {

struct AnnotFixturePlace {
  double left;
  double bottom;
  double centreX() const { return left + 50; }
  double centreY() const { return bottom + 50; }
};

inline constexpr AnnotFixturePlace kShownSquare{100, 600};
inline constexpr AnnotFixturePlace kHiddenSquare{250, 600};
inline constexpr AnnotFixturePlace kUnviewedSquare{400, 600};
inline constexpr AnnotFixturePlace kStatefulCircle{100, 400};
inline constexpr AnnotFixturePlace kMarked{300, 400};
inline constexpr AnnotFixturePlace kField{100, 200};
inline constexpr const char* kTestSubtype = "TestMark";

/// Writes the file into `folder` and answers its path.
std::string WriteAnnotFixture(const std::string& folder);

}  // namespace verdant::testing
