/*
 * Looks up inherited page attributes and flattens content arrays. Both walks keep a set of the
 * objects they have met, local to one call, so looping structures end.
 */
#include "appearance/pageform/page_tree_entries.h"

#include <set>

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"

namespace vidadi {
namespace {

// Objects are compared through the host, which gives the set its strict order.
struct ObjectOrder {
  bool operator()(ZilObj a, ZilObj b) const { return gHost.zil->CompareObjects(a, b) < 0; }
};
using VisitedSet = std::set<ZilObj, ObjectOrder>;

void Collect(std::vector<ZilObj>& list, ZilObj object, VisitedSet& visited) {
  const ZilTable& zil = *gHost.zil.table;
  switch (zil.ObjectType(object)) {
    case kZilNull:
      return;
    case kZilArray:
      // The set covers the whole walk, so an array listed twice gives its streams once. A stream
      // listed twice directly is kept twice.
      if (!visited.insert(object).second) return;
      for (std::int32_t i = 0, n = zil.ElementCount(object); i < n; ++i)
        Collect(list, zil.ArrayGet(object, i), visited);
      return;
    default:
      list.push_back(object);
  }
}

}  // namespace

ZilObj GetInheritedEntry(ZilObj dict, SXAtom key) {
  const ZilTable& zil = *gHost.zil.table;
  VisitedSet visited;
  // Ends at the first parent that is not a dictionary, or at a node already passed.
  while (zil.ObjectType(dict) == kZilDict && visited.insert(dict).second) {
    const ZilObj value = zil.DictGet(dict, key);
    if (zil.ObjectType(value) != kZilNull) return value;
    dict = zil.DictGet(dict, pdf_names::gParent.Get());
  }
  return zil.NewNull();
}

void CollectContentStreams(std::vector<ZilObj>& list, ZilObj object) {
  VisitedSet visited;
  Collect(list, object, visited);
}

}  // namespace vidadi
