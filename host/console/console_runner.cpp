/*
 * Runs one piece of console text in the shared application engine and turns what comes back into
 * an outcome. A document object or the global object becomes `this`, a Console/Exec event goes
 * along, and the result lands in a value that is released on every way out. Success yields the
 * result's text, failure the pending exception's description.
 */
#include "host/console/console_runner.h"

#include "host/script/doc_objects.h"
#include "host/script/object_handles.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_events.h"

namespace verdant {

namespace {

/// A script value for the run's result, released at the end.
class StResultValue {
 public:
  explicit StResultValue(QSHFTContext engine) : value_(qshft_ops::NewValue(engine)) {}
  ~StResultValue() { qshft_ops::ReleaseValue(value_); }
  // A copy would release the same engine value a second time.
  StResultValue(const StResultValue&) = delete;
  StResultValue& operator=(const StResultValue&) = delete;
  QSHFTValue get() const { return value_; }

  std::string Text() const {
    // Undefined gives no text, so the console prints nothing for a statement without a value.
    if (qshft_ops::ValueType(value_) == kQSHFTUndefined) return {};
    char* text = qshft_ops::ValueToStringCopy(value_);
    // Copied first, because the engine's string has to go back through FreeEngineString.
    std::string copy = text == nullptr ? std::string() : std::string(text);
    qshft_ops::FreeEngineString(text);
    return copy;
  }

 private:
  QSHFTValue value_;
};

}  // namespace

ConsoleOutcome RunConsoleScript(const std::string& source, const std::string& sourceName,
                                PDDoc doc) {
  ScriptEngine& engine = AppEngine();
  // The limit belongs to the engine and not to the call, so it is set before the script starts.
  engine.SetTimeLimit(kConsoleTimeLimit);
  const JSObjectRef self = doc != nullptr ? DocObjectFor(doc) : engine.global();
  const JSObjectRef event = engine.events().New("Console", "Exec");
  const StResultValue result(engine.handle());
  ConsoleOutcome outcome;
  outcome.ok = qshft_ops::RunScript(engine.handle(), source.c_str(), sourceName.c_str(), 1,
                                    HandleOf(event), HandleOf(self), result.get());
  if (outcome.ok) {
    outcome.text = result.Text();
    return outcome;
  }
  const JSValueRef exception = engine.TakePending();
  // A failure may leave no exception; the text is then, for example, "console: the script failed".
  outcome.text = exception == nullptr ? sourceName + ": the script failed"
                                      : DescribeException(engine, exception);
  return outcome;
}

}  // namespace verdant
