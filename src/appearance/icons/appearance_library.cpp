/*
 * Keeps appearance forms in a document's name tree, under keys made of text, language and number.
 * Lookups and changes take the same path: the key is composed, the tree is fetched from the
 * document root, one branch is followed down to a leaf, and the leaf's sorted pairs are searched.
 * A change then rewrites the leaf's pairs and widens the limits above it. Nothing is cached
 * between calls; the state is the document itself. Keys are compared as raw bytes, so the tree's
 * order depends on the one encoding that ComposeKey produces.
 */
#include "appearance/icons/appearance_library.h"

#include <vector>

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/text/text_string.h"

namespace vidadi::appearance_library {

namespace {

// Trees written by other programs may nest; deeper ones are not followed.
constexpr int kMaxTreeDepth = 32;
constexpr std::size_t kLanguageLength = 3;
constexpr std::size_t kLanguageBuffer = 16;
constexpr const char* kFallbackLanguage = "ENU";

const ZilTable& Zil() { return *gHost.zil.table; }

bool IsType(ZilObj obj, ZilObjType type) { return Zil().ObjectType(obj) == type; }

std::string StringBytes(ZilObj string) {
  if (!IsType(string, kZilString)) return {};
  // The first call, without a buffer, gives the length; the second fills the string.
  std::string bytes(Zil().StringValue(string, nullptr, 0), '\0');
  Zil().StringValue(string, bytes.data(), bytes.size());
  return bytes;
}

ZilObj NewString(ZilDoc doc, const std::string& bytes) {
  return Zil().NewString(doc, false, bytes.data(), bytes.size());
}

// A null language asks the host, and the zeroed buffer stays empty when there is no view table.
// Empty text from either source becomes "ENU", so the key's language part is not blank. Longer
// codes are cut: "ENUX" gives "ENU".
std::string LanguageCode(const char* language) {
  char code[kLanguageBuffer] = {};
  if (language == nullptr && gHost.verdView.table != nullptr)
    gHost.verdView->GetLanguageCode(code, sizeof code);
  std::string text(language != nullptr ? language : code);
  if (text.empty()) text = kFallbackLanguage;
  return text.substr(0, kLanguageLength);
}

/// The tree, or the null object; with `create` the name dictionary and the
/// tree are made when missing.
ZilObj Tree(ZilDoc zdoc, bool create) {
  const ZilObj root = Zil().DocRoot(zdoc);
  ZilObj names = Zil().DictGet(root, pdf_names::gNames.Get());
  if (!IsType(names, kZilDict)) {
    if (!create) return Zil().NewNull();
    names = GetZilDictEntry(root, pdf_names::gNames.Get(), true);
  }
  ZilObj tree = Zil().DictGet(names, pdf_names::gAP.Get());
  if (!IsType(tree, kZilDict)) {
    if (!create) return Zil().NewNull();
    tree = GetZilDictEntry(names, pdf_names::gAP.Get(), true);
  }
  return tree;
}

/// The kid whose limits take the key, else the last one starting at or
/// before it, else the first.
ZilObj ChooseKid(ZilObj kids, const std::string& key) {
  // Starting with the first kid gives a key below all limits a place to go. With limits b to d and
  // f to h, key "e" goes to the first kid and "g" to the second. Kids without usable limits are
  // passed over, though the first remains the default.
  ZilObj chosen = Zil().ArrayGet(kids, 0);
  for (std::int32_t i = 0; i < Zil().ElementCount(kids); ++i) {
    const ZilObj kid = Zil().ArrayGet(kids, i);
    const ZilObj limits = Zil().DictGet(kid, pdf_names::gLimits.Get());
    if (!IsType(limits, kZilArray) || Zil().ElementCount(limits) < 2) continue;
    const std::string low = StringBytes(Zil().ArrayGet(limits, 0));
    const std::string high = StringBytes(Zil().ArrayGet(limits, 1));
    if (low <= key) chosen = kid;
    if (low <= key && key <= high) break;
  }
  return chosen;
}

/// The leaf that holds or would hold the key, with the nodes above it.
ZilObj FindLeaf(ZilObj tree, const std::string& key, std::vector<ZilObj>* path) {
  // The path receives the nodes above the leaf, root first, but not the leaf itself; it stays
  // empty when the tree is a single node. The depth bound also ends the walk in a tree whose kids
  // point back to an ancestor.
  ZilObj node = tree;
  for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
    const ZilObj kids = Zil().DictGet(node, pdf_names::gKids.Get());
    if (!IsType(kids, kZilArray) || Zil().ElementCount(kids) == 0) return node;
    if (path != nullptr) path->push_back(node);
    node = ChooseKid(kids, key);
    if (!IsType(node, kZilDict)) return Zil().NewNull();
  }
  return Zil().NewNull();
}

/// The index of the pair whose key is not below `key` (pairs counted).
std::int32_t LowerBound(ZilObj names, const std::string& key, bool& found) {
  // Names alternate key and value, so the count is halved and an odd last element is ignored. The
  // scan relies on ascending keys: among a, c, e the key "d" gives 2 and not found, which is where
  // it belongs.
  const std::int32_t pairs = Zil().ElementCount(names) / 2;
  std::int32_t i = 0;
  for (; i < pairs; ++i) {
    const std::string at = StringBytes(Zil().ArrayGet(names, 2 * i));
    if (at >= key) {
      found = at == key;
      return i;
    }
  }
  found = false;
  return i;
}

/// Rewrites the pairs of a leaf with the key's entry inserted, replaced or
/// (for the null object) removed.
void PutPair(ZilDoc zdoc, ZilObj leaf, const std::string& key, ZilObj form) {
  ZilObj names = Zil().DictGet(leaf, pdf_names::gNames.Get());
  if (!IsType(names, kZilArray)) names = GetZilArrayEntry(leaf, pdf_names::gNames.Get(), false);
  bool found = false;
  const std::int32_t at = LowerBound(names, key, found);
  std::vector<ZilObj> items;
  for (std::int32_t i = 0; i < Zil().ElementCount(names); ++i)
    items.push_back(Zil().ArrayGet(names, i));
  // Pair 2 starts at item 4. Inserting at the lower bound keeps the keys ascending, which
  // LowerBound needs on the next search.
  const auto where = items.begin() + 2 * at;
  if (found) {
    if (IsType(form, kZilNull))
      items.erase(where, where + 2);
    else
      *(where + 1) = form;
  } else if (!IsType(form, kZilNull)) {
    items.insert(where, {NewString(zdoc, key), form});
  }
  // The edited list goes into a new array that replaces the old one in the leaf, so the old array
  // is not shifted element by element.
  const ZilObj rewritten = Zil().NewArray(zdoc, false, static_cast<std::int32_t>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i)
    Zil().ArrayPut(rewritten, static_cast<std::int32_t>(i), items[i]);
  Zil().DictPut(leaf, pdf_names::gNames.Get(), rewritten);
}

/// Widens the limits of the nodes below the root to take the key.
void WidenLimits(ZilDoc zdoc, const std::vector<ZilObj>& path, ZilObj leaf,
                 const std::string& key) {
  // The root is left out because a name tree's root carries no limits. For the path root, middle
  // the list becomes middle, leaf; an empty path means the root is itself the leaf and nothing
  // needs widening.
  std::vector<ZilObj> nodes(path.begin() + (path.empty() ? 0 : 1), path.end());
  if (!path.empty()) nodes.push_back(leaf);
  for (const ZilObj node : nodes) {
    const ZilObj limits = Zil().DictGet(node, pdf_names::gLimits.Get());
    if (!IsType(limits, kZilArray) || Zil().ElementCount(limits) < 2) continue;
    // Limits b to d become b to e for key "e". A reader that trusts the limits would otherwise
    // pass over the leaf that holds the new key.
    if (key < StringBytes(Zil().ArrayGet(limits, 0)))
      Zil().ArrayPut(limits, 0, NewString(zdoc, key));
    if (StringBytes(Zil().ArrayGet(limits, 1)) < key)
      Zil().ArrayPut(limits, 1, NewString(zdoc, key));
  }
}

ZilObj LookUp(ZilObj tree, const std::string& key) {
  const ZilObj leaf = FindLeaf(tree, key, nullptr);
  if (!IsType(leaf, kZilDict)) return Zil().NewNull();
  const ZilObj names = Zil().DictGet(leaf, pdf_names::gNames.Get());
  if (!IsType(names, kZilArray)) return Zil().NewNull();
  bool found = false;
  const std::int32_t at = LowerBound(names, key, found);
  if (!found) return Zil().NewNull();
  const ZilObj form = Zil().ArrayGet(names, 2 * at + 1);
  return IsType(form, kZilStream) ? form : Zil().NewNull();
}

}  // namespace

