/*
 * Reads and changes the groups that annotations form through their /IRT and /RT entries, where a
 * member names its head. The public calls resolve the page and annotation handles, then work on a
 * list from GroupOf that has the head in front. Adding and ungrouping both write through
 * WriteMembership, which announces each change and keeps the annotation index in step, so the next
 * GroupOf reads the new state. Groups are one level deep: AddToGroup refuses a head that is itself
 * a member and points all joining annotations straight at the new head.
 */
#include "annot_groups.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <string>
#include <vector>

#include "annot_handle_access.h"
#include "annot_index.h"
#include "annot_notices.h"
#include "atom_table.h"
#include "host_errors.h"
#include "low_level_document.h"

namespace verdant::annot_groups {

namespace {

constexpr const char* kGroupType = "/Group";

// Identity goes by object and generation number, so a direct object matches nothing, not even
// itself.
bool SameObject(QPDFObjectHandle a, QPDFObjectHandle b) {
  return a.isIndirect() && b.isIndirect() && a.getObjGen() == b.getObjGen();
}

/// The head a member names, or a null object for one that is no member.
QPDFObjectHandle NamedHead(QPDFObjectHandle dict) {
  QPDFObjectHandle type = dict.getKey("/RT");
  QPDFObjectHandle head = dict.getKey("/IRT");
  // An /IRT alone is an ordinary reply; only together with /RT set to /Group does it make a
  // member. A missing key reads as null and fails these tests.
  if (type.isName() && type.getName() == kGroupType && head.isDictionary()) return head;
  return QPDFObjectHandle::newNull();
}

/// A group: its head, then its members; empty when the annotation is in
/// none. The document's index of answers finds the members.
std::vector<QPDFObjectHandle> GroupOf(const PageTarget& page, QPDFObjectHandle annot) {
  QPDFObjectHandle head = NamedHead(annot);
  if (head.isNull()) head = annot;
  std::vector<QPDFObjectHandle> group{head};
  // An ordinary reply also names the head in its /IRT, so each answer has to pass NamedHead before
  // it counts as a member.
  for (const QPDFObjectHandle& other : AnnotIndexOf(page.doc).Replies(head))
    if (SameObject(NamedHead(other), head)) group.push_back(other);
  // A head with no members is no group, for instance once its last member has been ungrouped.
  if (group.size() == 1) group.clear();
  return group;
}

struct Pair {
  PageTarget page;
  AnnotTarget annot;
};

Pair Resolve(PDPage page, PDAnnot annot, const char* operation) {
  Pair pair{ResolvePage(page, operation), ResolveAnnot(annot, operation)};
  if (pair.page.doc != pair.annot.doc)
    RaiseError(kErrBadParameter,
               std::string(operation) + ": the annotation is of another document");
  return pair;
}

/// Writes the group entries of one annotation, told as a change of /IRT.
void WriteMembership(const PageTarget& page, QPDFObjectHandle dict, QPDFObjectHandle head) {
  const PDAnnot handle = AnnotOf(*page.low, dict);
  const SXAtom key = InternAtom("IRT");
  TellAnnotChange(VerdNotification::kAnnotWillChange, page.doc, handle, key, 0);
  if (head.isNull()) {
    dict.removeKey("/IRT");
    dict.removeKey("/RT");
  } else {
    dict.replaceKey("/IRT", head);
    dict.replaceKey("/RT", QPDFObjectHandle::newName(kGroupType));
  }
  page.low->MarkChanged();
  // The index is refreshed before the change is told as done, so that a listener asking for the
  // group at that point finds the new membership.
  if (AnnotIndex* index = BuiltAnnotIndex(page.doc)) index->Refresh(dict);
  TellAnnotChange(VerdNotification::kAnnotDidChange, page.doc, handle, key, 0);
}

bool OnPage(const PageTarget& page, QPDFObjectHandle dict) {
  return AnnotIndexOf(page.doc).PageOf(dict) == page.number;
}

}  // namespace

PDAnnot FirstGroupMember(PDPage page, PDAnnot annot) {
  return GuardHostOp("CoreTool.FirstGroupMember", [&]() -> PDAnnot {
    Pair pair = Resolve(page, annot, "CoreTool.FirstGroupMember");
    const std::vector<QPDFObjectHandle> group = GroupOf(pair.page, pair.annot.dict);
    return group.empty() ? nullptr : AnnotOf(*pair.page.low, group.front());
  });
}

PDAnnot NextGroupMember(PDPage page, PDAnnot member) {
  return GuardHostOp("CoreTool.NextGroupMember", [&]() -> PDAnnot {
    Pair pair = Resolve(page, member, "CoreTool.NextGroupMember");
    const std::vector<QPDFObjectHandle> group = GroupOf(pair.page, pair.annot.dict);
    // The bound i + 1 < size() skips an empty list without underflow and leaves the last member
    // without a successor. For a group {A, B, C} the walk gives B after A, C after B, then null.
    for (std::size_t i = 0; i + 1 < group.size(); ++i)
      if (SameObject(group[i], pair.annot.dict)) return AnnotOf(*pair.page.low, group[i + 1]);
    return nullptr;
  });
}

bool IsGroupedAnnot(PDPage page, PDAnnot annot) {
  return GuardHostOp("CoreTool.IsGroupedAnnot", [&] {
    Pair pair = Resolve(page, annot, "CoreTool.IsGroupedAnnot");
    return !GroupOf(pair.page, pair.annot.dict).empty();
  });
}

void AddToGroup(PDPage page, PDAnnot head, PDAnnot member) {
  GuardHostOp("CoreTool.AddToGroup", [&] {
    constexpr const char* kWhat = "CoreTool.AddToGroup";
    Pair first = Resolve(page, head, kWhat);
    Pair second = Resolve(page, member, kWhat);
    if (SameObject(first.annot.dict, second.annot.dict))
      RaiseError(kErrBadParameter, std::string(kWhat) + ": an annotation cannot join itself");
    // Resolve compares only the documents, so both annotations are checked against the page here.
    if (!OnPage(first.page, first.annot.dict) || !OnPage(first.page, second.annot.dict))
      RaiseError(kErrBadParameter, std::string(kWhat) + ": the annotations are not of the page");
    // Members added below a member would sit on a second level, which GroupOf does not follow when
    // it starts from the top head.
    if (!NamedHead(first.annot.dict).isNull())
      RaiseError(kErrBadParameter, std::string(kWhat) + ": " +
                                       Describe(*first.page.low, first.annot.dict) +
                                       " is a member of another comment's group");
    QPDFObjectHandle named = NamedHead(second.annot.dict);
    if (!named.isNull()) {
      // A member of another group leaves it; one of this group stays.
      if (!SameObject(named, first.annot.dict))
        WriteMembership(first.page, second.annot.dict, first.annot.dict);
      return;
    }
    // A head brings its members along (itself among them).
    std::vector<QPDFObjectHandle> joining = GroupOf(first.page, second.annot.dict);
    // The list is complete before the first write, because each write refreshes the index it was
    // read from. An ungrouped annotation joins alone. If A heads B, adding A to C writes C as the
    // head of both A and B, so C then heads one flat group of three.
    if (joining.empty()) joining.push_back(second.annot.dict);
    for (const QPDFObjectHandle& joined : joining)
      if (!SameObject(joined, first.annot.dict))
        WriteMembership(first.page, joined, first.annot.dict);
  });
}

void UngroupAnnot(PDPage page, PDAnnot annot) {
  GuardHostOp("CoreTool.UngroupAnnot", [&] {
    Pair pair = Resolve(page, annot, "CoreTool.UngroupAnnot");
    const std::vector<QPDFObjectHandle> group = GroupOf(pair.page, pair.annot.dict);
    if (group.empty()) return;
    // Members are found only through their head, so ungrouping the head frees them all, while a
    // member leaves alone. In {A, B, C}, ungrouping A clears B and C; ungrouping B clears only B
    // and leaves {A, C}.
    if (SameObject(group.front(), pair.annot.dict)) {
      for (std::size_t i = 1; i < group.size(); ++i)
        WriteMembership(pair.page, group[i], QPDFObjectHandle::newNull());
    } else {
      WriteMembership(pair.page, pair.annot.dict, QPDFObjectHandle::newNull());
    }
  });
}

}  // namespace verdant::annot_groups
