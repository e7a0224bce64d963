/*
 * Stores comment groups in the annotations themselves: a member names its head under /IRT with /RT
 * set to /Group, and the head carries no mark. The queries rebuild the group through GroupOf on
 * each call, so there is no list to keep in step. Changes go through WriteMembership, which calls
 * WriteEntries for the dictionary, the notices and the index, then records an undo step. Undo and
 * redo call WriteEntries directly.
 */
#include "host/comments/authoring/annot_groups.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_notices.h"
#include "host/document/objects/low_level_document.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/undo/undo_stack.h"

namespace verdant::annot_groups {

namespace {

constexpr const char* kGroupType = "/Group";

// Identity is the object number and generation. Direct objects all report the same empty number,
// so without the isIndirect tests any two of them would match.
bool SameObject(QPDFObjectHandle a, QPDFObjectHandle b) {
  return a.isIndirect() && b.isIndirect() && a.getObjGen() == b.getObjGen();
}

/// The head a member names, or a null object for one that is no member.
QPDFObjectHandle NamedHead(QPDFObjectHandle dict) {
  // Both entries are needed: an /IRT without this /RT is an ordinary reply, not a membership.
  QPDFObjectHandle type = dict.getKey("/RT");
  QPDFObjectHandle head = dict.getKey("/IRT");
  if (type.isName() && type.getName() == kGroupType && head.isDictionary()) return head;
  return QPDFObjectHandle::newNull();
}

/// A group: its head, then its members; empty when the annotation is in
/// none. The document's index of answers finds the members.
std::vector<QPDFObjectHandle> GroupOf(const PageTarget& page, QPDFObjectHandle annot) {
  // Starting from the head gives the same list whichever member was asked about. Only one step is
  // followed, which relies on heads not being members themselves.
  QPDFObjectHandle head = NamedHead(annot);
  if (head.isNull()) head = annot;
  std::vector<QPDFObjectHandle> group{head};
  // The answers include ordinary replies, so each is kept only if it names this head as its group.
  for (const QPDFObjectHandle& other : AnnotIndexOf(page.doc).Replies(head))
    if (SameObject(NamedHead(other), head)) group.push_back(other);
  // A head without members is no group. A single member needs no sorting, hence the test for more
  // than two below.
  if (group.size() == 1) group.clear();
  if (group.size() > 2) {
    // The index keeps replies in the order they were written: put the
    // members in the page's order.
    std::map<QPDFObjGen, int> place;
    QPDFObjectHandle list = QPDFObjectHandle(page.page).getKey("/Annots");
    if (list.isArray()) {
      const int count = list.getArrayNItems();
      for (int i = 0; i < count; ++i) place.emplace(list.getArrayItem(i).getObjGen(), i);
    }
    auto at = [&](QPDFObjectHandle one) {
      const auto found = place.find(one.getObjGen());
      return found == place.end() ? INT_MAX : found->second;
    };
    // The head stays first because sorting starts after it. Members at places 4 and 2 of /Annots
    // come out as 2, then 4; those not listed there go last, in the index's order.
    std::stable_sort(group.begin() + 1, group.end(),
                     [&](QPDFObjectHandle a, QPDFObjectHandle b) { return at(a) < at(b); });
  }
  return group;
}

struct Pair {
  PageTarget page;
  AnnotTarget annot;
};

// Checks that both handles belong to one document, not that the annotation is on the page;
// AddToGroup tests that separately with OnPage.
Pair Resolve(PDPage page, PDAnnot annot, const char* operation) {
  Pair pair{ResolvePage(page, operation), ResolveAnnot(annot, operation)};
  if (pair.page.doc != pair.annot.doc)
    RaiseError(kErrBadParameter,
               std::string(operation) + ": the annotation is of another document");
  return pair;
}

/// Writes the group entries of one annotation, told as a change of /IRT.
void WriteEntries(const AnnotTarget& target, QPDFObjectHandle head) {
  QPDFObjectHandle dict = target.dict;
  const PDAnnot handle = AnnotOf(*target.low, dict);
  const SXAtom key = InternAtom("IRT");
  // Sent before the dictionary is touched. The matching notice goes out after the index is
  // refreshed, so a listener that asks for the group then gets the new one.
  TellAnnotChange(VerdNotification::kAnnotWillChange, target.doc, handle, key, 0);
  // A null head removes both entries, so that no half of a membership stays behind.
  if (head.isNull()) {
    dict.removeKey("/IRT");
    dict.removeKey("/RT");
  } else {
    dict.replaceKey("/IRT", head);
    dict.replaceKey("/RT", QPDFObjectHandle::newName(kGroupType));
  }
  target.low->MarkChanged(dict);
  if (AnnotIndex* index = BuiltAnnotIndex(target.doc)) index->Refresh(dict);
  TellAnnotChange(VerdNotification::kAnnotDidChange, target.doc, handle, key, 0);
}

/// A change of one annotation's group, as a step of its document's undo
/// list: the heads it named before and after (null for none).
class MembershipStep : public UndoStep {
 public:
  // Keeps handles, not dictionaries; Apply resolves them again at each undo or redo.
  MembershipStep(PDAnnot member, PDAnnot before, PDAnnot after)
      : member_(member), before_(before), after_(after) {}
  void Undo() override { Apply(before_); }
  void Redo() override { Apply(after_); }
  std::string label() const override { return "Group Comments"; }

