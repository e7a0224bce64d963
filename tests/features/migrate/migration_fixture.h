#pragma once
// Two versions of a document open in the real window, and what the
// migration's tests ask of them: comments made on words of the first, and
// the words that a comment of the second covers.

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "tests/features/migrate/version_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
struct PlacedWord;

namespace testing {

/// A point of user space in the host's fixed-point form.
FixedPoint Point(double x, double y);
/// The centre of a word's box.
FixedPoint CentreOf(const PlacedWord& word);
/// The standard structure type the host answers for an element.
std::string TypeOf(ZilObj element);

class MigrationFixture {
 public:
  MigrationFixture();

  /// Writes both versions and opens them (the second one in front).
  void OpenVersions(VersionText first, VersionText second);
  PDDoc first() const { return first_; }
  PDDoc second() const { return second_; }
  VersionText& firstText() { return firstText_; }
  VersionText& secondText() { return secondText_; }
  const std::string& firstPath() const { return firstPath_; }

  /// The host's quads of words [from, to) of a page of a document.
  static std::vector<FixedQuad> WordQuads(PDDoc doc, int page, int from, int to);
  /// The indexes of the page's words more than half under the quads.
  static std::vector<int> WordsUnder(PDDoc doc, int page, const std::vector<FixedQuad>& quads);
  static std::vector<FixedQuad> QuadsOf(CPDAnnot& annot);

  /// A comment of the first version from properties (type and page set).
  static CPDAnnot* Make(PDDoc doc, CAgg props);
  static CPDAnnot* Highlight(PDDoc doc, int page, int from, int to);
  static CPDAnnot* Note(PDDoc doc, int page, FixedPoint at);
  /// The comments of a document, pop-ups left out, in page order.
  static std::vector<CPDAnnot*> Comments(PDDoc doc);
  static bool IsPending(CPDAnnot& annot);

  verdant::testing::ViewerDriver viewer;

 private:
  QTemporaryDir folder_;
  VersionText firstText_;
  VersionText secondText_;
  std::string firstPath_;
  PDDoc first_ = nullptr;
  PDDoc second_ = nullptr;
};

}  // namespace testing
}  // namespace vidadi
