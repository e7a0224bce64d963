// The writer's resources, and finishing its output into stream objects.
#include <string>

#include "appearance/fonts/font_resources.h"
#include "appearance/patterns/tiling_patterns.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/files/owned_host_stream.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {
namespace {

// The test is a strict greater-than: 256 bytes of output stay plain and 257 are given the Flate
// filter.
constexpr std::size_t kCompressAbove = 256;
constexpr std::int64_t kFormType = 1;
constexpr int kHalfTurn = 180;

// PDF spells the fill opacity ca and the stroke opacity CA. The aliases name the use, since the
// keys themselves differ only in case.
CachedAtom& gFillAlpha = pdf_names::gCa;
CachedAtom& gStrokeAlpha = pdf_names::gCA;

const ZilTable& Zil() { return *gHost.zil.table; }

ZilObj Name(ZilDoc doc, CachedAtom& atom) { return Zil().NewName(doc, false, atom.Get()); }

// The host keeps every direct object it hands out until told to let go;
// a container that holds one keeps it on its own.
void LetGo(ZilObj direct) {
  // Indirect objects pass through untouched, so a caller can hand over what GetZilDictEntry
  // returned without checking which kind it is.
  if (!Zil().IsIndirect(direct)) Zil().DestroyObject(direct);
}

/// Stores a direct object made here under a key, and lets its handle go.
void PutAndLetGo(ZilObj dict, SXAtom key, ZilObj direct) {
  // The put has to come first, because the handle may not be used once it is let go.
  Zil().DictPut(dict, key, direct);
  LetGo(direct);
}

// Looks the pattern up in the form default resources first, so an existing one of that name is
// reused and a new one is made only when the lookup gives null.
ZilObj SharedPattern(ZilDoc doc, SXAtom name) {
  const ZilObj defaults = GetFormDefaultResources(doc);
  const ZilObj found = FindTilingPattern(defaults, name);
  if (Zil().ObjectType(found) != kZilNull) return found;
  return CreateTilingPattern(defaults, name);
}

}  // namespace

// Entries are told apart by kind, name and key. The object is not compared, so adding the same
// three again keeps the object stored first, while the same name under another key makes a second
// entry.
void CContentStreamWriter::AddResource(SXAtom kind, SXAtom name, SXAtom key, ZilObj object) {
  for (const ResourceEntry& entry : resources_) {
    if (entry.kind == kind && entry.name == name && entry.key == key) return;
  }
  resources_.push_back({kind, name, key, object});
}

void CContentStreamWriter::AddFontResource(SXAtom name, SXAtom key, ZilObj object) {
  AddResource(pdf_names::gFont.Get(), name, key, object);
}
void CContentStreamWriter::AddPatternResource(SXAtom name, SXAtom key, ZilObj object) {
  AddResource(pdf_names::gPattern.Get(), name, key, object);
}
void CContentStreamWriter::AddColorSpaceResource(SXAtom name, SXAtom key, ZilObj object) {
  AddResource(pdf_names::gColorSpace.Get(), name, key, object);
}
void CContentStreamWriter::AddXObjectResource(SXAtom name, SXAtom key, ZilObj object) {
  AddResource(pdf_names::gXObject.Get(), name, key, object);
}

// With `extend`, the form has to be added through AddXObjectResource beforehand, because the box
// is read from the recorded object. The entry is matched by its name, not by its key. The operator
// is written in either case.
void CContentStreamWriter::PaintXObject(SXAtom name, bool extend) {
  WriteNameOperand(name);
  WriteOperator("Do");
  if (!extend) return;
  const ResourceEntry* found = nullptr;
  for (const ResourceEntry& entry : resources_) {
    if (entry.kind == pdf_names::gXObject.Get() && entry.name == name)
      found = &entry;  // newest wins
  }
  // An entry recorded with a null object ends here too, as it has no box to read.
  if (found == nullptr || Zil().ObjectType(found->object) != kZilStream) return;
  // A form whose keys cannot be read just does not grow the box.
  WarnOfHostError("read the form's box", "", [&] {
    // Two mappings follow each other: the form's own /Matrix here, then the CTM inside ExtendBBox.
    // A /BBox of 0 0 10 10 with a matrix that doubles gives 0 0 20 20, and a CTM that shifts by 5
    // both ways grows the box to 5 5 25 25. No line width is added, as nothing is stroked here.
    FixedRect box{};
    FixedMatrix matrix{};
    ReadRectEntry(found->object, pdf_names::gBBox.Get(), box);
    ReadMatrixEntry(found->object, pdf_names::gMatrix.Get(), matrix);
    FixedRect mapped{};
    gHost.support->TransformFixedRect(&matrix, &box, &mapped);
    ExtendBBox(mapped.left, mapped.top, false);
    ExtendBBox(mapped.right, mapped.bottom, false);
  });
}

