#include "review/scripting/document_script_removal.h"

#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "review/collab/collab_call.h"

namespace vidadi {

namespace {

// Name-tree nodes nest; a tree deeper than this is not followed further.
constexpr int kMaxTreeDepth = 32;

const QSHFTTable& QS() { return *gHost.qshft.table; }
const ZilTable& Zil() { return *gHost.zil.table; }

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

bool SameKey(ZilObj key, const CHostText& name) {
  if (Zil().ObjectType(key) != kZilString) return false;
  const CHostText text(key, false);
  if (text.get() == nullptr) return name.get() == nullptr || gHost.sxExtra->TextIsEmpty(name.get());
  return gHost.sxExtra->CompareText(text.get(), name.get()) == 0;
}

void RemoveFromNode(ZilObj node, const CHostText& name, int depth) {
  if (depth > kMaxTreeDepth || Zil().ObjectType(node) != kZilDict) return;
  if (Zil().DictHasKey(node, Atom("Names"))) {
    const ZilObj names = Zil().DictGet(node, Atom("Names"));
    if (Zil().ObjectType(names) == kZilArray) {
      const std::int32_t count = Zil().ElementCount(names);
      std::vector<ZilObj> kept;
      for (std::int32_t i = 0; i + 1 < count; i += 2) {
        const ZilObj key = Zil().ArrayGet(names, i);
        if (SameKey(key, name)) continue;
        kept.push_back(key);
        kept.push_back(Zil().ArrayGet(names, i + 1));
      }
      if (static_cast<std::int32_t>(kept.size()) != count - count % 2) {
        const ZilObj rewritten =
            Zil().NewArray(Zil().DocOfObject(node), false, static_cast<std::int32_t>(kept.size()));
        for (std::size_t i = 0; i < kept.size(); ++i)
          Zil().ArrayPut(rewritten, static_cast<std::int32_t>(i), kept[i]);
        Zil().DictPut(node, Atom("Names"), rewritten);
      }
    }
  }
  if (Zil().DictHasKey(node, Atom("Kids"))) {
    const ZilObj kids = Zil().DictGet(node, Atom("Kids"));
    if (Zil().ObjectType(kids) != kZilArray) return;
    for (std::int32_t i = 0; i < Zil().ElementCount(kids); ++i)
      RemoveFromNode(Zil().ArrayGet(kids, i), name, depth + 1);
  }
}

}  // namespace

std::optional<std::string> RunningDocumentScript(QSHFTContext engine, PDDoc doc) {
  const QSHFTObject event = QS().CurrentEvent(engine);
  if (event == nullptr || doc == nullptr) return std::nullopt;
  const QSHFTObject docObject = QS().CurrentDocObject(engine);
  if (docObject == nullptr || QS().GetPrivateData(docObject, "PDDoc") != doc) return std::nullopt;
  const auto cabinet = static_cast<SXCabinet>(QS().GetPrivateData(event, "Event"));
  if (cabinet == nullptr) return std::nullopt;
  const char* name = gHost.sxExtra->CabinetGetString(cabinet, kQSHFTDocScriptNameKey);
  if (name == nullptr) return std::nullopt;
  return std::string(name);
}

void RemoveDocumentScript(PDDoc doc, const std::string& name) {
  const ZilObj root = Zil().DocRoot(gHost.pdModel->ZilDocOfDoc(doc));
  if (Zil().ObjectType(root) != kZilDict || !Zil().DictHasKey(root, Atom("Names"))) return;
  const ZilObj names = Zil().DictGet(root, Atom("Names"));
  if (Zil().ObjectType(names) != kZilDict || !Zil().DictHasKey(names, Atom("JavaScript"))) return;
  const CHostText key(name.data(), name.size(), kUnicodeUTF8);
  RemoveFromNode(Zil().DictGet(names, Atom("JavaScript")), key, 0);
}

void RemoveCallingScriptWhenAsked(CollabCall& call, PDDoc doc, std::size_t selfDestruct) {
  if (!call.Bool(selfDestruct, false)) return;
  if (const std::optional<std::string> name = RunningDocumentScript(call.engine(), doc))
    RemoveDocumentScript(doc, *name);
}

}  // namespace vidadi
