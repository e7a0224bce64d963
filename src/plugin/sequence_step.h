#pragma once
// A named step of the init or term sequence.

namespace vidadi {

struct SequenceStep {
  const char* name;
  bool (*run)();  // the result is ignored, except the last init step's
};

}  // namespace vidadi
