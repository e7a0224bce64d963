#include "selection/group_members.h"

#include <unordered_set>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

/// Calls visit for every valid member of the annotation's group; answers
/// whether it is in one. Host errors end the walk silently.
template <typename Visit>
bool WalkGroup(CPDAnnot& annot, Visit&& visit) {
  const ScopedPDPage page = annot.AcquirePage();
  if (!page) return false;
  bool grouped = false;
  WarnOfHostError("read the comment's group", "", [&] {
    PDAnnot member = gHost.coreTool->FirstGroupMember(page.get(), annot.GetAnnotHandle());
    while (member != nullptr && gHost.pdModel->AnnotIsValid(member)) {
      grouped = true;
      if (CPDAnnot* found = AnnotFactory()->FindOrCreateAnnot(annot.GetPageIndex(), member))
        visit(*found);
      member = gHost.coreTool->NextGroupMember(page.get(), member);
    }
  });
  return grouped;
}

}  // namespace

void AddGroupMembers(std::vector<CPDAnnot*>& list) {
  if (AnnotFactory() == nullptr) return;
  const std::vector<CPDAnnot*> given = list;
  // Hashed, so that widening a large selection of grouped comments stays linear.
  std::unordered_set<const CPDAnnot*> held(list.begin(), list.end());
  for (CPDAnnot* annot : given)
    WalkGroup(*annot, [&](CPDAnnot& member) {
      if (held.insert(&member).second) list.push_back(&member);
    });
}

std::vector<CPDAnnot*> GroupMembersOf(CPDAnnot& annot) {
  std::vector<CPDAnnot*> members;
  std::unordered_set<const CPDAnnot*> held;
  if (AnnotFactory() != nullptr)
    WalkGroup(annot, [&](CPDAnnot& member) {
      if (held.insert(&member).second) members.push_back(&member);
    });
  if (members.empty()) members.push_back(&annot);
  return members;
}

}  // namespace vidadi
