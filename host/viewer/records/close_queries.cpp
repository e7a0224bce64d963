/*
 * Keeps the close queries in the order registered and asks them in turn whether a document may
 * close. A procedure and its client data together identify a query, so one procedure can be
 * registered again with other data.
 */
#include "host/viewer/records/close_queries.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "host/runtime/core/host_errors.h"

namespace verdant::close_queries {

namespace {

using Query = std::pair<VerdCloseQueryProc, void*>;

std::vector<Query>& Queries() {
  static std::vector<Query> queries;
  return queries;
}

}  // namespace

void RegisterCloseQuery(VerdCloseQueryProc proc, void* clientData) {
  GuardHostOp("VerdViewUserInterface.RegisterCloseQuery", [&] {
    if (proc == nullptr)
      RaiseError(kErrBadParameter, "VerdViewUserInterface.RegisterCloseQuery: no procedure");
    const Query query{proc, clientData};
    if (std::find(Queries().begin(), Queries().end(), query) == Queries().end())
      Queries().push_back(query);
  });
}

void UnregisterCloseQuery(VerdCloseQueryProc proc, void* clientData) {
  std::erase(Queries(), Query{proc, clientData});
}

bool MayCloseDocument(VXDoc doc) {
  // A query may register or remove others while it asks.
  for (const Query& query : std::vector<Query>(Queries())) {
    // An earlier query removed this one during the walk, and its client data may be gone. One
    // added during the walk is not in the copy and is first asked at the next close.
    if (std::find(Queries().begin(), Queries().end(), query) == Queries().end()) continue;
    // Starts as yes, so a query that answers without setting it does not hold the document open.
    std::int16_t mayClose = 1;
    std::int16_t answered = 0;
    try {
      const StHostFrame frame;
      answered = query.first(doc, &mayClose, query.second);
    } catch (const HostError& error) {
      std::fprintf(stderr, "verdant: a question before closing failed: %s\n",
                   error.detail().c_str());
      continue;
    }
    // Both are needed: a 0 in mayClose without an answer is ignored.
    if (answered != 0 && mayClose == 0) return false;
  }
  return true;
}

}  // namespace verdant::close_queries
