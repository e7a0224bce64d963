/*
 * Hands a comment group over to its second member before the head goes. The remaining members are
 * collected first, then the first of them is cut loose from the head, and the rest are tied to it
 * by its name.
 */
#include "model/group_succession.h"

#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// The members after the head, in the group's order.
std::vector<CPDAnnot*> MembersOf(CPDAnnot& head, PDPage page) {
  std::vector<CPDAnnot*> members;
  CPDAnnotFactory* factory = AnnotFactory();
  const PDAnnot handle = head.GetAnnotHandle();
  // Only the group's first member passes; any other comment gets an empty list, which makes
  // PassOnGroup do nothing.
  if (factory == nullptr || !gHost.coreTool->IsGroupedAnnot(page, handle) ||
      !gHost.pdModel->VidadiEqual(gHost.coreTool->FirstGroupMember(page, handle), handle))
    return members;
  for (PDAnnot member = gHost.coreTool->NextGroupMember(page, handle); member != nullptr;
       member = gHost.coreTool->NextGroupMember(page, member)) {
    // A member for which the factory gives no object is left out.
    if (CPDAnnot* found = factory->FindOrCreateAnnot(head.GetPageIndex(), member))
      members.push_back(found);
  }
  return members;
}

}  // namespace

void PassOnGroup(CPDAnnot& head, bool record) {
  const ScopedPDPage page = head.AcquirePage();
  if (!page) return;
  const std::vector<CPDAnnot*> members = MembersOf(head, page.get());
  if (members.empty()) return;
  CPDAnnot& successor = *members.front();
  CAgg leaves;
  // An empty reply target takes the successor out of the old group.
  leaves.EntryByAtom(property_names::gInReplyTo.Get()) = CAgg(CHostText());
  successor.SetProperties(leaves, AnnotChangeOf(record, true));
  if (members.size() < 2) return;
  CAgg name;
  successor.GetProperty(property_names::gName.Get(), name);
  for (auto member = members.begin() + 1; member != members.end(); ++member) {
    CAgg joins;
    joins.EntryByAtom(property_names::gInReplyTo.Get()) = CAgg(name);
    // Set together with the reply target, so that the link means membership of the group.
    joins.EntryByAtom(property_names::gRefType.Get()) = CAgg(pdf_names::gGroup.Get());
    (*member)->SetProperties(joins, AnnotChangeOf(record, true));
  }
}

}  // namespace vidadi
