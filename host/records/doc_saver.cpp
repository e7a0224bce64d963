#include "host/records/doc_saver.h"

#include <map>
#include <string>
#include <utility>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

std::map<VXDoc, DocSaver::SaveProc>& Savers() {
  static std::map<VXDoc, DocSaver::SaveProc> savers;
  return savers;
}

}  // namespace

DocSaver::DocSaver(VXDoc doc, SaveProc save) : doc_(doc) { Savers()[doc] = std::move(save); }

DocSaver::~DocSaver() { Savers().erase(doc_); }

bool DocSaver::Save(VXDoc doc, bool choosePath, const char* what) {
  const auto found = Savers().find(doc);
  if (doc == nullptr || found == Savers().end())
    RaiseError(kErrBadParameter, std::string(what) + ": no window shows the document");
  // A copy: saving may close the window, and its saver with it.
  const SaveProc save = found->second;
  return save(choosePath);
}

}  // namespace verdant