ZilObj CContentStreamWriter::FinishStream(ZilDoc doc) const {
  if (output_.empty()) return Zil().NewNull();
  // Declared outside the guarded block, so it is still the null object if the host raises before
  // the stream is made.
  ZilObj stream = Zil().NewNull();
  WarnOfHostError("write the content stream", "", [&] {
    const CHostStream source(gHost.support->OpenMemoryStream(output_.data(), output_.size()));
    ZilObj attributes = Zil().NewNull();
    if (output_.size() > kCompressAbove) {
      attributes = Zil().NewDict(doc, false, 1);
      const ZilObj filters = Zil().NewArray(doc, false, 1);
      Zil().ArrayPut(filters, 0, Name(doc, pdf_names::gFlateDecode));
      PutAndLetGo(attributes, pdf_names::gFilter.Get(), filters);
    }
    // The length passed is that of the plain text in output_, before any filter is applied.
    stream = Zil().NewStream(doc, source.get(), 0, true, attributes, Zil().NewNull(),
                             static_cast<std::int64_t>(output_.size()));
    // The stream took copies of the attributes' entries.
    if (Zil().ObjectType(attributes) == kZilDict) LetGo(attributes);
  });
  return stream;
}

// Fills a dictionary the caller owns with /ProcSet, the recorded resources and the graphics
// states. Objects are sorted into one subdictionary per kind, such as /Font or /XObject.
void CContentStreamWriter::BuildResourceDict(ZilDoc doc, ZilObj resources) const {
  const ZilObj procSet = Zil().NewArray(doc, false, 2);
  Zil().ArrayPut(procSet, 0, Name(doc, pdf_names::gPDF));
  // One font entry is enough to add /Text, even if its object is still null and it is skipped
  // further down.
  for (const ResourceEntry& entry : resources_) {
    if (entry.kind == pdf_names::gFont.Get()) {
      Zil().ArrayPut(procSet, 1, Name(doc, pdf_names::gText));
      break;
    }
  }
  PutAndLetGo(resources, pdf_names::gProcSet.Get(), procSet);
  for (auto entry = resources_.rbegin(); entry != resources_.rend(); ++entry) {
    ZilObj object = entry->object;
    // Patterns named without an object are shared through the form default
    // resources; fonts named so arrive with the font writer.
    if (Zil().ObjectType(object) == kZilNull && entry->kind == pdf_names::gPattern.Get())
      object = SharedPattern(doc, entry->name);
    // What is still null now gets no entry, since there is no object to store under the key.
    if (Zil().ObjectType(object) == kZilNull) continue;
    const ZilObj target = GetZilDictEntry(resources, entry->kind);
    const SXAtom key = entry->key != kNullAtom ? entry->key : entry->name;
    // An object belongs to one document, so one from elsewhere is copied into this document before
    // it is referred to.
    if (Zil().DocOfObject(object) != doc) object = Zil().CopyObject(object, doc, true);
    Zil().DictPut(target, key, object);
    LetGo(target);
  }
  if (extGStates_.empty()) return;
  const ZilObj states = GetZilDictEntry(resources, pdf_names::gExtGState.Get());
  // The index has to give the names SetExtGState wrote: entry 0 is R0, entry 1 is R1. Removing or
  // reordering entries would make the "gs" operators in the text select the wrong state.
  for (std::size_t n = 0; n < extGStates_.size(); ++n) {
    const std::string name = "R" + std::to_string(n);
    PutAndLetGo(states, gHost.core->InternAtom(name.c_str()),
                MakeExtGStateDict(doc, extGStates_[n]));
  }
  LetGo(states);
}

