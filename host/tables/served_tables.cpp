#include "host/tables/served_tables.h"

#include "host/script/document_scripts.h"
#include "host/tables/send_mail_served.h"
#include "host/tracker/tracker_suites.h"
#include "host/viewer/bezel/notify_view.h"

namespace verdant {

namespace {
template <typename Table>
void Serve(const ServedTable<Table>& served) {
  ServeTable(served.name, served.version, served.header(), served.selectors);
}
}  // namespace

void ServeHostTables() {
  Serve(CoreServed());
  Serve(VerdSupportServed());
  Serve(ZilServed());
  Serve(PDModelServed());
  Serve(VerdViewServed());
  Serve(VerdViewUserInterfaceServed());
  Serve(SXExtraServed());
  Serve(CoreToolServed());
  Serve(MacintoshServed());
  Serve(PDSysFontServed());
  Serve(PDFEditReadServed());
  Serve(PDFEditWriteServed());
  Serve(PDSReadServed());
  Serve(PDSWriteServed());
  Serve(PagePDEContentServed());
  Serve(VerdViewBrambleServed());
  Serve(FormsServed());
  Serve(FormsPrivateHFTServed());
  Serve(VerdTextServicesServed());
  Serve(ConduitServed());
  Serve(WebLinkServed());
  Serve(QSHFTServed());
  Serve(DigSigPrivServed());
  Serve(SpellServed());
  Serve(StrongboxServed());
  Serve(XFAServed());
  Serve(SendMailServed());
  tracker::ServeTrackerSuites();
  bezel::ServeNotifyViewSuite();
  // Documents' own scripts run as each document opens.
  StartDocumentScripts();
}

}  // namespace verdant
