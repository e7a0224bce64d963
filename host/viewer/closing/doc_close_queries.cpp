/*
 * Keeps one process-wide list of procedures, each paired with its client data, and asks them in
 * turn whether a document may close. The pair is the identity: adding it twice keeps one entry,
 * and removing it needs the same procedure and the same data.
 */
#include "host/viewer/closing/doc_close_queries.h"

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#include "host/runtime/core/host_errors.h"

namespace verdant::close_queries {

namespace {

using Query = std::pair<VerdDocCloseQueryProc, void*>;

std::vector<Query>& Queries() {
  static std::vector<Query> queries;
  return queries;
}

}  // namespace

void AddDocCloseQuery(VerdDocCloseQueryProc proc, void* clientData) {
  GuardHostOp("VerdViewUserInterface.AddDocCloseQuery", [&] {
    if (proc == nullptr)
      RaiseError(kErrBadParameter, "VerdViewUserInterface.AddDocCloseQuery: no procedure");
    const Query query{proc, clientData};
    if (std::find(Queries().begin(), Queries().end(), query) == Queries().end())
      Queries().push_back(query);
  });
}

void RemoveDocCloseQuery(VerdDocCloseQueryProc proc, void* clientData) {
  std::erase(Queries(), Query{proc, clientData});
}

bool MayClose(VXDoc doc) {
  // A question may take itself out while it is asked: ask a copy.
  const std::vector<Query> queries = Queries();
  // The live list is checked again before each call, so a question removed by an earlier one is
  // not asked with data that may be gone. One added meanwhile waits for the next close.
  for (const auto& [proc, data] : queries) {
    if (std::find(Queries().begin(), Queries().end(), Query{proc, data}) == Queries().end())
      continue;
    try {
      const StHostFrame frame;
      if (!proc(doc, data)) return false;
    } catch (const HostError& error) {
      std::cerr << "verdant: a plug-in's question before closing failed: " << error.what() << "\n";
    }
  }
  return true;
}

}  // namespace verdant::close_queries
