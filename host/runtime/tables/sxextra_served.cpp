// The host's "SXExtra" table.
#include "served_table.h"
#include "sxextra_table.h"
// ==== includes: texts ====
// ==== end includes: texts ====
// ==== includes: cabinets ====
#include "cabinet_ops.h"
// ==== end includes: cabinets ====
// ==== includes: times ====
// ==== end includes: times ====

namespace verdant {

ServedTable<SXExtraTable>& SXExtraServed() {
  static ServedTable<SXExtraTable> served{"SXExtra", kSXExtraVersion,
                                          SXExtraTable{
                                              .header = TableHeaderFor<SXExtraTable>(),
                                              // ==== texts ====
                                              // ==== end texts ====
                                              // ==== cabinets ====
                                              .NewCabinet = cabinet_ops::NewCabinet,
                                              .DestroyCabinet = cabinet_ops::DestroyCabinet,
                                              .CabinetCount = cabinet_ops::CabinetCount,
                                              .CabinetsEqual = cabinet_ops::CabinetsEqual,
                                              .EnumerateCabinet = cabinet_ops::EnumerateCabinet,
                                              .CabinetPutBool = cabinet_ops::PutBool,
                                              .CabinetPutInt = cabinet_ops::PutInt,
                                              .CabinetPutUns = cabinet_ops::PutUns,
                                              .CabinetPutAtom = cabinet_ops::PutAtom,
                                              .CabinetPutDouble = cabinet_ops::PutDouble,
                                              .CabinetPutString = cabinet_ops::PutString,
                                              .CabinetPutText = cabinet_ops::PutText,
                                              .CabinetPutPointer = cabinet_ops::PutPointer,
                                              .CabinetPutCabinet = cabinet_ops::PutCabinet,
                                              .CabinetPutNull = cabinet_ops::PutNull,
                                              .CabinetRemove = cabinet_ops::Remove,
                                              .CabinetGetBool = cabinet_ops::GetBool,
                                              .CabinetGetInt = cabinet_ops::GetInt,
                                              .CabinetGetUns = cabinet_ops::GetUns,
                                              .CabinetGetAtom = cabinet_ops::GetAtom,
                                              .CabinetGetDouble = cabinet_ops::GetDouble,
                                              .CabinetGetString = cabinet_ops::GetString,
                                              .CabinetGetText = cabinet_ops::GetText,
                                              .CabinetGetPointer = cabinet_ops::GetPointer,
                                              .CabinetGetCabinet = cabinet_ops::GetCabinet,
                                              .ReadCabinet = cabinet_ops::ReadCabinet,
                                              .WriteCabinet = cabinet_ops::WriteCabinet,
                                              // ==== end cabinets ====
                                              // ==== times ====
                                              // ==== end times ====
                                          }};
  return served;
}

}  // namespace verdant
