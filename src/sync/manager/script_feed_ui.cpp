#include "sync/manager/script_feed_ui.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

CJSRSSFeedUI::CJSRSSFeedUI(const std::string& url, QSHFTContext engine, QSHFTObject driver,
                           bool ownsEngine)
    : CRSSFeedUI(url), engine_(engine), driver_(driver), ownsEngine_(ownsEngine) {
  gHost.qshft->HoldObject(driver_);
}

CJSRSSFeedUI::~CJSRSSFeedUI() {
  // A host error while letting go has nowhere to go from a destructor.
  Guarded(0, [&] {
    gHost.qshft->ReleaseObject(driver_);
    if (ownsEngine_) gHost.qshft->ReleaseContext(engine_);
    return 0;
  });
}

}  // namespace vidadi
