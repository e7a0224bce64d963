#include "core/script/qs_guarded.h"

namespace vidadi {

void RaiseQSError() { RaiseHostError(kScriptEngineError, "the script engine failed"); }

}  // namespace vidadi
