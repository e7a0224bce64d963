/*
 * Wraps making and destroying the one filter as steps that report success.
 */
#include "model/filter/filter_steps.h"

#include "model/filter/pd_annot_filter.h"

namespace vidadi {

bool InitAnnotFilter() {
  CreateAnnotFilter();
  return true;
}

bool TermAnnotFilter() {
  DestroyAnnotFilter();
  return true;
}

}  // namespace vidadi
