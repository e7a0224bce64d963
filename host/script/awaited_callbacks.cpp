#include "host/script/awaited_callbacks.h"

#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"

namespace verdant {

namespace {

int gAwaited = 0;

}  // namespace

void NoteAwaitedCallback(bool awaited) {
  // An unmatched release would hide a later handler from the batch run.
  if (awaited)
    ++gAwaited;
  else if (gAwaited > 0)
    --gAwaited;
}

bool CallbacksAwaited() { return gAwaited > 0; }

namespace qshft_ops {

void AwaitCallback(bool awaited) {
  QshftOp("QSHFT.AwaitCallback", [&] { NoteAwaitedCallback(awaited); });
}

}  // namespace qshft_ops

}  // namespace verdant
