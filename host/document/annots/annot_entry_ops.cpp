// PDModel: entries of annotation dictionaries, and the notices around changes.
#include <string>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_notices.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/annots/rect_entries.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

namespace {

/// One change of one entry, told as 40 before and 41 after. A write that
/// fails is told with its error and then raised.
template <typename Write>
void ChangeEntry(PDAnnot annot, const char* key, const char* operation, Write&& write) {
  // Resolved before anything is told, so a bad handle raises without a notice going out.
  AnnotTarget target = ResolveAnnot(annot, operation);
  // Listeners get the key without its slash: "/Rect" is told as the atom "Rect".
  const SXAtom atom = InternAtom(key + 1);
  // Sent before the write, so that a listener can still read the old value.
  TellAnnotChange(VerdNotification::kAnnotWillChange, target.doc, annot, atom, 0);
  write(target.dict);
  target.low->MarkChanged(target.dict);
  // Refreshed before the second notice, so that a listener which asks the index finds the new
  // state. With no index built there is nothing to refresh, and a change does not build one.
  if (AnnotIndex* annots = BuiltAnnotIndex(target.doc)) annots->Refresh(target.dict);
  TellAnnotChange(VerdNotification::kAnnotDidChange, target.doc, annot, atom, 0);
}

}  // namespace

SXAtom AnnotSubtype(PDAnnot annot) {
  return GuardHostOp("PDModel.VidadIubtype", [&] {
    const AnnotTarget target = ResolveAnnot(annot, "PDModel.VidadIubtype");
    QPDFObjectHandle subtype = target.low->unparsed().EntryOf(target.dict, "/Subtype");
    // The name loses its slash before it becomes an atom; a missing subtype, or one that is not a
    // name, gives kNullAtom.
    return subtype.isName() ? InternAtom(subtype.getName().substr(1)) : kNullAtom;
  });
}

void GetAnnotRect(PDAnnot annot, FixedRect* outRect) {
  GuardHostOp("PDModel.GetAnnotRect", [&] {
    if (outRect == nullptr) RaiseError(kErrBadParameter, "PDModel.GetAnnotRect: no rectangle");
    AnnotTarget target = ResolveAnnot(annot, "PDModel.GetAnnotRect");
    const std::optional<FixedRect> rect =
        ReadRect(target.low->unparsed().EntryOf(target.dict, "/Rect", true));
    // *outRect is written only after this test, so a failed call leaves the caller's rectangle as
    // it was.
    if (!rect) {
      RaiseError(kErrBadParameter, "PDModel.GetAnnotRect: " + Describe(*target.low, target.dict) +
                                       " has no rectangle of four numbers");
    }
    *outRect = *rect;
  });
}

void SetAnnotRect(PDAnnot annot, const FixedRect* rect) {
  GuardHostOp("PDModel.SetAnnotRect", [&] {
    if (rect == nullptr) RaiseError(kErrBadParameter, "PDModel.SetAnnotRect: no rectangle");
    // The write below receives only the dictionary, so the document's scalars are fetched
    // beforehand.
    SharedScalars& scalars = ResolveAnnot(annot, "PDModel.SetAnnotRect").low->scalars();
    ChangeEntry(annot, "/Rect", "PDModel.SetAnnotRect", [&](QPDFObjectHandle& dict) {
      dict.replaceKey("/Rect", RectArray(scalars, *rect));
    });
  });
}

std::uint32_t AnnotFlags(PDAnnot annot) {
  return GuardHostOp("PDModel.AnnotFlags", [&]() -> std::uint32_t {
    const AnnotTarget target = ResolveAnnot(annot, "PDModel.AnnotFlags");
    QPDFObjectHandle flags = target.low->unparsed().EntryOf(target.dict, "/F");
    // A missing or non-integer /F reads as 0. The cast keeps the low 32 bits, so a file that
    // stores -1 gives 4294967295.
    return flags.isInteger() ? static_cast<std::uint32_t>(flags.getIntValue()) : 0;
  });
}

void SetAnnotFlags(PDAnnot annot, std::uint32_t flags) {
  GuardHostOp("PDModel.SetAnnotFlags", [&] {
    ChangeEntry(annot, "/F", "PDModel.SetAnnotFlags", [&](QPDFObjectHandle& dict) {
      // AnnotFlags reads a missing entry as 0, so removing the key says the same as writing 0.
      if (flags == 0) {
        dict.removeKey("/F");
      } else {
        // Written as a positive number even with the top bit set: 0x80000000 becomes 2147483648,
        // which AnnotFlags reads back unchanged.
        dict.replaceKey("/F", QPDFObjectHandle::newInteger(flags));
      }
    });
  });
}

bool AnnotIsOpen(PDAnnot annot) {
  return GuardHostOp("PDModel.AnnotIsOpen", [&] {
    QPDFObjectHandle open = ResolveAnnot(annot, "PDModel.AnnotIsOpen").dict.getKey("/Open");
    // Anything but a boolean true, a missing entry included, counts as closed.
    return open.isBool() && open.getBoolValue();
  });
}

void SetAnnotOpen(PDAnnot annot, bool open) {
  GuardHostOp("PDModel.SetAnnotOpen", [&] {
    ChangeEntry(annot, "/Open", "PDModel.SetAnnotOpen", [&](QPDFObjectHandle& dict) {
      dict.replaceKey("/Open", QPDFObjectHandle::newBool(open));
    });
  });
}

// For a caller that changes the dictionary itself: this only tells the listeners, and should come
// before the change, with NotifyAnnotDidChange after it.
void NotifyAnnotWillChange(PDAnnot annot, SXAtom key) {
  GuardHostOp("PDModel.NotifyAnnotWillChange", [&] {
    AnnotTarget target = ResolveAnnot(annot, "PDModel.NotifyAnnotWillChange");
    TellAnnotChange(VerdNotification::kAnnotWillChange, target.doc, annot, key, 0);
  });
}

// Changes nothing in the dictionary. The index is refreshed whatever the error says, and the error
// is passed on to the listeners.
void NotifyAnnotDidChange(PDAnnot annot, SXAtom key, std::int32_t error) {
  GuardHostOp("PDModel.NotifyAnnotDidChange", [&] {
    AnnotTarget target = ResolveAnnot(annot, "PDModel.NotifyAnnotDidChange");
    // Any key may be the name or the parent under another spelling: re-read.
    if (AnnotIndex* annots = BuiltAnnotIndex(target.doc)) annots->Refresh(target.dict);
    TellAnnotChange(VerdNotification::kAnnotDidChange, target.doc, annot, key, error);
  });
}

}  // namespace verdant::pdmodel
