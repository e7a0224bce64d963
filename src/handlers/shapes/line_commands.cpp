// A line's own context-menu commands: Flip Line for every line, and for a
// dimension line the caption's placement, the label in front of its
// measurement and the host's measuring preferences. Each acts on the first
// selected comment of the menu's document.
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/text/text_string.h"
#include "handlers/shapes/dimension_label.h"
#include "handlers/shapes/vx_line.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "selection/selected_vidadi.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"
#include "ui/views/label_edit_view.h"

namespace vidadi {

namespace {

// Insert position for the menu items and the separator.
constexpr std::int32_t kTop = 0;

CachedAtom& gDimensionIntent = pdf_names::gLineDimension;
CachedAtom& gCaptionOffset = pdf_names::gCO;

// The menu data is the `self` pointer of AddContextMenuItems, a CVXLine* turned into void*. It
// must be cast back to exactly that type: the class has several bases, and a void* made from one
// of them could hold another address.
CVXLine& HandlerOf(void* data) { return *static_cast<CVXLine*>(data); }

// Null when the handler has no menu page view. Selected then answers an empty list, so the
// commands do nothing and Flip Line is disabled.
VXDoc MenuDoc(void* data) {
  const VXPageView view = HandlerOf(data).menuPageView();
  return view != nullptr ? gHost.verdView->DocOfPageView(view) : nullptr;
}

std::vector<CPDAnnot*> Selected(VXDoc doc) {
  std::vector<CPDAnnot*> selected;
  if (doc != nullptr) CollectSelectedVidadi(doc, selected, false);
  return selected;
}

/// One comment selected, and the review lets it change.
bool OneEditable(VXDoc doc, const std::vector<CPDAnnot*>& selected) {
  // The size test comes first, so a null document, which has an empty selection, never reaches
  // PDDocOfDoc.
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return selected.size() == 1 &&
         (collab == nullptr || collab->CanPerformAnnotOperation(gHost.verdView->PDDocOfDoc(doc),
                                                                AnnotOperation::kModify, selected));
}

// Reads the contents as UTF-16 units, the form SplitDimensionLabel works on. A missing value reads
// as an empty string, and other encodings are converted by the Unicode clone, which the smart
// pointer releases.
std::u16string ContentsOf(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gContents.Get(), value);
  if (value.GetKind() == kAggEmpty) return {};
  const CTextStringPtr text(TextString::CloneAs(value.AsTextString(), kTextUnicode));
  std::u16string units;
  const std::int32_t count = TextString::GetCharCount(text.get());
  for (std::int32_t i = 0; i < count; ++i) units.push_back(TextString::GetCharAt(text.get(), i));
  return units;
}

void SetContents(CPDAnnot& annot, const std::u16string& text) {
  // The length is passed in bytes, two for each UTF-16 unit: "Hall\r5 m" has 8 units and gives 16.
  const CTextStringPtr record(
      TextString::FromUnicode(text.c_str(), static_cast<std::int32_t>(text.size() * 2)));
  annot.SetProperty(property_names::gContents.Get(), CAgg(record.get()),
                    AnnotChange::kRecordAndStamp);
}

/// Runs a command on the first selected comment; a host error is reported.
template <typename Command>
void OnFirstSelected(void* data, Command&& command) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        // The selection is read when the command runs, not when the menu was built, so it may be
        // empty by now; the command is then skipped without an error.
        const std::vector<CPDAnnot*> selected = Selected(MenuDoc(data));
        if (!selected.empty()) command(*selected.front());
        return 0;
      });
}

void RunFlip(void* data) {
  OnFirstSelected(data, [](CPDAnnot& line) {
    CAgg points;
    line.GetProperty(property_names::gPoints.Get(), points);
    // Flipping needs exactly a start and an end; a line whose points read otherwise is left
    // untouched.
    if (points.GetKind() != kAggArray || points.AsArray().size() != 2) return;
    CAgg props;
    props.AsAtomDict();
    CAgg swapped;
    swapped.AsArray().PushBack(points.AsArray()[1]);
    swapped.AsArray().PushBack(points.AsArray()[0]);
    props.EntryByAtom(property_names::gPoints.Get()) = swapped;
    CAgg leader;
    line.GetProperty(property_names::gLeaderLength.Get(), leader);
    // A line without a leader length gets no such entry. With one, 12 becomes -12: swapping the
    // ends reverses the line's direction, so the sign must change along with the points.
    if (leader.GetKind() != kAggEmpty) {
      leader.ConvertTo(kAggDouble);
      const double length = leader.AsDouble();
      // The leaders go to the other side; no leader stays none (not -0).
      props.EntryByAtom(property_names::gLeaderLength.Get()) = CAgg(length == 0 ? 0.0 : -length);
    }
    // Points and leader length go in with one call, so they are recorded as one change and the
    // line is not left half flipped between two.
    line.SetProperties(props, AnnotChange::kRecordAndStamp);
  });
}

