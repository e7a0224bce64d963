/*
 * Links comments into reply threads through /IRT and /RT, and walks those links upwards. ParentOf
 * decides what counts as a reply, and Ancestors repeats it to the top, so position and root follow
 * from one walk. Attaching uses the same walk to refuse a link that would close a circle. The
 * links live in the dictionaries themselves; the annotation index is only told to read a changed
 * one again.
 */
#include "host/document/annots/annot_thread_ops.h"

#include <set>
#include <string>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_notices.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::threads {

namespace {

/// The dictionary a reply answers, or null: /IRT with no /RT or /RT /R.
QPDFObjectHandle ParentOf(QPDFObjectHandle dict) {
  QPDFObjectHandle parent = dict.getKey("/IRT");
  QPDFObjectHandle kind = dict.getKey("/RT");
  // A missing /RT means a reply, as PDF defines its default. Another kind, such as /Group, is not
  // a reply and ends the thread here.
  if (!parent.isDictionary() || !(kind.isNull() || kind.isNameAndEquals("/R")))
    return QPDFObjectHandle::newNull();
  return parent;
}

/// The comments above `dict`, nearest first; raises when they run in a circle.
std::vector<QPDFObjectHandle> Ancestors(const AnnotTarget& target, const char* operation) {
  std::vector<QPDFObjectHandle> above;
  // Starts with the comment itself, so a chain that leads back to it is caught as well as a loop
  // further up. If A answers B and B answers C, the result for A is B, C; if C answered A, meeting
  // A again raises.
  std::set<QPDFObjGen> seen{target.dict.getObjGen()};
  for (QPDFObjectHandle at = ParentOf(target.dict); !at.isNull(); at = ParentOf(at)) {
    if (!seen.insert(at.getObjGen()).second)
      RaiseError(kErrGeneral, std::string(operation) + ": the replies above " +
                                  Describe(*target.low, target.dict) + " run in a circle");
    above.push_back(at);
  }
  return above;
}

}  // namespace

void AttachAnnotToAnnot(PDPage page, PDAnnot parent, PDAnnot reply) {
  constexpr const char* kOp = "CoreTool.AttachAnnotToAnnot";
  GuardHostOp(kOp, [&] {
    const PageTarget on = ResolvePage(page, kOp);
    const AnnotTarget to = ResolveAnnot(parent, kOp);
    const AnnotTarget from = ResolveAnnot(reply, kOp);
    if (to.doc != on.doc || from.doc != on.doc)
      RaiseError(kErrBadParameter,
                 std::string(kOp) + ": the comments are not of the page's document");
    // The parent must be indirect, so that /IRT can refer to it and object numbers can tell the
    // two comments apart.
    if (!to.dict.isIndirect() || to.dict.getObjGen() == from.dict.getObjGen())
      RaiseError(kErrBadParameter, std::string(kOp) + ": " + Describe(*from.low, from.dict) +
                                       " cannot reply to itself");
    // If B answers A, attaching A under B finds A above B and raises. All checks come before the
    // first notice, so a refused link changes nothing and tells nobody.
    for (const QPDFObjectHandle& above : Ancestors(to, kOp))
      if (above.getObjGen() == from.dict.getObjGen())
        RaiseError(kErrBadParameter, std::string(kOp) + ": " + Describe(*to.low, to.dict) +
                                         " is a reply in the thread of " +
                                         Describe(*from.low, from.dict));
    const SXAtom key = InternAtom("IRT");
    TellAnnotChange(VerdNotification::kAnnotWillChange, from.doc, reply, key, 0);
    QPDFObjectHandle dict = from.dict;
    dict.replaceKey("/IRT", to.dict);
    // Written even though it is the default, because a /Group left in the reply would keep
    // ParentOf from seeing the new link.
    dict.replaceKey("/RT", QPDFObjectHandle::newName("/R"));
    from.low->MarkChanged(dict);
    // Moves the reply from its former parent to the new one in a built index, before listeners of
    // the second notice can ask for replies.
    if (AnnotIndex* annots = BuiltAnnotIndex(from.doc)) annots->Refresh(dict);
    TellAnnotChange(VerdNotification::kAnnotDidChange, from.doc, reply, key, 0);
  });
}

PDAnnot GetReplyParent(PDAnnot annot) {
  return GuardHostOp("CoreTool.GetReplyParent", [&]() -> PDAnnot {
    const AnnotTarget target = ResolveAnnot(annot, "CoreTool.GetReplyParent");
    QPDFObjectHandle parent = ParentOf(target.dict);
    // A parent stored directly inside the reply is no object of its own, so it is answered like no
    // parent at all.
    if (parent.isNull() || !parent.isIndirect()) return nullptr;
    return AnnotOf(*target.low, parent);
  });
}

// Counts the comments above this one: 0 for the start of a thread, 1 for a direct reply, 2 for an
// answer to that reply.
std::int32_t GetThreadPosition(PDAnnot annot) {
  constexpr const char* kOp = "CoreTool.GetThreadPosition";
  return GuardHostOp(kOp, [&] {
    return static_cast<std::int32_t>(Ancestors(ResolveAnnot(annot, kOp), kOp).size());
  });
}

PDAnnot GetThreadRoot(PDAnnot annot) {
  constexpr const char* kOp = "CoreTool.GetThreadRoot";
  return GuardHostOp(kOp, [&]() -> PDAnnot {
    const AnnotTarget target = ResolveAnnot(annot, kOp);
    const std::vector<QPDFObjectHandle> above = Ancestors(target, kOp);
    // The last ancestor is the topmost. A comment that answers nothing is its own root, and so is
    // one whose topmost ancestor is a direct object.
    if (above.empty() || !above.back().isIndirect()) return annot;
    return AnnotOf(*target.low, above.back());
  });
}

}  // namespace verdant::threads
