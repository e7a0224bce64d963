// The host's "DigSigPrivHFT" table.
#include "dig_sig_priv_table.h"
#include "served_table.h"
// ==== includes: annotation appearances ====
#include "annot_appearance_drawing.h"
// ==== end includes: annotation appearances ====
// ==== includes: document comparison ====
#include "compare_ops.h"
// ==== end includes: document comparison ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const DigSigPrivTable kOperations = {
    .header = TableHeaderFor<DigSigPrivTable>(),
    // ==== annotation appearances ====
    .DrawAnnotAppearances = digsig::DrawAnnotAppearances,
    // ==== end annotation appearances ====
    // ==== document comparison ====
    .NewWordFinder = &compare::NewWordFinder,
    .DestroyWordFinder = &compare::DestroyWordFinder,
    .AcquirePageWords = &compare::AcquirePageWords,
    .ReleasePageWords = &compare::ReleasePageWords,
    .GetWord = &compare::GetWord,
    .WordQuadCount = &compare::WordQuadCount,
    .GetWordQuad = &compare::GetWordQuad,
    .WordCharCount = &compare::WordCharCount,
    .GetCharQuad = &compare::GetCharQuad,
    .WordText = &compare::WordText,
    .NewDocCompare = &compare::NewDocCompare,
    .RunDocCompare = &compare::RunDocCompare,
    .MapDocLocation = &compare::MapDocLocation,
    .DestroyDocCompare = &compare::DestroyDocCompare,
    // ==== end document comparison ====
    // ==== documents to compare ====
    .ListViewerDocs = &compare::ListViewerDocs,
    .ViewerDocTitle = &compare::ViewerDocTitle,
    // ==== end documents to compare ====
};

}  // namespace

ServedTable<DigSigPrivTable>& DigSigPrivServed() {
  static ServedTable<DigSigPrivTable> served{"DigSigPrivHFT", kDigSigPrivVersion, kOperations};
  return served;
}

}  // namespace verdant
