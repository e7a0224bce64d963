#pragma once
// Reading what a batch run saved: the file rewritten uncompressed by qpdf,
// the text of its streams, and the entries of one object.
#include <string>

#include "tests/e2e/batch_folder_test.h"

namespace verdant::e2e {

class SavedFileTest : public BatchFolderTest {
 protected:
  using BatchFolderTest::BatchFolderTest;
  /// The file rewritten uncompressed (qdf), for reading its objects.
  std::string Plain(const std::string& name);
};

/// The text between "stream" and "endstream" of every stream, in order.
std::string StreamTexts(const std::string& qdf);
/// The dictionary of the annotation whose /NM is `name` (up to its "endobj").
std::string AnnotObject(const std::string& qdf, const std::string& name);
/// True when qpdf --check finds nothing.
bool QpdfFindsNothing(const std::string& path);

}  // namespace verdant::e2e
