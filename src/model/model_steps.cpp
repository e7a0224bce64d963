#include "model_steps.h"

#include "pd_annot_factory.h"
#include "pd_annot_name_index.h"

namespace vidadi {

bool InitAnnotModel() {
  CreateAnnotFactory();
  return true;
}

bool TermAnnotModel() {
  DestroyAnnotFactory();
  CPDAnnotNameIndex::DestroyInstance();
  return true;
}

}  // namespace vidadi
