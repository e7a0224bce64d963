/*
 * Creates the annotation factory and lets the preference store reach it through one static options
 * object, then takes both down again.
 */
#include "model/model_steps.h"

#include "core/prefs/annot_model_options.h"
#include "core/prefs/pref_mgr.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

/// Hands the preference store's values of the model's options to the factory.
class FactoryOptions : public AnnotModelOptions {
 public:
  void SetTransparencyOK(bool on) override { AnnotFactory()->SetTransparencyOK(on); }
  void SetSideNotes(bool on) override { AnnotFactory()->SetSideNotes(on); }
  void SetPrintCommentPopups(bool on) override { AnnotFactory()->SetPrintCommentPopups(on); }
};

FactoryOptions gOptions;

}  // namespace

bool InitAnnotModel() {
  CreateAnnotFactory();
  CVXPrefMgr::SetModelOptions(&gOptions);
  return true;
}

bool TermAnnotModel() {
  // Detached before the factory goes: the overrides above use AnnotFactory() without a null test,
  // so a preference handed over later would reach a destroyed factory.
  CVXPrefMgr::SetModelOptions(nullptr);
  DestroyAnnotFactory();
  CPDAnnotNameIndex::DestroyInstance();
  return true;
}

}  // namespace vidadi
