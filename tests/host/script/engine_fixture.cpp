/*
 * Runs script text in a test's own engine and turns what comes back, result or exception, into one
 * string to compare. Run reads both through Text, and ScopedValue releases the values it makes.
 * Global instead hands its new value to the caller, who must release it.
 */
#include "tests/host/script/engine_fixture.h"

namespace verdant::testing {

std::string EngineTest::Text(QSHFTValue value) {
  char* text = qshft.ValueToStringCopy(value);
  std::string copy = text;
  qshft.FreeEngineString(text);
  return copy;
}

std::string EngineTest::Run(const std::string& text, QSHFTObject event, QSHFTObject self) {
  const ScopedValue result{qshft, qshft.NewValue(engine)};
  if (qshft.RunScript(engine, text.c_str(), "test.js", 1, event, self, result)) return Text(result);
  const ScopedValue thrown{qshft, qshft.NewValue(engine)};
  // An error reporter may already have taken the exception; a failed run then has nothing left to
  // take and gives this fixed text.
  if (!qshft.TakePendingException(engine, thrown)) return "failed without an exception";
  return "threw: " + Text(thrown);
}

QSHFTValue EngineTest::Global(const char* name) {
  const ScopedValue key{qshft, qshft.NewStringValue(engine, name)};
  QSHFTValue into = qshft.NewValue(engine);
  EXPECT_TRUE(qshft.GetPropertyInto(qshft.GlobalObject(engine), key, into));
  return into;
}

}  // namespace verdant::testing