 private:
  // Calls WriteEntries and not WriteMembership, so replaying a step does not push another.
  void Apply(PDAnnot head) const {
    constexpr const char* kWhat = "restoring a comment's group";
    const AnnotTarget member = ResolveAnnot(member_, kWhat);
    WriteEntries(member,
                 head == nullptr ? QPDFObjectHandle::newNull() : ResolveAnnot(head, kWhat).dict);
  }

  PDAnnot member_, before_, after_;
};

/// Writes an annotation's group entries; a document that a window shows
/// records the change on its undo list (unless the list is replaying).
void WriteMembership(const PageTarget& page, QPDFObjectHandle dict, QPDFObjectHandle head) {
  const AnnotTarget target{page.doc, page.document, page.low, dict};
  // Read before WriteEntries, which overwrites the /IRT that names the old head.
  QPDFObjectHandle named = NamedHead(dict);
  const PDAnnot before = named.isNull() ? nullptr : AnnotOf(*page.low, named);
  const PDAnnot after = head.isNull() ? nullptr : AnnotOf(*page.low, head);
  WriteEntries(target, head);
  ViewerFront* front = CurrentViewerFront();
  // Without a viewer the change is already written; it just leaves no undo step.
  if (front == nullptr) return;
  UndoStack* undo = front->UndoOf(front->DocOfPDDoc(page.doc));
  if (undo == nullptr || undo->replaying()) return;
  undo->Push(std::make_unique<MembershipStep>(AnnotOf(*page.low, dict), before, after));
}

bool OnPage(const PageTarget& page, QPDFObjectHandle dict) {
  return AnnotIndexOf(page.doc).PageOf(dict) == page.number;
}

}  // namespace

// Gives the head whichever member is asked about, the head included, and null for an annotation in
// no group.
PDAnnot FirstGroupMember(PDPage page, PDAnnot annot) {
  return GuardHostOp("CoreTool.FirstGroupMember", [&]() -> PDAnnot {
    Pair pair = Resolve(page, annot, "CoreTool.FirstGroupMember");
    const std::vector<QPDFObjectHandle> group = GroupOf(pair.page, pair.annot.dict);
    return group.empty() ? nullptr : AnnotOf(*pair.page.low, group.front());
  });
}

// Walks from the head through the members in page order and gives null after the last. The group
// is rebuilt on each call, so a caller that ungroups the current member loses its place; fetch the
// next one first.
PDAnnot NextGroupMember(PDPage page, PDAnnot member) {
  return GuardHostOp("CoreTool.NextGroupMember", [&]() -> PDAnnot {
    Pair pair = Resolve(page, member, "CoreTool.NextGroupMember");
    const std::vector<QPDFObjectHandle> group = GroupOf(pair.page, pair.annot.dict);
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
    if (!OnPage(first.page, first.annot.dict) || !OnPage(first.page, second.annot.dict))
      RaiseError(kErrBadParameter, std::string(kWhat) + ": the annotations are not of the page");
    // Keeps groups one level deep. If B belonged to A and C then joined B, GroupOf would not find
    // C from A.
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
    // Ungrouping the head dissolves the whole group, as each member loses its entries. Ungrouping
    // a member frees that one alone; if it was the only member, the head is left with no group and
    // needs no write.
    if (SameObject(group.front(), pair.annot.dict)) {
      for (std::size_t i = 1; i < group.size(); ++i)
        WriteMembership(pair.page, group[i], QPDFObjectHandle::newNull());
    } else {
      WriteMembership(pair.page, pair.annot.dict, QPDFObjectHandle::newNull());
    }
  });
}

// True only when the array lists a whole group, each annotation once and in any order.
bool GroupHeadOfVidadi(PDPage page, PDAnnot* outHead, const PDAnnot* annots, std::int32_t count) {
  return GuardHostOp("CoreTool.GroupHeadOfVidadi", [&] {
    constexpr const char* kWhat = "CoreTool.GroupHeadOfVidadi";
    if (outHead == nullptr)
      RaiseError(kErrBadParameter, std::string(kWhat) + ": no place for the head");
    *outHead = nullptr;
    // The head was set to null above, so each false answer leaves it null.
    if (count <= 0 || annots == nullptr) return false;
    const Pair first = Resolve(page, annots[0], kWhat);
    const std::vector<QPDFObjectHandle> group = GroupOf(first.page, first.annot.dict);
    // An annotation in no group gives an empty list, which cannot match a count of one or more.
    if (group.size() != static_cast<std::size_t>(count)) return false;
    // Marks what was matched, to catch repeats: for a group H, M, N the array H, M, M has the
    // right count but fails at the second M. Equal counts without repeats mean that nobody is
    // missing.
    std::vector<bool> seen(group.size(), false);
    for (std::int32_t i = 0; i < count; ++i) {
      const Pair one = Resolve(page, annots[i], kWhat);
      std::size_t at = 0;
      while (at < group.size() && !SameObject(group[at], one.annot.dict)) ++at;
      if (at == group.size() || seen[at]) return false;
      seen[at] = true;
    }
    *outHead = AnnotOf(*first.page.low, group.front());
    return true;
  });
}

}  // namespace verdant::annot_groups
