#pragma once
// Every table the host serves, each made on first use.

#include "conduit_table.h"
#include "core_table.h"
#include "coretool_table.h"
#include "dig_sig_priv_table.h"
#include "forms_private_table.h"
#include "forms_table.h"
#include "host/tables/served_table.h"
#include "macintosh_table.h"
#include "page_pde_content_table.h"
#include "pdfedit_read_table.h"
#include "pdfedit_write_table.h"
#include "pdmodel_table.h"
#include "pds_read_table.h"
#include "pds_write_table.h"
#include "pdsysfont_table.h"
#include "qshft_table.h"
#include "spell_table.h"
#include "strongbox_table.h"
#include "sxextra_table.h"
#include "verd_support_table.h"
#include "verd_text_services_table.h"
#include "verd_view_bramble_table.h"
#include "verd_view_table.h"
#include "verd_view_ui_table.h"
#include "weblink_table.h"
#include "xfa_table.h"
#include "zil_table.h"

namespace verdant {

ServedTable<CoreTable>& CoreServed();
ServedTable<VerdSupportTable>& VerdSupportServed();
ServedTable<ZilTable>& ZilServed();
ServedTable<PDModelTable>& PDModelServed();
ServedTable<VerdViewTable>& VerdViewServed();
ServedTable<VerdViewUserInterfaceTable>& VerdViewUserInterfaceServed();
ServedTable<SXExtraTable>& SXExtraServed();
ServedTable<CoreToolTable>& CoreToolServed();
ServedTable<MacintoshTable>& MacintoshServed();
ServedTable<PDSysFontTable>& PDSysFontServed();
ServedTable<PDFEditReadTable>& PDFEditReadServed();
ServedTable<PDFEditWriteTable>& PDFEditWriteServed();
ServedTable<PDSReadTable>& PDSReadServed();
ServedTable<PDSWriteTable>& PDSWriteServed();
ServedTable<PagePDEContentTable>& PagePDEContentServed();
ServedTable<VerdViewBrambleTable>& VerdViewBrambleServed();
ServedTable<FormsTable>& FormsServed();
ServedTable<FormsPrivateHFTTable>& FormsPrivateHFTServed();
ServedTable<VerdTextServicesTable>& VerdTextServicesServed();
ServedTable<ConduitTable>& ConduitServed();
ServedTable<WebLinkTable>& WebLinkServed();
ServedTable<QSHFTTable>& QSHFTServed();
ServedTable<DigSigPrivTable>& DigSigPrivServed();
ServedTable<SpellTable>& SpellServed();
ServedTable<StrongboxTable>& StrongboxServed();
ServedTable<XFATable>& XFAServed();

/// Offers every served table to the table registry.
void ServeHostTables();

}  // namespace verdant
