// A thread is the comment at the top of an /IRT chain and its plain replies,
// depth first in the order they were added. Review-state marks (/State) and
// group members (/RT /Group) answer a comment but are no part of its thread.
#include "thread_position.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <unordered_set>
#include <vector>

#include "annot_handle_access.h"
#include "annot_index.h"
#include "host_errors.h"

namespace verdant::threads {

namespace {

constexpr const char* kOperation = "CoreTool.GetThreadPosition";

bool IsPlainReply(QPDFObjectHandle annot) {
  if (annot.hasKey("/State")) return false;
  QPDFObjectHandle type = annot.getKey("/RT");
  return !type.isName() || type.getName() == "/R";
}

/// The top of the chain; a chain that loops or leaves the annotations ends
/// at the last comment met before it does.
QPDFObjectHandle ThreadTop(QPDFObjectHandle annot) {
  std::unordered_set<std::uint64_t> seen{ObjectKey(annot.getObjGen())};
  QPDFObjectHandle top = annot;
  while (IsPlainReply(top)) {
    QPDFObjectHandle parent = top.getKey("/IRT");
    if (!parent.isDictionary() || !parent.isIndirect()) break;
    if (!seen.insert(ObjectKey(parent.getObjGen())).second) break;
    top = parent;
  }
  return top;
}

void Collect(AnnotIndex& index, QPDFObjectHandle node, std::unordered_set<std::uint64_t>& seen,
             std::vector<std::uint64_t>& out) {
  out.push_back(ObjectKey(node.getObjGen()));
  for (QPDFObjectHandle reply : index.Replies(node)) {
    if (!IsPlainReply(reply) || !seen.insert(ObjectKey(reply.getObjGen())).second) continue;
    Collect(index, reply, seen, out);
  }
}

}  // namespace

void GetThreadPosition(PDAnnot annot, std::int32_t* index, std::int32_t* count) {
  GuardHostOp(kOperation, [&] {
    AnnotTarget target = ResolveAnnot(annot, kOperation);
    const std::uint64_t self = ObjectKey(target.dict.getObjGen());
    QPDFObjectHandle top = ThreadTop(target.dict);
    std::unordered_set<std::uint64_t> seen{ObjectKey(top.getObjGen())};
    std::vector<std::uint64_t> members;
    Collect(AnnotIndexOf(target.doc), top, seen, members);
    std::int32_t position = 0;
    std::int32_t size = 1;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i] == self) {
        position = static_cast<std::int32_t>(i);
        size = static_cast<std::int32_t>(members.size());
        break;
      }
    }
    if (index != nullptr) *index = position;
    if (count != nullptr) *count = size;
  });
}

}  // namespace verdant::threads