void RunRestoreCaption(void* data) {
  OnFirstSelected(data, [](CPDAnnot& line) {
    const ZilObj dict = gHost.pdModel->AnnotObject(line.GetAnnotHandle());
    // A caption without a stored offset has no key to remove. The key is taken straight out of the
    // annotation's dictionary, not through a property setter, so the appearance is updated
    // explicitly afterwards.
    if (gHost.zil->DictHasKey(dict, gCaptionOffset.Get()))
      gHost.zil->DictRemove(dict, gCaptionOffset.Get());
    line.UpdateAppearance(true);
  });
}

/// Asks for a label; false when the user cancelled.
bool AskLabel(bool adding, const std::u16string& current, std::u16string& out) {
  // `out` is written only on OK; after a cancel the caller's string is as it was.
  const std::unique_ptr<LabelEditView> editor = LabelEditView::Create(adding, current);
  if (editor->RunModal() != CVXDialogView::kOK) return false;
  out = editor->GetText();
  return true;
}

void RunAddLabel(void* data) {
  OnFirstSelected(data, [](CPDAnnot& line) {
    const DimensionLabel parts = SplitDimensionLabel(ContentsOf(line));
    // The text is checked again here, since it may have changed while the menu was open. A line
    // that already has a label, or has no text at all, is left alone, as is one whose new label
    // comes back empty.
    if (!parts.label.empty() || parts.rest.empty()) return;
    std::u16string label;
    if (AskLabel(true, {}, label) && !label.empty())
      SetContents(line, JoinDimensionLabel(label, parts.rest));
  });
}

void RunEditLabel(void* data) {
  OnFirstSelected(data, [](CPDAnnot& line) {
    const DimensionLabel parts = SplitDimensionLabel(ContentsOf(line));
    // Needs both parts. The join puts a single CR between them whatever stood there before:
    // "Hall\n\n5 m" with the new label "Room" becomes "Room\r5 m".
    if (parts.label.empty() || parts.rest.empty()) return;
    std::u16string label;
    if (AskLabel(false, parts.label, label))
      SetContents(line, JoinDimensionLabel(label, parts.rest));
  });
}

void RunDeleteLabel(void* data) {
  OnFirstSelected(data, [](CPDAnnot& line) {
    const DimensionLabel parts = SplitDimensionLabel(ContentsOf(line));
    // Writes the measurement alone, without the break that followed the label. A label with
    // nothing after it stays, since deleting it would leave the contents empty.
    if (!parts.label.empty() && !parts.rest.empty()) SetContents(line, parts.rest);
  });
}

/// The host's settings of its measuring tool, on their own page.
void RunMeasuringPrefs(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        gHost.verdViewUI->ShowPreferencesPanel(host_names::gMeasuring.Get());
        return 0;
      });
}

bool MayFlip(void* data) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [&] {
    const VXDoc doc = MenuDoc(data);
    return OneEditable(doc, Selected(doc));
  });
}

}  // namespace

// Tells AddContextMenuItems whether to offer Edit and Delete or Add. It uses the same split as the
// commands, so the items shown agree with what the commands accept.
bool HasDimensionLabel(CPDAnnot& line) {
  const std::u16string contents = ContentsOf(line);
  return !contents.empty() && !SplitDimensionLabel(contents).label.empty();
}

void CVXLine::AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                                  VerdMenu menu) {
  // Passed to the items as their data and read back by HandlerOf.
  void* self = this;
  // Each goes in at the top: the last one added shows first.
  if (annot.GetIntent() == gDimensionIntent.Get()) {
    AddMenuItem(menu, "Vidadi:Measuring Preferences", IDS_MENU_MEASURE_PREFS,
                {.execute = &RunMeasuringPrefs}, nullptr, kTop, self);
    const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
    const std::vector<CPDAnnot*> selected = Selected(doc);
    // The label and caption items are left out unless one editable comment is selected, which also
    // makes front() below valid. Measuring Preferences changes no comment and needs no such check.
    if (OneEditable(doc, selected)) {
      if (HasDimensionLabel(*selected.front())) {
        AddMenuItem(menu, "Vidadi:Edit Label", IDS_MENU_EDIT_LABEL, {.execute = &RunEditLabel},
                    nullptr, kTop, self);
        AddMenuItem(menu, "Vidadi:Delete Label", IDS_MENU_DELETE_LABEL,
                    {.execute = &RunDeleteLabel}, nullptr, kTop, self);
      } else {
        AddMenuItem(menu, "Vidadi:Add Label", IDS_MENU_ADD_LABEL, {.execute = &RunAddLabel},
                    nullptr, kTop, self);
      }
      AddMenuItem(menu, "Vidadi:Restore Caption Placement", IDS_MENU_RESTORE_CAPTION,
                  {.execute = &RunRestoreCaption}, nullptr, kTop, self);
    }
  }
  // Added after the dimension items, so it stands above them. For a labelled dimension line the
  // order from the top is Flip Line, Restore Caption Placement, Delete Label, Edit Label,
  // Measuring Preferences.
  AddMenuItem(menu, "Vidadi:Flip Line", IDS_MENU_FLIP_LINE,
              {.execute = &RunFlip, .enable = &MayFlip}, nullptr, kTop, self);
  AddMenuSeparator(menu, kTop);
  CVXAnnotAnnotHandler::AddContextMenuItems(annot, popupMenu, pageView, menu);
}

}  // namespace vidadi
