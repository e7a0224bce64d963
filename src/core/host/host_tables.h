#pragma once
// The host tables the plug-in imported, and the identity the host gave it.
//
// Filled by the handshake and the import-replace-register callback; read by
// every subsystem. A pointer is null while its table is absent: test
// optional tables with IsPresent before calling them.

#include <cstdint>

#include "conduit_table.h"
#include "core_table.h"
#include "coretool_table.h"
#include "forms_private_table.h"
#include "forms_table.h"
#include "macintosh_table.h"
#include "page_pde_content_table.h"
#include "pdfedit_read_table.h"
#include "pdfedit_write_table.h"
#include "pdmodel_table.h"
#include "pds_read_table.h"
#include "pds_write_table.h"
#include "pdsysfont_table.h"
#include "qshft_table.h"
#include "send_mail_table.h"
#include "strongbox_table.h"
#include "sxextra_table.h"
#include "verd_plugin.h"
#include "verd_support_table.h"
#include "verd_text_services_table.h"
#include "verd_view_bramble_table.h"
#include "verd_view_table.h"
#include "verd_view_ui_table.h"
#include "weblink_table.h"
#include "xfa_table.h"
#include "zil_table.h"

namespace vidadi {

/// One imported table: its pointer and the version the host reported
/// (0 while not imported).
template <typename Table>
struct Imported {
  const Table* table = nullptr;
  std::uint32_t version = 0;

  const Table* operator->() const { return table; }
  explicit operator bool() const { return table != nullptr; }
};

struct HostTables {
  VerdExtension extension = nullptr;
  VerdBundle pluginBundle = nullptr;
  VerdBundle hostBundle = nullptr;

  Imported<CoreTable> core;
  Imported<VerdSupportTable> support;
  Imported<ZilTable> zil;
  Imported<PDModelTable> pdModel;
  Imported<PDFEditWriteTable> pdfEditWrite;
  Imported<PDFEditReadTable> pdfEditRead;
  Imported<PDSysFontTable> pdSysFont;
  Imported<PagePDEContentTable> pagePDEContent;
  Imported<VerdViewTable> verdView;
  Imported<PDSWriteTable> pdsWrite;
  Imported<PDSReadTable> pdsRead;
  Imported<MacintoshTable> macintosh;
  Imported<SXExtraTable> sxExtra;
  Imported<VerdViewBrambleTable> verdViewBramble;

  Imported<FormsTable> forms;
  Imported<FormsPrivateHFTTable> formsPrivate;
  Imported<VerdTextServicesTable> textServices;
  Imported<CoreToolTable> coreTool;
  Imported<VerdViewUserInterfaceTable> verdViewUI;
  Imported<ConduitTable> conduit;
  Imported<WebLinkTable> webLink;
  Imported<QSHFTTable> qshft;
  /// "VerdView" at 0x80000, used only for selector replacement.
  Imported<VerdViewTable> newerVerdView;

  // Optional tables this host does not serve: kept as their headers, null
  // while absent, so a later feature can test for them.
  Imported<VerdTableHeader> movie;
  Imported<SendMailTable> sendMail;
  Imported<VerdTableHeader> digSigPriv;
  Imported<VerdSelectorTable> soap;  // the plug-in's own exported "SOAP" table
  Imported<VerdTableHeader> hearthPriv;
  Imported<VerdTableHeader> feat;
  Imported<VerdTableHeader> flatbed;
  Imported<XFATable> xfa;
  Imported<VerdTableHeader> verdSpider;
  Imported<StrongboxTable> strongbox;
};

/// The process-wide tables. Written only during the handshake and imports.
extern HostTables gHost;

/// True when the host serves this table (VerdSupport.IsTablePresent).
bool IsPresent(const VerdTableHeader* table);
template <typename Table>
bool IsPresent(const Imported<Table>& imported) {
  return IsPresent(reinterpret_cast<const VerdTableHeader*>(imported.table));
}

}  // namespace vidadi
