/*
 * Reads a structure tree in both directions: from an element down to its kids, and from a
 * marked-content id on a page up to its element. Entries of a shape the code does not recognise
 * become kUnknown kids or the null object.
 */
#include "struct_tree.h"

#include <qpdf/QPDFNumberTreeObjectHelper.hh>

#include <string>

namespace verdant {

namespace {

std::string TypeOf(QPDFObjectHandle dict) {
  QPDFObjectHandle type = dict.getKey("/Type");
  return type.isName() ? type.getName() : std::string();
}

// The element's page is filled in first, so each early return carries it; a /Pg of the kid's own
// replaces it.
StructKid ReadKid(QPDFObjectHandle item, QPDFObjectHandle elementPage) {
  StructKid kid;
  kid.page = elementPage;
  if (item.isInteger()) {
    kid.kind = StructKid::Kind::kMarkedContent;
    kid.mcid = static_cast<std::int32_t>(item.getIntValue());
    return kid;
  }
  if (!item.isDictionary()) return kid;
  if (item.getKey("/Pg").isDictionary()) kid.page = item.getKey("/Pg");
  const std::string type = TypeOf(item);
  if (type == "/MCR") {
    // With /Stm the id counts within another stream, and taking it for an id of the page could
    // lead to the wrong content.
    if (!item.getKey("/Stm").isNull() || !item.getKey("/MCID").isInteger()) return kid;
    kid.kind = StructKid::Kind::kMarkedContent;
    kid.mcid = static_cast<std::int32_t>(item.getKey("/MCID").getIntValue());
  } else if (type == "/OBJR") {
    kid.kind = StructKid::Kind::kObjectRef;
    kid.object = item.getKey("/Obj");
  } else if (item.getKey("/S").isName()) {
    kid.kind = StructKid::Kind::kElement;
    kid.object = item;
  }
  return kid;
}

}  // namespace

std::vector<StructKid> KidsOfElement(QPDFObjectHandle element) {
  std::vector<StructKid> kids;
  if (!element.isDictionary()) return kids;
  QPDFObjectHandle page = element.getKey("/Pg");
  if (!page.isDictionary()) page = QPDFObjectHandle::newNull();
  QPDFObjectHandle k = element.getKey("/K");
  if (k.isArray()) {
    // Unknown items are kept too, so a kid's index equals its place in the /K array.
    for (QPDFObjectHandle item : k.getArrayAsVector()) kids.push_back(ReadKid(item, page));
  } else if (!k.isNull()) {
    kids.push_back(ReadKid(k, page));
  }
  return kids;
}

QPDFObjectHandle ElementOfMarkedContent(QPDF& pdf, QPDFObjectHandle page, std::int32_t mcid) {
  QPDFObjectHandle none = QPDFObjectHandle::newNull();
  QPDFObjectHandle root = pdf.getRoot().getKey("/StructTreeRoot");
  QPDFObjectHandle key = page.getKey("/StructParents");
  if (!root.isDictionary() || !key.isInteger() || mcid < 0) return none;
  QPDFObjectHandle tree = root.getKey("/ParentTree");
  if (!tree.isDictionary()) return none;
  QPDFObjectHandle parents;
  // With /StructParents 3 and mcid 0, the tree's entry for 3 is an array and its item 0 is the
  // element.
  if (!QPDFNumberTreeObjectHelper(tree, pdf).findObject(key.getIntValue(), parents)) return none;
  if (!parents.isArray() || mcid >= parents.getArrayNItems()) return none;
  QPDFObjectHandle element = parents.getArrayItem(mcid);
  return element.isDictionary() ? element : none;
}

}  // namespace verdant
