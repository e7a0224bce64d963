/*
 * Adds an item to the page's popup menu that puts an open text comment where the user clicked. The
 * hook runs AddItem each time the menu is built; it stores the viewer, page view and click point
 * in gRecord, which the item carries as its data. CanCreateHere then decides whether the item is
 * enabled, and CreateTextCommentAtPoint reads the record back when it is chosen. One record serves
 * every menu, so it holds the latest click.
 */
#include "review/commands/page_text_comment_item.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/annot_creation.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/collab/collab_mgr.h"
#include "string_ids.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"
#include "ui/pageview/page_view_reveal.h"
#include "ui/warnings/dynamic_doc_warning.h"

namespace vidadi {

namespace {

constexpr const char* kPageMenu = "Page";
constexpr const char* kItemName = "Vidadi:CreateTextComment";
// The host's place for an item among its own: before them.
constexpr std::int32_t kBeforeHostItems = -2;

/// Where the menu was asked for; filled as the menu is built.
struct CreateTextCommentRecord {
  VXDoc doc = nullptr;
  VXPageView pageView = nullptr;
  double x = 0;
  double y = 0;
};

// Static because the item keeps a pointer to it after AddItem has returned.
CreateTextCommentRecord gRecord;

bool CanCreateHere(void*) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [] {
    const VXDoc viewer = GetUsableDoc(nullptr);
    const PDDoc doc = viewer == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(viewer);
    const CVXCollabMgr* mgr = CVXCollabMgr::Get();
    // Both the document's permission and the collaboration manager must agree; without a manager
    // the permission alone decides.
    return doc != nullptr &&
           gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermModify, 0) ==
               kPDPermGranted &&
           (mgr == nullptr ||
            mgr->CanPerformOperationOnAnnot(doc, AnnotOperation::kModify, nullptr));
  });
}

void CreateTextCommentAtPoint(void* data) {
  Guarded(0, ReportToUser, [data] {
    const CreateTextCommentRecord& at = *static_cast<const CreateTextCommentRecord*>(data);
    const VerdViewTable& view = *gHost.verdView.table;
    // A dynamic document ends the command here, before anything is changed.
    if (at.pageView == nullptr || WarnIfDynamicDoc(at.pageView)) return 0;
    const PDDoc doc = view.PDDocOfDoc(at.doc);
    CPDAnnotFactory* factory = AnnotFactory();
    if (doc == nullptr || factory == nullptr) return 0;
    std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(at.pageView, at.x, at.y);
    if (page < 0) return 0;  // between pages: nowhere to put it
    double x = 0;
    double y = 0;
    // The click is in the view's device coordinates, while the annotation needs a point on its
    // page, so the page had to be found first.
    view.DevicePointToPage(at.pageView, page, at.x, at.y, &x, &y);
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(property_names::gType.Get()) = CAgg(pdf_names::gText.Get());
    props.EntryByAtom(property_names::gPoint.Get()) =
        CAgg(FixedPoint{Fixed::FromDouble(x), Fixed::FromDouble(y)});
    props.EntryByAtom(property_names::gPopupOpen.Get()) = CAgg(true);
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(page);
    ApplyNewAnnotDefaults(at.doc, props, nullptr);
    factory->BeginBatch(doc);
    // An error is held back here so that EndBatch still runs and closes the batch; Reraise then
    // passes it on to the guard above, which reports it to the user.
    const std::int32_t code = CatchHostError([&] {
      if (CPDAnnot* made = factory->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp))
        RevealAnnotInPageView(at.pageView, *made, true);
    });
    factory->EndBatch(doc, nullptr, nullptr, false);
    Reraise(code);
    return 0;
  });
}

void AddItem(SXAtom, VerdMenu menu, std::uintptr_t, void*) {
  // A menu filled before it shows must not raise; it shows the items made so far.
  Guarded(0, WarnOnError("add the text comment item to the page's menu", ""), [menu] {
    const VXDoc viewer = gHost.verdView->GetActiveDoc();
    if (viewer == nullptr || gHost.verdView->PDDocOfDoc(viewer) == nullptr ||
        !EvaluateEnableConditions(kNoCondition))
      return 0;
    gRecord.doc = viewer;
    gRecord.pageView = gHost.verdView->PageViewOfDoc(viewer);
    // Without a known click point there is no place for the comment, so the item is not added.
    if (gRecord.pageView == nullptr ||
        !gHost.verdView->LastClickPoint(gRecord.pageView, &gRecord.x, &gRecord.y))
      return 0;
    AddMenuItemWithShortcut(menu, kItemName, IDS_CREATE_TEXT_COMMENT,
                            {.execute = &CreateTextCommentAtPoint, .enable = &CanCreateHere},
                            nullptr, {}, GetCachedIcon("A_NoteToolDyn_Sm_N.bundle"),
                            kBeforeHostItems, &gRecord);
    return 0;
  });
}

}  // namespace

void AddCreateTextCommentItem() {
  static bool installed = false;
  if (installed) return;
  static const VerdCallback hook = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&AddItem));
  gHost.verdView->AddPopupMenuHook(kPageMenu, hook, nullptr);
  // Set last, so that a call which raised before this point can be tried again.
  installed = true;
}

}  // namespace vidadi
