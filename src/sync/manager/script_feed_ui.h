#pragma once
// CJSRSSFeedUI: a feed panel driven by a script object: one a feed's own
// script (a script resource) evaluated to, in an engine that no other
// script shares, or one a privileged script registered (RSS.addUI). It
// holds the driver whose methods the panel calls. Main thread only.

#include <string>

#include "qshft_table.h"
#include "tracker/feedui/rss_feed_ui.h"

namespace vidadi {

class CJSRSSFeedUI : public CRSSFeedUI {
 public:
  /// Holds `driver`; with `ownsEngine` the panel also takes over `engine`
  /// (an engine made for the driver, released with the panel).
  CJSRSSFeedUI(const std::string& url, QSHFTContext engine, QSHFTObject driver, bool ownsEngine);
  ~CJSRSSFeedUI() override;

  QSHFTContext engine() const { return engine_; }
  QSHFTObject driver() const { return driver_; }

 private:
  QSHFTContext engine_;
  QSHFTObject driver_;
  bool ownsEngine_;
};

}  // namespace vidadi