// Keys that are not set are left out, so the "gs" operator leaves those parameters as they were.
// An entry with alphas of 0.5 and a null blend gets both opacities but no /BM.
ZilObj CContentStreamWriter::MakeExtGStateDict(ZilDoc doc, const ExtGStateEntry& entry) {
  const ZilObj dict = Zil().NewDict(doc, false, 5);
  Zil().DictPut(dict, pdf_names::gType.Get(), Name(doc, pdf_names::gExtGState));
  Zil().DictPut(dict, pdf_names::gAIS.Get(), Zil().NewBool(doc, false, false));
  if (entry.blend != kNullAtom)
    Zil().DictPut(dict, pdf_names::gBM.Get(), Zil().NewName(doc, false, entry.blend));
  if (entry.fillAlpha.raw >= 0)
    Zil().DictPut(dict, gFillAlpha.Get(), Zil().NewFixed(doc, false, entry.fillAlpha));
  if (entry.strokeAlpha.raw >= 0)
    Zil().DictPut(dict, gStrokeAlpha.Get(), Zil().NewFixed(doc, false, entry.strokeAlpha));
  return dict;
}

ZilObj CContentStreamWriter::MakeFormXObject(ZilDoc doc, int rotation) const {
  ZilObj stream = FinishStream(doc);
  // Passes on the null object that FinishStream gives for empty output or a host error, before any
  // key is written to it.
  if (Zil().ObjectType(stream) != kZilStream) return stream;
  const std::int32_t error = WarnOfHostError("make the form", "", [&] {
    Zil().DictPut(stream, pdf_names::gType.Get(), Name(doc, pdf_names::gXObject));
    Zil().DictPut(stream, pdf_names::gSubtype.Get(), Name(doc, pdf_names::gForm));
    Zil().DictPut(stream, pdf_names::gFormType.Get(), Zil().NewInteger(doc, false, kFormType));
    // This is the padded box, so the outer half of a wide stroke is not clipped away at the form's
    // edge.
    const FixedRect box = GetBBox();
    WriteRectEntry(doc, stream, pdf_names::gBBox.Get(), box);
    FixedMatrix matrix = kIdentityFixedMatrix;
    if (rotation != 0) {
      // The turn is made about the centre: move the centre to the origin, rotate, then move back.
      // A box 100 wide and 50 high at the origin has its centre at (50, 25); after a quarter turn
      // it is 50 wide and 100 high, so it is moved back to (25, 50).
      const Fixed cx = gHost.support->FixedDivide(box.left + box.right, Fixed::FromInt(2));
      const Fixed cy = gHost.support->FixedDivide(box.top + box.bottom, Fixed::FromInt(2));
      FixedMatrixTranslate(matrix, -cx, -cy);
      FixedMatrixRotate(&matrix, rotation);
      // A quarter turn swaps the box's width and height.
      if (rotation % kHalfTurn == 0)
        FixedMatrixTranslate(matrix, cx, cy);
      else
        FixedMatrixTranslate(matrix, cy, cx);
    }
    // Without a rotation this alone brings the lower left corner to the origin: a box starting at
    // (10, 20) is shifted by (-10, -20).
    FixedMatrixTranslate(matrix, -box.left, -box.bottom);
    WriteMatrixEntry(doc, stream, pdf_names::gMatrix.Get(), matrix);
    const ZilObj resources = Zil().NewDict(doc, false, 4);
    // The dictionary is attached first and filled through the same handle, which is therefore let
    // go only after BuildResourceDict has finished.
    Zil().DictPut(stream, pdf_names::gResources.Get(), resources);
    BuildResourceDict(doc, resources);
    LetGo(resources);
    if (group_) {
      const ZilObj group = Zil().NewDict(doc, false, 3);
      Zil().DictPut(group, pdf_names::gS.Get(), Name(doc, pdf_names::gTransparency));
      // /I and /K default to false in PDF, so they are written only when true.
      if (isolated_) Zil().DictPut(group, pdf_names::gI.Get(), Zil().NewBool(doc, false, true));
      if (knockout_) Zil().DictPut(group, pdf_names::gK.Get(), Zil().NewBool(doc, false, true));
      PutAndLetGo(stream, pdf_names::gGroup.Get(), group);
    }
  });
  // An error in any step above discards the form, so callers do not get one with some of its keys
  // absent.
  return error == 0 ? stream : Zil().NewNull();
}

}  // namespace vidadi
