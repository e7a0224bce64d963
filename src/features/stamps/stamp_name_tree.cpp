#include "features/stamps/stamp_name_tree.h"

#include <set>

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"
#include "features/stamps/stamp_texts.h"

namespace vidadi::stamps {

namespace {

// Trees of damaged files may loop; no real tree is this deep.
constexpr int kMaxDepth = 32;

bool IsType(ZilObj obj, ZilObjType type) { return gHost.zil->ObjectType(obj) == type; }

ZilObj Tree(PDDoc doc, bool create) {
  const ZilObj root = gHost.zil->DocRoot(gHost.pdModel->ZilDocOfDoc(doc));
  ZilObj names = gHost.zil->DictGet(root, pdf_names::gNames.Get());
  if (!IsType(names, kZilDict)) {
    if (!create) return gHost.zil->NewNull();
    names = GetZilDictEntry(root, pdf_names::gNames.Get(), true);
  }
  ZilObj tree = gHost.zil->DictGet(names, pdf_names::gPages.Get());
  if (!IsType(tree, kZilDict)) {
    if (!create) return gHost.zil->NewNull();
    tree = GetZilDictEntry(names, pdf_names::gPages.Get(), true);
  }
  return tree;
}

void Walk(ZilObj node, int depth, std::vector<StampEntry>& out) {
  if (depth > kMaxDepth || !IsType(node, kZilDict)) return;
  const ZilObj names = gHost.zil->DictGet(node, pdf_names::gNames.Get());
  if (IsType(names, kZilArray)) {
    const std::int32_t count = gHost.zil->ElementCount(names);
    for (std::int32_t i = 0; i + 1 < count; i += 2) {
      const ZilObj key = gHost.zil->ArrayGet(names, i);
      if (!IsType(key, kZilString)) continue;
      const ZilObj page = gHost.zil->ArrayGet(names, i + 1);
      const std::int32_t number =
          IsType(page, kZilDict) ? gHost.pdModel->PageNumberOfObject(page) : -1;
      out.push_back({Utf8OfString(key), number});
    }
  }
  const ZilObj kids = gHost.zil->DictGet(node, pdf_names::gKids.Get());
  if (IsType(kids, kZilArray))
    for (std::int32_t i = 0; i < gHost.zil->ElementCount(kids); ++i)
      Walk(gHost.zil->ArrayGet(kids, i), depth + 1, out);
}

/// Removes the key from the node and below; answers whether it was there.
bool RemoveBelow(ZilObj node, const std::string& key, int depth) {
  if (depth > kMaxDepth || !IsType(node, kZilDict)) return false;
  bool removed = false;
  const ZilObj names = gHost.zil->DictGet(node, pdf_names::gNames.Get());
  if (IsType(names, kZilArray)) {
    const ZilDoc zdoc = gHost.zil->DocOfObject(node);
    const std::int32_t count = gHost.zil->ElementCount(names);
    const ZilObj kept = gHost.zil->NewArray(zdoc, false, count);
    std::int32_t at = 0;
    for (std::int32_t i = 0; i + 1 < count; i += 2) {
      const ZilObj entryKey = gHost.zil->ArrayGet(names, i);
      if (IsType(entryKey, kZilString) && Utf8OfString(entryKey) == key) {
        removed = true;
        continue;
      }
      gHost.zil->ArrayPut(kept, at++, entryKey);
      gHost.zil->ArrayPut(kept, at++, gHost.zil->ArrayGet(names, i + 1));
    }
    if (removed) gHost.zil->DictPut(node, pdf_names::gNames.Get(), kept);
  }
  const ZilObj kids = gHost.zil->DictGet(node, pdf_names::gKids.Get());
  if (IsType(kids, kZilArray))
    for (std::int32_t i = 0; i < gHost.zil->ElementCount(kids); ++i)
      removed = RemoveBelow(gHost.zil->ArrayGet(kids, i), key, depth + 1) || removed;
  return removed;
}

/// The leaf that takes new keys: the root when it holds names or nothing,
/// else its last leaf. Its "Limits" are dropped: a reader must not skip the
/// leaf for a key outside them.
ZilObj LeafForNewKeys(ZilObj root) {
  ZilObj node = root;
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    const ZilObj kids = gHost.zil->DictGet(node, pdf_names::gKids.Get());
    if (!IsType(kids, kZilArray) || gHost.zil->ElementCount(kids) == 0) break;
    node = gHost.zil->ArrayGet(kids, gHost.zil->ElementCount(kids) - 1);
  }
  return node;
}

}  // namespace

bool HasStampTree(PDDoc doc) {
  const ZilObj tree = Tree(doc, false);
  return IsType(tree, kZilDict) &&
         (IsType(gHost.zil->DictGet(tree, pdf_names::gNames.Get()), kZilArray) ||
          IsType(gHost.zil->DictGet(tree, pdf_names::gKids.Get()), kZilArray));
}

std::vector<StampEntry> ReadStampTree(PDDoc doc) {
  std::vector<StampEntry> entries;
  Walk(Tree(doc, false), 0, entries);
  return entries;
}

bool PutStampEntry(PDDoc doc, const std::string& key, std::int32_t page) {
  const ZilObj tree = Tree(doc, true);
  if (!IsType(tree, kZilDict)) return false;
  RemoveBelow(tree, key, 0);
  ZilObj leaf = LeafForNewKeys(tree);
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc);
  ZilObj names = gHost.zil->DictGet(leaf, pdf_names::gNames.Get());
  if (!IsType(names, kZilArray)) {
    names = gHost.zil->NewArray(zdoc, false, 2);
    gHost.zil->DictPut(leaf, pdf_names::gNames.Get(), names);
  }
  gHost.zil->DictRemove(leaf, pdf_names::gLimits.Get());
  // Keys stay in byte order, as readers that search the tree expect.
  const std::string bytes = PdfTextBytes(key);
  const std::int32_t count = gHost.zil->ElementCount(names);
  std::vector<std::pair<ZilObj, ZilObj>> pairs;
  for (std::int32_t i = 0; i + 1 < count; i += 2)
    pairs.emplace_back(gHost.zil->ArrayGet(names, i), gHost.zil->ArrayGet(names, i + 1));
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  const ZilObj pageObject = gHost.pdModel->PageObject(held.get());
  const ZilObj keyObject = gHost.zil->NewString(zdoc, false, bytes.data(), bytes.size());
  std::size_t at = 0;
  for (; at < pairs.size(); ++at) {
    std::size_t length = 0;
    char* other = gHost.zil->CopyStringBytes(pairs[at].first, &length);
    const std::string otherBytes(other != nullptr ? other : "", other != nullptr ? length : 0);
    gHost.support->Free(other);
    if (bytes < otherBytes) break;
  }
  pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(at), {keyObject, pageObject});
  const ZilObj rebuilt =
      gHost.zil->NewArray(zdoc, false, static_cast<std::int32_t>(2 * pairs.size()));
  std::int32_t index = 0;
  for (const auto& [k, v] : pairs) {
    gHost.zil->ArrayPut(rebuilt, index++, k);
    gHost.zil->ArrayPut(rebuilt, index++, v);
  }
  gHost.zil->DictPut(leaf, pdf_names::gNames.Get(), rebuilt);
  return true;
}

bool RemoveStampEntry(PDDoc doc, const std::string& key) {
  const ZilObj tree = Tree(doc, false);
  return IsType(tree, kZilDict) && RemoveBelow(tree, key, 0);
}

}  // namespace vidadi::stamps
