#include "core/geometry/doc_flags_saver.h"

#include "core/host/host_tables.h"

namespace vidadi {

StDocFlagsSaver::StDocFlagsSaver(PDDoc doc, std::uint32_t mask)
    : doc_(doc), mask_(mask), saved_(gHost.pdModel->DocFlags(doc)) {}

StDocFlagsSaver::StDocFlagsSaver(ZilObj object, std::uint32_t mask)
    : StDocFlagsSaver(gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(object)), mask) {}

StDocFlagsSaver::~StDocFlagsSaver() {
  gHost.pdModel->SetDocFlags(doc_, saved_ & mask_);
  gHost.pdModel->ClearDocFlags(doc_, ~saved_ & mask_);
}

}  // namespace vidadi
