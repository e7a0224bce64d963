#include "review/collab/program_stores.h"

#include <map>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

struct ProgramStore {
  QSHFTObject object = nullptr;
  QSHFTContext engine = nullptr;
};

std::map<PDDoc, ProgramStore>& Stores() {
  static std::map<PDDoc, ProgramStore> stores;
  return stores;
}

void Release(const ProgramStore& store) {
  // The host answers for a closed engine with an error and never touches its
  // memory: such an engine took its objects with it.
  if (CatchHostError([&] { (void)QS().EngineBusy(store.engine); }) != 0) return;
  WarnOfHostError("let go of a comment store", "", [&] { QS().ReleaseObject(store.object); });
}

}  // namespace

void NoteProgramStore(PDDoc doc, QSHFTObject object) {
  if (const auto found = Stores().find(doc); found != Stores().end()) {
    Release(found->second);
    Stores().erase(found);
  }
  if (object == nullptr) return;
  QS().HoldObject(object);
  Stores()[doc] = ProgramStore{object, QS().GetEngine(object)};
}

bool IsProgramStoreObject(PDDoc doc, QSHFTObject object) {
  const auto found = Stores().find(doc);
  return found != Stores().end() && found->second.object == object;
}

void ForgetProgramStores() {
  for (const auto& [doc, store] : Stores()) Release(store);
  Stores().clear();
}

}  // namespace vidadi
