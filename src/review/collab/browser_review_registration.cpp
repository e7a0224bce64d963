#include "review/collab/browser_review_registration.h"

namespace vidadi {

namespace {

/// The document whose browser review script runs now, or null.
PDDoc gBrowserScriptDoc = nullptr;

}  // namespace

StBrowserReviewScript::StBrowserReviewScript(PDDoc doc) : doc_(doc), outer_(gBrowserScriptDoc) {
  gBrowserScriptDoc = doc;
}

StBrowserReviewScript::~StBrowserReviewScript() { gBrowserScriptDoc = outer_; }

bool StBrowserReviewScript::IsRunningFor(PDDoc doc) {
  return doc != nullptr && gBrowserScriptDoc == doc;
}

}  // namespace vidadi