std::string ComposeKey(const TextString* key, std::int32_t number, const char* language) {
  // The key is turned to Unicode before the suffix is added, so equal texts in different encodings
  // compose to the same bytes. "abc" with number 0 and "ENU" reads "abc-ENU-0".
  CTextStringPtr composed(TextString::CloneAs(key, kTextUnicode));
  const std::string suffix = "-" + LanguageCode(language) + "-" + std::to_string(number);
  composed += CTextStringPtr(TextString::Create(suffix.c_str(), kTextPDF));
  // The length is passed on because UTF-16 text contains zero bytes, at which a plain C string
  // would end.
  return std::string(TextString::GetBytes(composed.get()),
                     static_cast<std::size_t>(TextString::GetLength(composed.get())));
}

ZilObj Find(PDDoc doc, const TextString* key, std::int32_t number, const char* language) {
  if (doc == nullptr) return Zil().NewNull();
  const ZilObj tree = Tree(gHost.pdModel->ZilDocOfDoc(doc), false);
  if (IsType(tree, kZilNull)) return tree;
  return LookUp(tree, ComposeKey(key, number, language));
}

ZilObj Store(PDDoc doc, const TextString* key, ZilObj form, std::int32_t number,
             const char* language) {
  if (doc == nullptr) return Zil().NewNull();
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc);
  if (!IsType(form, kZilNull) && !IsType(form, kZilStream)) return Zil().NewNull();
  // A stream has to be an indirect object of the document whose tree refers to it, so other forms
  // are copied first. The caller must go on with the returned object, not the one it passed in.
  if (IsType(form, kZilStream) && (Zil().DocOfObject(form) != zdoc || !Zil().IsIndirect(form)))
    form = Zil().CopyObject(form, zdoc, true);
  // Only storing creates the tree; a removal in a document without one changes nothing.
  const ZilObj tree = Tree(zdoc, !IsType(form, kZilNull));
  if (IsType(tree, kZilNull)) return form;
  const std::string composed = ComposeKey(key, number, language);
  std::vector<ZilObj> path;
  const ZilObj leaf = FindLeaf(tree, composed, &path);
  if (!IsType(leaf, kZilDict)) return form;
  PutPair(zdoc, leaf, composed, form);
  // A removal leaves the limits as they were. Limits that are too wide still lead to the right
  // leaf.
  if (!IsType(form, kZilNull)) WidenLimits(zdoc, path, leaf, composed);
  return form;
}

}  // namespace vidadi::appearance_library
