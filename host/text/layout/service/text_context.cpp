/*
 * Keeps the registry of open contexts and checks handles against it before using them. A context
 * stores its document's serial and not a pointer, so FontsOf looks the document up on each call
 * and raises once it is gone. A layout handle is checked against the context that made it.
 */
#include "host/text/layout/service/text_context.h"

#include <memory>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant::text_layout {

namespace {

std::set<VerdTextContextRec*>& LiveContexts() {
  static std::set<VerdTextContextRec*> contexts;
  return contexts;
}

}  // namespace

VerdTextContext NewContext(ZilDoc doc) {
  LowLevelDocument& document = DocumentOf(doc, "VerdTextServices.OpenContext");
  auto context = std::make_unique<VerdTextContextRec>();
  context->serial = document.serial();
  FontsOfDocument(document);  // the fonts outlive contexts, shared by all of them
  LiveContexts().insert(context.get());
  return context.release();
}

// A handle that is null, unknown or already ended is ignored, since erase compares only the
// pointer's value. The layouts go before the record that lists them.
void EndContext(VerdTextContext context) {
  if (LiveContexts().erase(context) == 0) return;
  for (VerdTextLayoutRec* layout : context->layouts) delete layout;
  delete context;
}

VerdTextContextRec& ContextOf(VerdTextContext context, const char* operation) {
  if (!LiveContexts().contains(context))
    RaiseError(kErrBadParameter, std::string(operation) + ": not an open text-services context");
  return *context;
}

DocumentFonts& FontsOf(const VerdTextContextRec& context, const char* operation) {
  LowLevelDocument* doc = FindDocument(context.serial);
  if (doc == nullptr)
    RaiseError(kErrBadParameter,
               std::string(operation) + ": the context's document has been closed");
  return FontsOfDocument(*doc);
}

// Membership is tested before the dereference, so a released layout raises.
VerdTextLayoutRec& LayoutOf(VerdTextContextRec& context, VerdTextLayout layout,
                            const char* operation) {
  if (!context.layouts.contains(layout))
    RaiseError(kErrBadParameter, std::string(operation) + ": not a layout of this context");
  return *layout;
}

}  // namespace verdant::text_layout
