/*
 * Climbs from an annotation through its reply links to the top of its thread, then walks the
 * replies down from there into a flat list. ThreadPositionOf builds on ThreadOf, which builds on
 * ThreadRootOf, so a call reads the links afresh and nothing is kept in between. The climb reads
 * the annotation dictionaries, while the walk asks the host for an annotation's replies and
 * filters them.
 */
#include "handlers/context/comment_threads.h"

#include <set>

#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/states/state_replies.h"

namespace vidadi {

namespace {

CachedAtom& gInReplyToKey = pdf_names::gIRT;
CachedAtom& gReplyKindKey = pdf_names::gRT;

struct ObjectLess {
  bool operator()(ZilObj a, ZilObj b) const { return gHost.zil->CompareObjects(a, b) < 0; }
};
using SeenSet = std::set<ZilObj, ObjectLess>;

/// Whether the annotation answers another in its thread (a group member
/// names its group's head, which is no answer).
bool AnswersParent(ZilObj dict) {
  const ZilTable& zil = *gHost.zil.table;
  if (zil.ObjectType(zil.DictGet(dict, gInReplyToKey.Get())) != kZilDict) return false;
  const ZilObj kind = zil.DictGet(dict, gReplyKindKey.Get());
  // A missing kind, or one that is not a name, counts as an answer; the name gGroup alone turns
  // the link into group membership.
  return zil.ObjectType(kind) != kZilName || zil.NameValue(kind) != pdf_names::gGroup.Get();
}

bool InThread(PDAnnot reply) {
  if (reply == nullptr || !gHost.pdModel->AnnotIsValid(reply)) return false;
  if (!AnswersParent(gHost.pdModel->AnnotObject(reply))) return false;
  CPDAnnotFactory* factory = AnnotFactory();
  CPDAnnot* found = factory != nullptr ? factory->FindOrCreateAnnot(kFindOnly, reply) : nullptr;
  // A reply the factory has no model for cannot be tested as a state reply and stays in the
  // thread.
  return found == nullptr || !IsStateReply(*found);
}

void WalkReplies(PDAnnot annot, std::vector<PDAnnot>& out, SeenSet& seen) {
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(annot);
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot reply = gHost.pdModel->AnnotReplyAt(annot, i);
    // A reply skipped here takes its own replies with it, since the walk does not descend into it.
    if (!InThread(reply) || !seen.insert(gHost.pdModel->AnnotObject(reply)).second) continue;
    out.push_back(reply);
    WalkReplies(reply, out, seen);
  }
}

}  // namespace

bool IsThreadReply(PDAnnot annot) { return AnswersParent(gHost.pdModel->AnnotObject(annot)); }

PDAnnot ThreadRootOf(PDAnnot annot) {
  SeenSet seen;
  PDAnnot current = annot;
  seen.insert(gHost.pdModel->AnnotObject(current));
  for (;;) {
    const ZilObj dict = gHost.pdModel->AnnotObject(current);
    if (!AnswersParent(dict)) return current;
    const ZilObj parent = gHost.zil->DictGet(dict, gInReplyToKey.Get());
    const PDAnnot up = gHost.pdModel->AnnotFromObject(parent);
    // With A and B answering each other, a climb from A reaches B, finds A already seen and
    // returns B.
    if (!gHost.pdModel->AnnotIsValid(up) || !seen.insert(parent).second) return current;
    current = up;
  }
}

std::vector<PDAnnot> ThreadOf(PDAnnot annot) {
  const PDAnnot root = ThreadRootOf(annot);
  std::vector<PDAnnot> thread{root};
  SeenSet seen{gHost.pdModel->AnnotObject(root)};
  WalkReplies(root, thread, seen);
  return thread;
}

ThreadPosition ThreadPositionOf(PDAnnot annot) {
  const std::vector<PDAnnot> thread = ThreadOf(annot);
  // Index 0 also stands when the annotation is not in the list, as for a state reply that ThreadOf
  // leaves out.
  ThreadPosition position{0, static_cast<std::int32_t>(thread.size())};
  for (std::size_t i = 0; i < thread.size(); ++i)
    if (gHost.pdModel->VidadiEqual(thread[i], annot)) position.index = static_cast<std::int32_t>(i);
  return position;
}

}  // namespace vidadi
