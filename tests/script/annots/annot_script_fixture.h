#pragma once
// A sample document with its Doc object in the application engine, on the
// live host, and a way to run script text with the document as `this`.

#include <string>

#include "model_fixture.h"
#include "qshft_table.h"

namespace vidadi::script_tests {

class AnnotScriptTest : public model_tests::ModelTest {
 protected:
  void SetUp() override;
  /// Ends the application engine, so that each test starts afresh and the
  /// engine's objects are finalised while their comments still exist.
  void TearDown() override;

  /// The value of a script expression as text. A script error gives
  /// "error N: message" so that tests can look for numbers and names.
  std::string Run(const std::string& expression, PDDoc doc = nullptr);

  QSHFTContext engine_ = nullptr;
};

}  // namespace vidadi::script_tests
