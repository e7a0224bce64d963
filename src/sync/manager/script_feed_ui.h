#pragma once
// CJSRSSFeedUI: a feed panel made by a feed's own script (a script
// resource). It holds the object the script evaluated to, the driver whose
// methods the panel calls, and the engine the script ran in, which no other
// script shares. Main thread only.

#include <string>

#include "qshft_table.h"
#include "rss_feed_ui.h"

namespace vidadi {

class CJSRSSFeedUI : public CRSSFeedUI {
 public:
  /// Takes over `engine` (released with the panel) and holds `driver`.
  CJSRSSFeedUI(const std::string& url, QSHFTContext engine, QSHFTObject driver);
  ~CJSRSSFeedUI() override;

  QSHFTContext engine() const { return engine_; }
  QSHFTObject driver() const { return driver_; }

 private:
  QSHFTContext engine_;
  QSHFTObject driver_;
};

}  // namespace vidadi
