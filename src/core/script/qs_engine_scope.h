#pragma once
// StQSEngine: a request on a script engine for a scope.

#include "qshft_table.h"

namespace vidadi {

class StQSEngine {
 public:
  explicit StQSEngine(QSHFTContext engine);
  ~StQSEngine();
  StQSEngine(const StQSEngine&) = delete;
  StQSEngine& operator=(const StQSEngine&) = delete;

 private:
  QSHFTContext engine_;
};

}  // namespace vidadi
