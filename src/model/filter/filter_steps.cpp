#include "filter_steps.h"

#include "pd_annot_filter.h"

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
