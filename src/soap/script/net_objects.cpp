/*
 * Finds or makes script objects and stores them as properties of the global object or of a parent,
 * which then keeps them alive for the borrowed pointers returned.
 */
#include "soap/script/net_objects.h"

#include "core/host/host_error.h"
#include "core/script/qs_val.h"
#include "core/warnings/warning_channel.h"
#include "soap/script/soap_script_support.h"

namespace vidadi::soap {

QSHFTObject GetOrMakeGlobalObject(QSHFTContext engine, const char* name, const char* className) {
  const QSHFTObject global = QS().GlobalObject(engine);
  const CQS::Val key(engine, name);
  CQS::Val current(engine);
  // A property that holds something other than an object, such as a number, is replaced by the new
  // object below.
  if (QS().GetPropertyInto(global, key.handle(), current.handle()) &&
      current.GetType() == kQSHFTObjectType) {
    const QSHFTObject object = QS().ValueAsObject(current.handle());
    QS().ReleaseObject(object);  // the global keeps it
    return object;
  }
  const QSHFTObject object = QS().NewObjectOfClass(engine, className);
  const CQS::Val value(engine, object);
  QS().PutProperty(global, key.handle(), value.handle());
  QS().ReleaseObject(object);
  return object;
}

QSHFTObject AddNetChild(QSHFTContext engine, QSHFTObject parent, const char* className,
                        const char* propertyName) {
  // A null parent or name answers null without a warning.
  if (parent == nullptr || propertyName == nullptr) return nullptr;
  QSHFTObject child = nullptr;
  const std::int32_t failed =
      WarnOfHostError(std::string("give scripts the ") + propertyName + " object", "", [&] {
        child = QS().NewObjectOfClass(engine, className);
        const CQS::Val key(engine, propertyName);
        const CQS::Val value(engine, child);
        QS().PutProperty(parent, key.handle(), value.handle());
        QS().ReleaseObject(child);  // the parent keeps it
      });
  // The child may already be set when storing it fails, so the error code decides and not the
  // pointer.
  return failed == 0 ? child : nullptr;
}

}  // namespace vidadi::soap
