#pragma once
// A sample document with its Doc object in the application engine, on the
// live host, and a way to run script text with the document as `this`.

#include <string>

#include "qshft_table.h"
#include "tests/model/model_fixture.h"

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
  /// The same inside an event of that type and name ("Console", "Exec").
  std::string RunIn(const char* type, const char* name, const std::string& expression);

  QSHFTContext engine_ = nullptr;
  QSHFTObject event_ = nullptr;  // the event Run runs in, none by default
};

}  // namespace vidadi::script_tests
