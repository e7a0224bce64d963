#pragma once
// Font dictionaries made in a scratch document for the traversal tests.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/host/host_tables.h"

namespace vidadi::testing {

/// A scratch low-level document, closed at the end of the scope.
class ScratchDoc {
 public:
  ScratchDoc() : doc_(gHost.zil->NewDoc(0)) {}
  ~ScratchDoc() { gHost.zil->CloseDoc(doc_); }
  ScratchDoc(const ScratchDoc&) = delete;
  ScratchDoc& operator=(const ScratchDoc&) = delete;

  ZilDoc doc() const { return doc_; }
  ZilObj Dict() const { return gHost.zil->NewDict(doc_, false, 4); }
  ZilObj Name(const char* name) const {
    return gHost.zil->NewName(doc_, false, gHost.core->InternAtom(name));
  }
  ZilObj Int(std::int64_t value) const { return gHost.zil->NewInteger(doc_, false, value); }
  ZilObj String(const std::string& text) const {
    return gHost.zil->NewString(doc_, false, text.data(), text.size());
  }
  ZilObj Array(std::initializer_list<ZilObj> elements) const {
    const ZilObj array =
        gHost.zil->NewArray(doc_, false, static_cast<std::int32_t>(elements.size()));
    std::int32_t i = 0;
    for (const ZilObj element : elements) gHost.zil->ArrayPut(array, i++, element);
    return array;
  }
  static void Put(ZilObj dict, const char* key, ZilObj value) {
    gHost.zil->DictPut(dict, gHost.core->InternAtom(key), value);
  }

  /// A simple font whose Encoding entry is the given value.
  ZilObj SimpleFont(ZilObj encoding) const {
    const ZilObj font = Dict();
    Put(font, "Type", Name("Font"));
    Put(font, "Subtype", Name("Type1"));
    Put(font, "BaseFont", Name("Helvetica"));
    if (gHost.zil->ObjectType(encoding) != kZilNull) Put(font, "Encoding", encoding);
    return font;
  }

  /// A CID-keyed font of a collection ordering under a CMap name.
  ZilObj CidFont(const char* ordering, const char* cmap) const {
    const ZilObj info = Dict();
    Put(info, "Registry", String("Adobe"));
    Put(info, "Ordering", String(ordering));
    Put(info, "Supplement", Int(0));
    const ZilObj descendant = Dict();
    Put(descendant, "Type", Name("Font"));
    Put(descendant, "Subtype", Name("CIDFontType0"));
    Put(descendant, "CIDSystemInfo", info);
    const ZilObj font = Dict();
    Put(font, "Type", Name("Font"));
    Put(font, "Subtype", Name("Type0"));
    Put(font, "Encoding", Name(cmap));
    Put(font, "DescendantFonts", Array({descendant}));
    return font;
  }

 private:
  ZilDoc doc_;
};

}  // namespace vidadi::testing
