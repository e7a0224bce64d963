/*
 * Joins the host's record of plain function pointers to the virtual methods of a handler object.
 * The constructor fills the record and points it back at the object; each entry then finds the
 * object through the record and forwards the call. Rectangles and points coming in are checked for
 * null and become references, while pointers for results go through unchanged.
 */
#include "handlers/authoring/vx_authoring_handler.h"

#include "core/host/host_error.h"

namespace vidadi {

namespace {

// Raises a host error instead of returning null, so the entries can call straight through the
// reference.
CVXAuthoringHandler& Handler(VerdAuthoringHandlerRecord* record) {
  CVXAuthoringHandler* handler = CVXAuthoringHandler::FromRecord(record);
  if (handler == nullptr)
    RaiseHostError(kErrBadParameter, "the authoring record is not one of this plug-in's");
  return *handler;
}

/// A rectangle or point the host must give.
template <typename Value>
const Value& Given(const Value* value) {
  if (value == nullptr) RaiseHostError(kErrBadParameter, "the host gave no rectangle or point");
  return *value;
}

}  // namespace

CVXAuthoringHandler::CVXAuthoringHandler() {
  // The size is also the mark that FromRecord checks; with another value here, each forwarded call
  // would be refused.
  record_.size = sizeof(VerdAuthoringHandlerRecord);
  // The record leads back to this address, so the object must stay in place for as long as the
  // host holds the record.
  record_.clientData = this;
  // None of these lambdas captures anything, which lets them become plain function pointers; the
  // object has to come from the record instead.
  record_.ListSupportedTypes = [](VerdAuthoringHandlerRecord* record, SXCabinet cabinet) {
    Handler(record).ListSupportedTypes(cabinet);
  };
  record_.GetAnnotAuthoringFlags = [](VerdAuthoringHandlerRecord* record, VXDoc doc, PDAnnot annot,
                                      std::uint16_t mask) {
    return Handler(record).GetAnnotAuthoringFlags(doc, annot, mask);
  };
  record_.CentreAnnotOnRect = [](VerdAuthoringHandlerRecord* record, PDAnnot annot,
                                 VXPageView pageView, const FixedRect* rect) {
    return Handler(record).CentreAnnotOnRect(annot, pageView, Given(rect));
  };
  record_.SetHostAnnotRect = [](VerdAuthoringHandlerRecord* record, PDAnnot annot,
                                const FixedRect* rect) {
    return Handler(record).SetHostAnnotRect(annot, Given(rect));
  };
  record_.DeleteAnnot = [](VerdAuthoringHandlerRecord* record, PDAnnot annot, VXPageView pageView) {
    return Handler(record).DeleteAnnot(annot, pageView);
  };
  record_.CanTransformAnnot = [](VerdAuthoringHandlerRecord* record, PDPage page, PDAnnot annot) {
    return Handler(record).CanTransformAnnot(page, annot);
  };
  record_.CopyAnnotProps = [](VerdAuthoringHandlerRecord* record, PDPage page, PDAnnot annot) {
    return Handler(record).CopyAnnotProps(page, annot);
  };
  record_.CanPasteAnnot = [](VerdAuthoringHandlerRecord* record, PDPage page,
                             VerdAnnotProps props) {
    return Handler(record).CanPasteAnnot(page, props);
  };
  record_.PasteAnnot = [](VerdAuthoringHandlerRecord* record, VXPageView pageView, PDPage page,
                          const FixedPoint* point, VerdAnnotProps props) {
    return Handler(record).PasteAnnot(pageView, page, Given(point), props);
  };
  record_.FreeAnnotProps = [](VerdAuthoringHandlerRecord* record, VerdAnnotProps props) {
    Handler(record).FreeAnnotProps(props);
  };
  // Uses FromRecord directly, so an unknown record ends in deleting null, which does nothing,
  // rather than in an error. The record is part of the object and must not be touched afterwards.
  record_.Destroy = [](VerdAuthoringHandlerRecord* record) {
    delete CVXAuthoringHandler::FromRecord(record);
  };
  record_.GetAnnotRotation = [](VerdAuthoringHandlerRecord* record, PDAnnot annot,
                                FixedRect* outRect, double* outAngle) {
    // The result pointers are not put through Given, because the method accepts null for a result
    // that is not wanted.
    return Handler(record).GetAnnotRotation(annot, outRect, outAngle);
  };
  record_.SetAnnotRotation = [](VerdAuthoringHandlerRecord* record, PDAnnot annot,
                                const FixedRect* rect, double angle) {
    return Handler(record).SetAnnotRotation(annot, Given(rect), angle);
  };
}

// Null for a missing record or one of another size; the client data is read only after both
// checks.
CVXAuthoringHandler* CVXAuthoringHandler::FromRecord(VerdAuthoringHandlerRecord* record) {
  if (record == nullptr || record->size != sizeof(VerdAuthoringHandlerRecord)) return nullptr;
  return static_cast<CVXAuthoringHandler*>(record->clientData);
}

}  // namespace vidadi
