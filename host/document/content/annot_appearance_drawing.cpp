#include "host/document/content/annot_appearance_drawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "host/document/model/model_ops.h"
#include "host/document/objects/fixed_real.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_copier.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::digsig {
namespace {

constexpr const char* kOperation = "DigSigPrivHFT.DrawAnnotAppearances";

std::string Num(double value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed, 5)
                       .ptr;
  std::string text(buffer.data(), end);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : AsRealText(text);
}

/// The normal appearance: the /N stream, or the state /AS names in it.
QPDFObjectHandle NormalAppearance(QPDFObjectHandle annot) {
  QPDFObjectHandle normal = annot.getKey("/AP").isDictionary() ? annot.getKey("/AP").getKey("/N")
                                                               : QPDFObjectHandle::newNull();
  if (normal.isDictionary() && !normal.isStream()) {
    QPDFObjectHandle state = annot.getKey("/AS");
    normal = state.isName() ? normal.getKey(state.getName()) : QPDFObjectHandle::newNull();
  }
  return normal.isStream() ? normal : QPDFObjectHandle::newNull();
}

struct Box {
  double llx, lly, urx, ury;
};

bool ReadBox(QPDFObjectHandle array, Box& out) {
  if (!array.isRectangle()) return false;
  const QPDFObjectHandle::Rectangle r = array.getArrayAsRectangle();
  out = {std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx),
         std::max(r.lly, r.ury)};
  return true;
}

/// The map that puts the form's transformed box onto the rectangle, as
/// viewers place appearances.
std::string PlacementOperator(QPDFObjectHandle form, const Box& rect) {
  QPDFObjectHandle dict = form.getDict();
  Box box{};
  if (!ReadBox(dict.getKey("/BBox"), box)) return {};
  QPDFObjectHandle::Matrix m(1, 0, 0, 1, 0, 0);
  if (dict.getKey("/Matrix").isMatrix()) m = dict.getKey("/Matrix").getArrayAsMatrix();
  Box mapped{1e300, 1e300, -1e300, -1e300};
  for (const auto& [x, y] : {std::pair{box.llx, box.lly}, std::pair{box.urx, box.lly},
                             std::pair{box.llx, box.ury}, std::pair{box.urx, box.ury}}) {
    const double px = m.a * x + m.c * y + m.e;
    const double py = m.b * x + m.d * y + m.f;
    mapped = {std::min(mapped.llx, px), std::min(mapped.lly, py), std::max(mapped.urx, px),
              std::max(mapped.ury, py)};
  }
  const double width = mapped.urx - mapped.llx;
  const double height = mapped.ury - mapped.lly;
  const double sx = width > 0 ? (rect.urx - rect.llx) / width : 1;
  const double sy = height > 0 ? (rect.ury - rect.lly) / height : 1;
  return Num(sx) + " 0 0 " + Num(sy) + " " + Num(rect.llx - mapped.llx * sx) + " " +
         Num(rect.lly - mapped.lly * sy) + " cm\n";
}

}  // namespace

ZilObj DrawAnnotAppearances(ZilDoc target, PDPage page, const PDAnnot* annots, std::int32_t count,
                            ZilObj resources) {
  return GuardHostOp(kOperation, [&] {
    LowLevelDocument& document = DocumentOf(target, kOperation);
    ObjectRef dict = ResolveObject(resources, kOperation);
    if (dict.doc != &document || !dict.object.isDictionary())
      RaiseError(
          kErrBadParameter,
          std::string(kOperation) + ": the resources are not a dictionary of " + document.name());
    if (count > 0 && annots == nullptr)
      RaiseError(kErrBadParameter, std::string(kOperation) + ": no annotations given");
    const ObjectRef pageDict = ResolveObject(pdmodel::PageObject(page), kOperation);
    ObjectCopier copier(*pageDict.doc, document, pageDict.doc != &document);
    QPDFObjectHandle xobjects = dict.object.getKey("/XObject");
    if (!xobjects.isDictionary()) {
      xobjects = QPDFObjectHandle::newDictionary();
      dict.object.replaceKey("/XObject", xobjects);
    }
    std::string text;
    for (std::int32_t i = 0; i < count; ++i) {
      QPDFObjectHandle annot = ResolveObject(pdmodel::AnnotObject(annots[i]), kOperation).object;
      QPDFObjectHandle form = NormalAppearance(annot);
      Box rect{};
      if (form.isNull() || !ReadBox(annot.getKey("/Rect"), rect)) continue;
      const std::string placement = PlacementOperator(form, rect);
      if (placement.empty()) continue;
      std::string name = "/VdAnnot" + std::to_string(i);
      while (xobjects.hasKey(name)) name += "x";
      QPDFObjectHandle copy = copier.Copy(form);
      // Appearance streams may leave out what a painted form must say.
      QPDFObjectHandle copyDict = copy.getDict();
      if (!copyDict.getKey("/Subtype").isName())
        copyDict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
      if (!copyDict.getKey("/Type").isName())
        copyDict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
      xobjects.replaceKey(name, copy);
      text += "q\n" + placement + name + " Do\nQ\n";
    }
    if (text.empty()) return ZilObj{};
    QPDFObjectHandle stream = document.pdf().newStream(text);
    MarkChanged(dict);
    document.MarkChanged(xobjects, dict.holder);
    return WrapObject(document, stream);
  });
}

}  // namespace verdant::digsig
