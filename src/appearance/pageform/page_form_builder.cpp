/*
 * Builds a form XObject in a target document from a page's content, resources and, on request, its
 * comments, and can later turn such a form. BuildAppearanceForPage leads to BuildPageForm, which
 * runs BuildForm under a guard for host errors. BuildForm checks the permissions, settles the box,
 * brings the resources over, draws the comments and then writes one stream from the collected
 * contents. The same ShownAnnotations filter serves the box and the drawing, so the box grows for
 * the comments that are handed to the drawing call. ReorientAppearanceForm works alone on a
 * finished form and changes its matrix in place.
 */
#include "appearance/pageform/page_form_builder.h"

#include <algorithm>
#include <vector>

#include "appearance/pageform/content_list_source.h"
#include "appearance/pageform/object_copy.h"
#include "appearance/pageform/page_tree_entries.h"
#include "core/files/owned_host_stream.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"
#include "dig_sig_priv_table.h"

namespace vidadi {
namespace {

constexpr std::uint32_t kShownInLists = 0x10;  // the handler's info flag for "listed"
constexpr std::int64_t kFormType = 1;
constexpr int kFullTurn = 360;

const ZilTable& Zil() { return *gHost.zil.table; }

// The null answer is a normal case: BuildForm then draws no comments and reports a count of zero.
const DigSigPrivTable* DigSigTable() {
  if (!IsPresent(gHost.digSigPriv)) return nullptr;
  return reinterpret_cast<const DigSigPrivTable*>(gHost.digSigPriv.table);
}

// A handler that is missing, or that gives no info, counts as showing the comment; only an info
// record can hide it.
bool HandlerShows(PDPage page, PDAnnot annot) {
  PDAnnotHandlerRec* handler =
      gHost.pdModel->AnnotHandlerOfType(gHost.pdModel->VidadIubtype(annot));
  if (handler == nullptr || handler->GetInfo == nullptr) return true;
  PDAnnotInfo* info = handler->GetInfo(handler, annot, page);
  if (info == nullptr) return true;
  // The answer is taken before the record goes back to its handler, because info must not be read
  // after DeleteInfo.
  const bool shown = info->version.raw >= 0 && (info->flags & kShownInLists) != 0;
  if (handler->DeleteInfo != nullptr) handler->DeleteInfo(handler, info);
  return shown;
}

std::vector<PDAnnot> ShownAnnotations(PDPage page, bool allowAll) {
  std::vector<PDAnnot> shown;
  for (std::int32_t i = 0, n = gHost.pdModel->PageAnnotCount(page); i < n; ++i) {
    const PDAnnot annot = gHost.pdModel->PageAnnotAt(page, i);
    if (AnnotationShownInPageForm(page, annot, allowAll)) shown.push_back(annot);
  }
  return shown;
}

// Top is the larger vertical value here, so it takes the maximum and bottom the minimum. Boxes
// from 0 to 10 and from 5 to 20 in height give bottom 0 and top 20.
FixedRect Union(const FixedRect& a, const FixedRect& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

/// The crop box, grown by the shown comments, kept inside the media box.
FixedRect PageFormBox(PDPage page, const PageFormRequest& request) {
  // A clip is used as it stands, with no comments added and no cut to the media box.
  if (request.clip != nullptr) return *request.clip;
  FixedRect box{};
  gHost.pdModel->GetCropBox(page, &box);
  if (request.annotations) {
    for (const PDAnnot annot : ShownAnnotations(page, request.allowAll)) {
      FixedRect rect{};
      gHost.pdModel->GetAnnotRect(annot, &rect);
      box = Union(box, rect);
    }
  }
  FixedRect media{};
  gHost.pdModel->GetPageBox(page, &media);
  // An inverted box cannot be intersected sensibly, so the whole media box replaces it.
  if (box.right < box.left || box.top < box.bottom) return media;
  return {std::max(box.left, media.left), std::min(box.top, media.top),
          std::min(box.right, media.right), std::max(box.bottom, media.bottom)};
}

// Touching edges count as overlap: a box that ends at 10 and one that starts at 10 pass. Boxes
// without width or height, such as those of straight lines, can therefore pass too.
bool Overlaps(const FixedRect& a, const FixedRect& b) {
  return std::min(a.right, b.right) >= std::max(a.left, b.left) &&
         std::min(a.top, b.top) >= std::max(a.bottom, b.bottom);
}

/// Owner of a parsed page content.
class StPDEContent {
 public:
  // Takes over the caller's reference, which the destructor releases. Copying is deleted because
  // two owners would release the same content twice.
  explicit StPDEContent(PDEContent content) : content_(content) {}
  ~StPDEContent() { gHost.pdfEditRead->Release(AsPDEObject(content_)); }
  StPDEContent(const StPDEContent&) = delete;
  StPDEContent& operator=(const StPDEContent&) = delete;
  PDEContent get() const { return content_; }

 private:
  PDEContent content_;
};

// The rectangle is given as a corner with width and height, not as two corners. Grey level 1 in
// DeviceGray is white.
void AddBackground(PDEContent content, const FixedRect& box) {
  const PDFEditWriteTable& write = *gHost.pdfEditWrite.table;
  const PDEElement path = write.NewPath();
  write.AddPathSegment(path, kPDERect, box.left, box.top, box.right - box.left,
                       box.bottom - box.top, Fixed{}, Fixed{});
  write.SetPathPaint(path, kPDEFill);
  PDEGraphicState state{};
  state.set = kPDEFillSpace | kPDEFillColor;
  state.fillSpace = write.ColorSpaceByName(pdf_names::gDeviceGray.Get());
  state.fillColor[0] = Fixed::FromInt(1);
  write.SetGState(path, &state, sizeof state);
  // The colour space was obtained only to fill in the state, so this reference is given back once
  // the state has been set.
  gHost.pdfEditRead->Release(AsPDEObject(state.fillSpace));
  // Index -1 puts the path ahead of the page's own elements, so that they paint over it.
  write.InsertElement(content, -1, path);
}

// Works on whole elements: one that straddles the clip's edge stays complete, and the form's BBox
// cuts off the rest when it is drawn.
void RemoveOutside(PDEContent content, const FixedRect& clip) {
  // A failure ends the walk; what was kept so far is drawn.
  WarnOfHostError("clip the page's content to the form", "", [&] {
    std::int32_t index = 0;
    while (const PDEElement element = gHost.pdfEditRead->ElementAt(content, index)) {
      FixedRect box{};
      gHost.pdfEditRead->ElementBBox(element, &box);
      // The index moves on only past a kept element. After a removal the next element slides into
      // the same index, and stepping on would skip it.
      if (Overlaps(box, clip))
        ++index;
      else
        gHost.pdfEditWrite->RemoveElement(content, index);
    }
  });
}

/// Contents and resources rewritten through the page-editing tables.
void EditContents(ZilDoc target, const FixedRect& box, const PageFormRequest& request,
                  ZilObj& contents, ZilObj& resources) {
  // The parsed content belongs to this scope, so it is released even when a later step throws.
  // Both references are inputs here and are replaced by the target's objects below.
  const StPDEContent content(gHost.pdfEditRead->ContentFromStreams(contents, resources));
  if (request.background) AddBackground(content.get(), box);
  // The clip runs after the background is added. The background fills the same box, since
  // PageFormBox returns the clip, and so it is kept.
  if (request.clip != nullptr) RemoveOutside(content.get(), *request.clip);
  gHost.pdfEditWrite->ContentToStreams(content.get(), kPDEContentCompress, target, &contents,
                                       &resources);
}

// The filter is given as an array with one name, and the objects are direct, living inside the
// stream's own dictionary.
ZilObj NewFlateAttributes(ZilDoc doc) {
  const ZilObj attributes = Zil().NewDict(doc, false, 1);
  const ZilObj filters = Zil().NewArray(doc, false, 1);
  Zil().ArrayPut(filters, 0, Zil().NewName(doc, false, pdf_names::gFlateDecode.Get()));
  Zil().DictPut(attributes, pdf_names::gFilter.Get(), filters);
  return attributes;
}

/// Centre of the box to the origin, then the page's rotation undone.
FixedMatrix CentringMatrix(PDPage page, const FixedRect& box) {
  // For a box from 0, 0 to 612, 792 the halves are 306 and 396, so the translation is -306, -396.
  // With left 100 and right 300, h is -100 - 100 = -200, which moves the centre at 200 to zero.
  FixedMatrix matrix = kIdentityFixedMatrix;
  const Fixed halfWidth = Fixed::FromRaw((box.right - box.left).raw / 2);
  const Fixed halfHeight = Fixed::FromRaw((box.top - box.bottom).raw / 2);
  matrix.h = -box.left - (halfWidth.raw < 0 ? -halfWidth : halfWidth);
  matrix.v = -box.bottom - (halfHeight.raw < 0 ? -halfHeight : halfHeight);
  // Gives the turn that completes the circle: a page rotated by 90 yields 90 - 360 = -270 and is
  // turned by 270. An unrotated page is turned by 360, which changes nothing.
  const int rotation = gHost.pdModel->PageRotation(page) - kFullTurn;
  FixedMatrixRotate(&matrix, rotation < 0 ? -rotation : rotation);
  return matrix;
}

ZilObj BuildForm(ZilDoc target, PDPage page, ZilObj pageDict, const PageFormRequest& request,
                 std::int32_t* outAnnotCount) {
  const PDDoc doc = gHost.pdModel->DocOfZilDoc(Zil().DocOfObject(pageDict));
  // Stands before any copying, so a refused document leaves nothing behind in the target.
  if (!PageFormAllowed(doc)) return Zil().NewNull();
  ZilObj contents = Zil().DictGet(pageDict, pdf_names::gContents.Get());
  // Resources and group may sit on an ancestor in the page tree, while contents belong to the
  // page's own dictionary.
  ZilObj resources = GetInheritedEntry(pageDict, pdf_names::gResources.Get());
  const ZilObj group = GetInheritedEntry(pageDict, pdf_names::gGroup.Get());
  const FixedRect box = PageFormBox(page, request);

  // Editing is needed only for a clip or a background, and only works with both tables present.
  // Otherwise the content is taken over as it is, and a clip still sets the BBox.
  const bool edit = (request.clip != nullptr || request.background) &&
                    IsPresent(gHost.pdfEditRead) && IsPresent(gHost.pdfEditWrite);
  // Editing writes its resources straight into the target, so they need no copy. The other two
  // branches copy them; they differ in whether objects copied for earlier forms are used again.
  if (edit)
    EditContents(target, box, request, contents, resources);
  else if (request.copies != nullptr)
    resources = CopyObjectDeep(*request.copies, target, resources, TargetObjects::kCopied,
                               CopyForm::kAsSource, nullptr, nullptr);
  else
    resources = CopyObjectToDoc(target, resources, TargetObjects::kCopied, CopyForm::kAsSource);

  ZilObj annotContent = Zil().NewNull();
  std::int32_t drawn = 0;
  const DigSigPrivTable* drawing = DigSigTable();
  if (request.annotations && drawing != nullptr) {
    const std::vector<PDAnnot> shown = ShownAnnotations(page, request.allowAll);
    // The drawing call is given a resource dictionary, so a page without one gets a new indirect
    // dictionary first.
    if (Zil().ObjectType(resources) != kZilDict) resources = Zil().NewDict(target, true, 4);
    drawn = static_cast<std::int32_t>(shown.size());
    annotContent = drawing->DrawAnnotAppearances(target, page, shown.data(), drawn, resources);
  }
  if (outAnnotCount != nullptr) *outAnnotCount = drawn;

  // CollectContentStreams leaves nulls out, so the only nulls in the list are the two placed here:
  // one ahead of the page's content and one ahead of the comments' content.
  std::vector<ZilObj> items{Zil().NewNull()};
  CollectContentStreams(items, contents);
  items.push_back(Zil().NewNull());
  CollectContentStreams(items, annotContent);
  ContentListSource source(std::move(items));
  ZilObj form = Zil().NewNull();
  {
    // The procedure stream reads through a pointer to source, so source is declared outside this
    // block and outlives it.
    const CHostStream bytes(
        gHost.support->NewProcedureReadStream(&ContentListSource::Read, nullptr, &source));
    form = Zil().NewStream(target, bytes.get(), 0, true, NewFlateAttributes(target),
                           Zil().NewNull(), -1);
  }
  Zil().DictPut(form, pdf_names::gType.Get(),
                Zil().NewName(target, false, pdf_names::gXObject.Get()));
  Zil().DictPut(form, pdf_names::gSubtype.Get(),
                Zil().NewName(target, false, pdf_names::gForm.Get()));
  WriteRectEntry(target, form, pdf_names::gBBox.Get(), box);
  Zil().DictPut(form, pdf_names::gFormType.Get(), Zil().NewInteger(target, false, kFormType));
  WriteMatrixEntry(target, form, pdf_names::gMatrix.Get(), CentringMatrix(page, box));
  Zil().DictPut(form, pdf_names::gName.Get(), Zil().NewName(target, false, pdf_names::gFRM.Get()));
  // Null entries are left out of the form rather than written, here and for the group below.
  if (Zil().ObjectType(resources) != kZilNull)
    Zil().DictPut(form, pdf_names::gResources.Get(), resources);
  if (Zil().ObjectType(group) != kZilNull)
    Zil().DictPut(form, pdf_names::gGroup.Get(),
                  CopyObjectToDoc(target, group, TargetObjects::kCopied, CopyForm::kAsSource));
  return form;
}

}  // namespace

// The cheap tests on flags and dictionary come first, and the handler is asked last. Setting
// allowAll skips only the handler: hidden comments, plain replies and comments without an
// appearance stay out.
bool AnnotationShownInPageForm(PDPage page, PDAnnot annot, bool allowAll) {
  if ((gHost.pdModel->AnnotFlags(annot) & (kPDAnnotHidden | kPDAnnotNoView)) != 0) return false;
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  if (!Zil().DictHasKey(dict, pdf_names::gAP.Get())) return false;
  if (Zil().DictHasKey(dict, pdf_names::gIRT.Get())) {
    // A reply is drawn only when it is grouped with its parent.
    const ZilObj type = Zil().DictGet(dict, pdf_names::gRT.Get());
    // A reply whose RT is missing or not a name is treated like "R", the default in PDF, and is
    // left out. One with RT "Group" goes on to the next test.
    if (Zil().ObjectType(type) != kZilName || Zil().NameValue(type) == pdf_names::gR.Get())
      return false;
  }
  if (allowAll) return true;
  return HandlerShows(page, annot);
}

// Either permission is enough. A null document has no permissions to ask about and is allowed.
bool PageFormAllowed(PDDoc doc) {
  if (doc == nullptr) return true;
  const bool copyRefused =
      gHost.pdModel->CheckDocPermission(doc, kPDPermDocument, kPDPermCopy, 0) != kPDPermGranted;
  const bool accessibleRefused =
      gHost.pdModel->CheckDocPermission(doc, kPDPermDocument, kPDPermAccessibleCopy, 0) !=
      kPDPermGranted;
  return !(copyRefused && accessibleRefused);
}

ZilObj BuildPageForm(ZilDoc target, PDPage page, ZilObj pageDict, const PageFormRequest& request,
                     std::int32_t* outAnnotCount) {
  // Cleared before the work begins, so a refused document reports zero comments.
  if (outAnnotCount != nullptr) *outAnnotCount = 0;
  // The null object is this call's failure, which its callers check; the reason is said here.
  return Guarded(Zil().NewNull(), WarnOnError("make a form of the page", ""),
                 [&] { return BuildForm(target, page, pageDict, request, outAnnotCount); });
}

ZilObj BuildAppearanceForPage(ZilDoc target, PDPage page, const PageFormRequest& request,
                              std::int32_t* outAnnotCount) {
  return BuildPageForm(target, page, gHost.pdModel->PageObject(page), request, outAnnotCount);
}

ZilObj ReorientAppearanceForm(ZilObj form, int rotation, const FixedMatrix* extra) {
  const ZilDoc doc = Zil().DocOfObject(form);
  FixedMatrix matrix{};
  ReadMatrixEntry(form, pdf_names::gMatrix.Get(), matrix);
  FixedRect box{};
  ReadRectEntry(form, pdf_names::gBBox.Get(), box);
  // The order matters: the turn goes onto the existing matrix first, then the extra matrix, and
  // the box is mapped only with the final result.
  FixedMatrixRotate(&matrix, -rotation);
  if (extra != nullptr) gHost.support->ConcatFixedMatrix(&matrix, extra, &matrix);
  FixedRect mapped{};
  gHost.support->TransformFixedRect(&matrix, &box, &mapped);
  // Translation acts last in the matrix, so subtracting the mapped corner shifts the result
  // directly. If the box maps to left -100 and bottom 0, h grows by 100, v stays, and the box then
  // starts at 0, 0.
  matrix.h = matrix.h - mapped.left;
  matrix.v = matrix.v - mapped.bottom;
  WriteMatrixEntry(doc, form, pdf_names::gMatrix.Get(), matrix);
  return form;
}

}  // namespace vidadi
