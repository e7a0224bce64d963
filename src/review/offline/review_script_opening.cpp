/*
 * Reads a named script from a document, runs it in a Doc/Open event built by hand, and holds
 * callbacks back until a window shows their document. WhenDocShown puts a request into one
 * process-wide queue; OnIdle polls that queue and takes out the requests whose document has a view
 * before it calls them. The idle procedure is registered by the request that finds the queue empty
 * and unregistered by the turn that empties it.
 */
#include "review/offline/review_script_opening.h"

#include <algorithm>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/script/qs_engine_scope.h"
#include "core/warnings/warning_channel.h"
#include "zil_table.h"

namespace vidadi {

namespace {

// A window that has not shown the document after this many idle turns
// never will (the document opened for something else).
constexpr int kIdleTurns = 200;

// `turns` is both countdown and mark: it starts at 200, loses one per idle turn without a window,
// and is set to 0 once the request is taken, so one test drops both kinds.
struct Waiting {
  PDDoc doc;
  ShownWait wait;
  int turns;
};

std::vector<Waiting>& Queue() {
  static std::vector<Waiting> queue;
  return queue;
}

const ZilTable& Zil() { return *gHost.zil.table; }
const QSHFTTable& QS() { return *gHost.qshft.table; }

std::string Bytes(ZilObj string) {
  std::string bytes(Zil().StringValue(string, nullptr, 0), '\0');
  bytes.resize(Zil().StringValue(string, bytes.data(), bytes.size()));
  return bytes;
}

void OnIdle(void*) {
  std::vector<Waiting>& queue = Queue();
  // The callbacks run from copies: one that calls WhenDocShown grows the queue, which would break
  // a loop still walking it.
  std::vector<Waiting> ready;
  for (Waiting& waiting : queue) {
    if (gHost.verdView->DocOfPDDoc(waiting.doc) != nullptr) {
      ready.push_back(waiting);
      waiting.turns = 0;
    } else {
      --waiting.turns;
    }
  }
  std::erase_if(queue, [](const Waiting& waiting) { return waiting.turns <= 0; });
  // Before the callbacks, so that one that queues a new request finds the queue empty and
  // registers the procedure again.
  if (queue.empty()) gHost.verdView->UnregisterIdleProc(&OnIdle, nullptr);
  for (const Waiting& waiting : ready)
    // An idle procedure: a script that fails leaves the document open as it is.
    Guarded(0, WarnOnError("run a review's script as its document opens", waiting.doc), [&] {
      if (waiting.wait.wanted == nullptr || waiting.wait.wanted(waiting.doc))
        waiting.wait.run(waiting.doc);
      return 0;
    });
}

}  // namespace

std::string ReviewScriptOf(PDDoc doc, const char* name) {
  std::string script;
  WarnOfHostError("read a review's script", doc, [&] {
    const ZilDoc low = gHost.pdModel->ZilDocOfDoc(doc);
    const ZilObj names = Zil().DictGet(Zil().DocRoot(low), pdf_names::gNames.Get());
    if (Zil().ObjectType(names) != kZilDict) return;
    const ZilObj tree = Zil().DictGet(names, pdf_names::gJavaScript.Get());
    if (Zil().ObjectType(tree) != kZilDict) return;
    const ZilObj leaf = Zil().DictGet(tree, pdf_names::gNames.Get());
    if (Zil().ObjectType(leaf) != kZilArray) return;
    // Keys and values alternate, so a last key without a value is passed over: 5 elements give the
    // pairs at 0 and 2.
    for (std::int32_t i = 0; i + 1 < Zil().ElementCount(leaf); i += 2) {
      const ZilObj key = Zil().ArrayGet(leaf, i);
      if (Zil().ObjectType(key) != kZilString || Bytes(key) != name) continue;
      const ZilObj text = Zil().DictGet(Zil().ArrayGet(leaf, i + 1), pdf_names::gJS.Get());
      if (Zil().ObjectType(text) == kZilString) script = Bytes(text);
      return;
    }
  });
  return script;
}

void RunReviewScript(PDDoc doc, const std::string& script, const char* name) {
  const QSHFTObject docObject = QS().DocScriptObject(doc);
  if (docObject == nullptr) return;
  const QSHFTContext engine = QS().GetEngine(docObject);
  const StQSEngine request(engine);
  const QSHFTObject event = QS().NewEvent(engine);
  const auto cabinet = static_cast<SXCabinet>(QS().GetPrivateData(event, "Event"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("Doc"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Open"));
  // The script is the document's own under this name: it may remove itself.
  gHost.sxExtra->CabinetPutString(cabinet, kQSHFTDocScriptNameKey, name);
  QS().SetEventDocObject(event, docObject);
  QS().RunScript(engine, script.c_str(), name, 1, event, docObject, nullptr);
}

void WhenDocShown(PDDoc doc, ShownWait wait) {
  if (doc == nullptr || wait.run == nullptr) return;
  std::vector<Waiting>& queue = Queue();
  // Taken before the push, which would make the queue look served already.
  const bool idle = !queue.empty();
  if (std::none_of(queue.begin(), queue.end(), [&](const Waiting& waiting) {
        return waiting.doc == doc && waiting.wait.run == wait.run;
      }))
    queue.push_back({doc, wait, kIdleTurns});
  if (!idle) gHost.verdView->RegisterIdleProc(&OnIdle, nullptr, 0);
}

}  // namespace vidadi
