#include "core/script/qs_engine_scope.h"

#include "core/host/host_tables.h"
#include "core/script/qs_guarded.h"

namespace vidadi {

StQSEngine::StQSEngine(QSHFTContext engine) : engine_(engine) { gHost.qshft->EnterEngine(engine_); }

StQSEngine::~StQSEngine() {
  QSQuietly([&] { gHost.qshft->LeaveEngine(engine_); });
}

}  // namespace vidadi
