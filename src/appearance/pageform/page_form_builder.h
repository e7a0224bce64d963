#pragma once
// A page, with or without its comments, as one form XObject of a target
// document: for page pictures in summaries, stamps made from pages and
// page captures. The form centres the page box on the origin and turns
// the page back from its rotation.

#include <cstdint>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class ObjectCopyMap;

struct PageFormRequest {
  bool background = false;          // a white box under the page
  const FixedRect* clip = nullptr;  // the box to keep, instead of the crop box
  bool annotations = false;         // draw the shown comments over the page
  bool allowAll = false;            // every comment with an appearance counts as shown
  /// Copies made for earlier forms of the same target (may be null): a
  /// resource that pages share is then copied once.
  ObjectCopyMap* copies = nullptr;
};

/// The form of the page (whose dictionary is `pageDict`) in `target`, or
/// the null object when the document forbids copying or the host failed.
/// `outAnnotCount` (may be null) receives the comments drawn.
ZilObj BuildPageForm(ZilDoc target, PDPage page, ZilObj pageDict, const PageFormRequest& request,
                     std::int32_t* outAnnotCount);
/// The same for the page's own dictionary. Callers name what they ask:
/// `{.annotations = true, .allowAll = true}`.
ZilObj BuildAppearanceForPage(ZilDoc target, PDPage page, const PageFormRequest& request,
                              std::int32_t* outAnnotCount);

/// Whether a comment is drawn in page forms: visible, with an appearance,
/// no plain reply, and (unless `allowAll`) shown by its handler's lists.
bool AnnotationShownInPageForm(PDPage page, PDAnnot annot, bool allowAll);
/// False when the document refuses both copying and accessible copying.
bool PageFormAllowed(PDDoc doc);

/// Turns a form's "Matrix" (identity when it has none) by -`rotation`
/// degrees, then by `extra` when given, and moves it so that the mapped
/// "BBox" starts at the origin. Answers the form.
ZilObj ReorientAppearanceForm(ZilObj form, int rotation, const FixedMatrix* extra);

}  // namespace vidadi
