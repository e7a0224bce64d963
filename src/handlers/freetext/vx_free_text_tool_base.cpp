/*
 * Runs the typing session of a FreeText tool and decides what a press with the tool means. The
 * session lives in editMgr_, which is null when this tool has none, so at most one runs per tool.
 * BeginTextEdit checks permission, ends the old session, picks a manager by the comment's intent,
 * fills its start record and only then begins. HandleToolClick sorts out presses on existing
 * comments, presses that end an edit and presses off the page, and CreateAndEdit makes the comment
 * and goes straight on to BeginTextEdit.
 */
#include "handlers/freetext/vx_free_text_tool_base.h"

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "handlers/freetext/free_text_edit_mgrs.h"
#include "handlers/freetext/typewriter_font.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/freetext/pd_free_text.h"

namespace vidadi {

namespace {

CachedAtom& gCallout = pdf_names::gFreeTextCallout;
CachedAtom& gTypewriter = pdf_names::gFreeTextTypewriter;
CachedAtom& gTypewriterOld = pdf_names::gFreeTextTypeWriter;  // files spell it both ways

// The PDF annotation flag that keeps the contents from being changed.
constexpr std::uint32_t kLockedContents = 1u << 9;
constexpr char kDefaultFont[] = "Helvetica";

enum class EditKind { kBox, kCallout, kTypewriter };

EditKind KindOf(SXAtom intent) {
  if (intent == gCallout.Get()) return EditKind::kCallout;
  if (intent == gTypewriter.Get() || intent == gTypewriterOld.Get()) return EditKind::kTypewriter;
  // A missing or unknown intent counts as a plain text box.
  return EditKind::kBox;
}

double BorderWidthOf(CPDAnnot& annot) {
  CAgg width;
  annot.GetProperty(property_names::gWidth.Get(), width);
  // No stored width means no border, hence no margin round the text.
  if (width.GetKind() == kAggEmpty) return 0;
  width.ConvertTo(kAggDouble);
  return width.AsDouble();
}

bool MayEdit(CPDAnnot& annot) {
  const std::uint32_t flags = gHost.pdModel->AnnotFlags(annot.GetAnnotHandle());
  // Either flag alone is enough to refuse.
  if ((flags & kPDAnnotReadOnly) != 0 || (flags & kLockedContents) != 0) return false;
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  // Where no comment access object exists, the flags alone decide.
  return collab == nullptr ||
         collab->CanPerformOperationOnAnnot(annot.GetDocument(), AnnotOperation::kModify, &annot);
}

/// The colour as RGB; false when it is none.
bool RgbOf(const ColorValue& color, double (&rgb)[3]) {
  const auto d = [&](int i) {
    return DoubleFromFixed(color.components[static_cast<std::size_t>(i)]);
  };
  switch (color.space) {
    case kColorGray:
      rgb[0] = rgb[1] = rgb[2] = d(0);
      return true;
    case kColorRGB:
      rgb[0] = d(0), rgb[1] = d(1), rgb[2] = d(2);
      return true;
    case kColorCMYK:
      // Each ink is combined with black: a cyan of 0.2 with a black of 0.5 gives a red of 0.8 *
      // 0.5 = 0.4.
      for (int i = 0; i < 3; ++i) rgb[i] = (1 - d(i)) * (1 - d(3));
      return true;
    default:
      // The caller's array is left untouched, so FillStyle passes on its zeros with hasColor
      // false.
      return false;
  }
}

/// The text's default style: the one its appearance draws the text in; a
/// typewriter types in the font of the user's writing system instead.
void FillStyle(CPDAnnot& annot, EditKind kind, EditStart& start) {
  auto* freeText = dynamic_cast<CPDFreeText*>(&annot.impl());
  if (freeText == nullptr) RaiseHostError(kErrBadParameter, "the comment is no text box");
  const SXAtom font = freeText->GetDAFont();
  // A typewriter ignores the stored font. The other kinds use it, and fall back to the default
  // when the comment names none.
  const char* family = kind == EditKind::kTypewriter ? TypewriterDefaultFont()
                       : font == kNullAtom           ? kDefaultFont
                                                     : gHost.core->AtomText(font);
  start.fontName = CHostText(family, HostTextForm::kScript, 0);
  start.params.fontSize = freeText->GetDAFontSize();
  start.params.alignment = freeText->GetQuadding();
  start.params.lineSpacing = freeText->GetLineSpacing();
  ColorValue color{kColorNone, {}};
  freeText->GetStrokeColor(color);
  double rgb[3] = {0, 0, 0};
  start.params.hasColor = RgbOf(color, rgb);
  for (int i = 0; i < 3; ++i) start.params.color[i] = FixedFromDouble(rgb[i]);
}

std::unique_ptr<CVerdTextEditMgr> MakeManager(EditKind kind, CVXFreeTextToolBase& tool,
                                              CPDAnnot& annot, VXPageView pageView) {
  switch (kind) {
    case EditKind::kCallout:
      return std::make_unique<CFreeTextCalloutVerdTextEditMgr>(tool, annot, pageView);
    case EditKind::kTypewriter:
      return std::make_unique<CFreeTextCTTVerdTextEditMgr>(tool, annot, pageView);
    case EditKind::kBox:
      break;
  }
  // Reached by the box kind; the other two have returned by now.
  return std::make_unique<CFreeTextVerdTextEditMgr>(tool, annot, pageView);
}

}  // namespace

CVXFreeTextToolBase::CVXFreeTextToolBase(VerdCursorId cursor) : cursor_(cursor) {}

CVXFreeTextToolBase::~CVXFreeTextToolBase() = default;

bool CVXFreeTextToolBase::AdjustCursor(VXPageView pageView, double x, double y) {
  if (HostAdjustCursor(pageView, x, y)) return false;
  if (const VerdCursor cursor = gHost.verdView->GetCursor(cursor_))
    gHost.verdView->SetCursor(cursor);
  return true;
}

void CVXFreeTextToolBase::Deactivate() {
  // The host ends the edit, using the view the manager was started in, which need not be the one
  // now in front.
  if (editMgr_ != nullptr) gHost.textServices->FinishAnnotEdit(editMgr_->pageView());
}

SXAtom CVXFreeTextToolBase::GetAnnotType() { return pdf_names::gFreeText.Get(); }

void CVXFreeTextToolBase::BeginTextEdit(VXPageView pageView, CPDAnnot& annot,
                                        const DoubleRect& rect, bool wrap, double caretX,
                                        double caretY) {
  // Comes before anything is changed, so a comment that may not be edited keeps its selection and
  // an edit running elsewhere goes on.
  if (!MayEdit(annot)) return;
  const EditKind kind = KindOf(annot.GetIntent());
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  // Selection and handles go first, as they would otherwise remain drawn round the comment while
  // its editor is open.
  gHost.verdView->ClearAnnotSelection(doc);
  if (CVXAnnotAnnotHandler* handler = FindAnnotHandlerByType(annot.GetSubtype()))
    handler->ForgetHandles(annot);
  DropHandleSet(annot);

  // A new edit replaces the one in progress, which is written back first.
  if (editMgr_ != nullptr) gHost.textServices->FinishAnnotEdit(editMgr_->pageView());
  // Finishing may already have emptied this; the reset makes sure that no old manager is left
  // either way.
  editMgr_.reset();
  std::unique_ptr<CVerdTextEditMgr> manager = MakeManager(kind, *this, annot, pageView);
  EditStart& start = manager->start();
  VerdAnnotEditParams& params = start.params;
  CAgg rotate;
  annot.GetProperty(property_names::gRotate.Get(), rotate);
  // Without a stored rotation the start record keeps the value it was made with.
  if (rotate.GetKind() != kAggEmpty) {
    rotate.ConvertTo(kAggInt);
    params.rotation = rotate.AsInt();
  }
  params.rect = FixedRectFromDoubleRect(rect);
  // The text stands twice the border width inside the box, as drawn.
  const Fixed margin = FixedFromDouble(2 * BorderWidthOf(annot));
  params.margins = FixedRect{margin, margin, margin, margin};
  start.TakeTextOf(annot);
  FillStyle(annot, kind, start);
  start.title = CHostText(IDS_TEXT_BOX_PROPERTY_TITLE);
  if (wrap) {
    params.flags |= kVerdEditWrap;
    // At 90 or 270 the lines run along the page's vertical, so the box's height limits them
    // instead of its width.
    const bool across = params.rotation % 180 != 0;
    const double extent =
        across ? std::abs(rect.top - rect.bottom) : std::abs(rect.right - rect.left);
    // Takes off both margins, two border widths each: a box 108 long with a border of 1 wraps at
    // 104. The floor of zero matters for small boxes, where a length of 10 and a border of 3 would
    // give -2.
    params.wrapWidth = FixedFromDouble(std::max(0.0, extent - 4 * BorderWidthOf(annot)));
  }

  // Stored before Begin so that anything asking for the current manager during that call finds
  // this one.
  editMgr_ = std::move(manager);
  const std::int32_t code = CatchHostError([&] { editMgr_->Begin(); });
  if (code != 0) {
    // A failed start must not leave a manager behind, or later presses would take it for a running
    // edit; the error then goes on to the caller.
    editMgr_.reset();
    Reraise(code);
  }
  editMgr_->PlaceCaret(caretX, caretY);
  // Redraws the page, because the comment's own appearance changes once it is being edited.
  gHost.verdView->InvalidatePageViewRect(pageView, nullptr);
}

void CVXFreeTextToolBase::EndTextEdit() {
  // Read before the reset, which destroys the manager that holds it.
  const VXPageView pageView = editMgr_ != nullptr ? editMgr_->pageView() : nullptr;
  editMgr_.reset();
  if (pageView != nullptr) gHost.verdView->InvalidatePageViewRect(pageView, nullptr);
}

bool CVXFreeTextToolBase::HandleToolClick(const PagePointer& press, bool& outCreate) {
  // Set before the first return, so a press taken by PreClick leaves it true. Callers must
  // therefore look at the return value as well.
  outCreate = true;
  if (PreClick(press)) return true;
  const PDAnnot hit =
      gHost.verdView->AnnotAtDevicePoint(press.pageView, press.device.x, press.device.y);
  // Only FreeText comments are opened by the tool; a press on any other kind goes on as if nothing
  // were there.
  if (hit != nullptr && gHost.pdModel->VidadIubtype(hit) == pdf_names::gFreeText.Get()) {
    if (CPDAnnot* annot = WrappedAnnot(hit)) {
      outCreate = false;
      // The comment is already open in this view, and starting again would end that edit.
      if (gHost.textServices->IsAnnotBeingEdited(press.pageView, hit)) return true;
      CAgg rect;
      annot->GetProperty(property_names::gRect.Get(), rect);
      DoubleRect box{};
      DoubleRectFromFixedRect(box, rect.AsFixedRect());
      BeginTextEdit(press.pageView, *annot, box,
                    KindOf(annot->GetIntent()) != EditKind::kTypewriter, press.device.x,
                    press.device.y);
      return true;
    }
  }
  const VXDoc doc = gHost.verdView->DocOfPageView(press.pageView);
  // The press lies outside the comment being typed in. A persistent tool ends the edit and goes on
  // to create with the same press; a one-shot tool stops here.
  if (gHost.textServices->ActiveEditOfDoc(doc) != nullptr) {
    gHost.textServices->FinishAnnotEdit(press.pageView);
    if (!IsPersistent()) {
      outCreate = false;
      return true;  // the click only ended the edit
    }
  }
  if (!press.overPage()) {
    outCreate = false;
    return true;  // between pages
  }
  return false;
}

CPDAnnot* CVXFreeTextToolBase::CreateAndEdit(VXPageView pageView, NewAnnot& made,
                                             const DoubleRect& rect, std::int32_t rotation,
                                             bool wrap) {
  made.props.EntryByAtom(property_names::gRect.Get()) = CAgg(FixedRectFromDoubleRect(rect));
  made.props.EntryByAtom(property_names::gRotate.Get()) = CAgg(rotation);
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  CPDAnnot* annot = CreateAnnot(doc, made, AnnotChange::kRecordAndStamp);
  // A comment that was not made, or that lies on no page, is returned without an edit, so a caller
  // cannot take a result as proof that typing has begun.
  if (annot == nullptr || annot->GetPageIndex() < 0) return annot;
  CAgg placed;
  // The rectangle is read from the comment itself, so the editor uses the one it was stored with
  // rather than the one asked for.
  annot->GetProperty(property_names::gRect.Get(), placed);
  DoubleRect box{};
  DoubleRectFromFixedRect(box, placed.AsFixedRect());
  // A new comment has no text to place the caret in, hence 0, 0.
  BeginTextEdit(pageView, *annot, box, wrap, 0, 0);
  return annot;
}

}  // namespace vidadi
