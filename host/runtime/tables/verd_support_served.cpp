// The host's "VerdSupport" table.
#include "served_table.h"
#include "verd_support_table.h"
// ==== includes: memory ====
// ==== end includes: memory ====
// ==== includes: tables and selectors ====
// ==== end includes: tables and selectors ====
// ==== includes: fixed point ====
#include "fixed_math.h"
// ==== end includes: fixed point ====
// ==== includes: paths, files and streams ====
// ==== end includes: paths, files and streams ====
// ==== includes: binder ====
#include "binder_registry.h"
// ==== end includes: binder ====

namespace verdant {

ServedTable<VerdSupportTable>& VerdSupportServed() {
  static ServedTable<VerdSupportTable> served{"VerdSupport", kVerdSupportVersion,
                                              VerdSupportTable{
                                                  .header = TableHeaderFor<VerdSupportTable>(),
                                                  // ==== memory ====
                                                  // ==== end memory ====
                                                  // ==== tables and selectors ====
                                                  // ==== end tables and selectors ====
                                                  // ==== fixed point ====
                                                  .FixedToFloat = &FixedToFloat,
                                                  .FloatToFixed = &FloatToFixed,
                                                  .FixedMultiply = &FixedMultiply,
                                                  .FixedDivide = &FixedDivide,
                                                  .TransformFixedPoint = &TransformFixedPoint,
                                                  // ==== end fixed point ====
                                                  // ==== paths, files and streams ====
                                                  // ==== end paths, files and streams ====
                                                  // ==== binder ====
                                                  .BinderLookup = &BinderLookup,
                                                  // ==== end binder ====
                                              }};
  return served;
}

}  // namespace verdant
