#include "host/structure/struct_tree.h"

#include <qpdf/QPDFNumberTreeObjectHelper.hh>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace verdant {

namespace {

/// Links of a /RoleMap chain followed before giving up on it.
constexpr int kRoleMapLinks = 16;

/// The standard structure types of the PDF standard, 1.7 and 2.0.
constexpr std::array<std::string_view, 57> kStandardTypes{
    "/Document",   "/Part",    "/Art",     "/Sect",    "/Div",
    "/BlockQuote", "/Caption", "/TOC",     "/TOCI",    "/Index",
    "/NonStruct",  "/Private", "/P",       "/H",       "/H1",
    "/H2",         "/H3",      "/H4",      "/H5",      "/H6",
    "/L",          "/LI",      "/Lbl",     "/LBody",   "/Table",
    "/TR",         "/TH",      "/TD",      "/THead",   "/TBody",
    "/TFoot",      "/Span",    "/Quote",   "/Note",    "/Reference",
    "/BibEntry",   "/Code",    "/Link",    "/Annot",   "/Ruby",
    "/RB",         "/RT",      "/RP",      "/Warichu", "/WT",
    "/WP",         "/Figure",  "/Formula", "/Form",    "/DocumentFragment",
    "/Aside",      "/Title",   "/FENote",  "/Sub",     "/Em",
    "/Strong",     "/Artifact"};

bool IsStandardType(std::string_view name) {
  return std::find(kStandardTypes.begin(), kStandardTypes.end(), name) != kStandardTypes.end();
}

std::string TypeOf(QPDFObjectHandle dict) {
  QPDFObjectHandle type = dict.getKey("/Type");
  return type.isName() ? type.getName() : std::string();
}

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
    QPDFObjectHandle stream = item.getKey("/Stm");
    if (!(stream.isNull() || stream.isStream()) || !item.getKey("/MCID").isInteger()) return kid;
    kid.kind = StructKid::Kind::kMarkedContent;
    kid.stream = stream;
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
    for (QPDFObjectHandle item : k.getArrayAsVector()) kids.push_back(ReadKid(item, page));
  } else if (!k.isNull()) {
    kids.push_back(ReadKid(k, page));
  }
  return kids;
}

std::string StandardTypeOf(QPDF& pdf, QPDFObjectHandle element) {
  if (!element.isDictionary() || !element.getKey("/S").isName()) return {};
  const std::string own = element.getKey("/S").getName();
  QPDFObjectHandle root = pdf.getRoot().getKey("/StructTreeRoot");
  QPDFObjectHandle roles = root.isDictionary() ? root.getKey("/RoleMap") : root;
  std::string type = own;
  for (int link = 0; link < kRoleMapLinks && !IsStandardType(type); ++link) {
    if (!roles.isDictionary()) break;
    QPDFObjectHandle next = roles.getKey(type);
    if (!next.isName()) break;
    type = next.getName();
  }
  return IsStandardType(type) ? type : own;
}

QPDFObjectHandle ElementOfMarkedContent(QPDF& pdf, QPDFObjectHandle page, std::int32_t mcid) {
  QPDFObjectHandle none = QPDFObjectHandle::newNull();
  QPDFObjectHandle root = pdf.getRoot().getKey("/StructTreeRoot");
  QPDFObjectHandle key = page.getKey("/StructParents");
  if (!root.isDictionary() || !key.isInteger() || mcid < 0) return none;
  QPDFObjectHandle tree = root.getKey("/ParentTree");
  if (!tree.isDictionary()) return none;
  QPDFObjectHandle parents;
  if (!QPDFNumberTreeObjectHelper(tree, pdf).findObject(key.getIntValue(), parents)) return none;
  if (!parents.isArray() || mcid >= parents.getArrayNItems()) return none;
  QPDFObjectHandle element = parents.getArrayItem(mcid);
  return element.isDictionary() ? element : none;
}

}  // namespace verdant
