#include "core/script/object_property.h"

#include "core/host/host_tables.h"
#include "core/script/qs_guarded.h"
#include "core/script/qs_val.h"

namespace vidadi {

QSHeldObject CreateObjectProperty(QSHFTObject object, const char* className) {
  const QSHFTTable& qshft = *gHost.qshft.table;
  const QSHFTContext engine = QSGuarded([&] { return qshft.GetEngine(object); });
  const CQS::Val name(engine, className);
  QSHeldObject made =
      QSHeldObject::Adopt(QSGuarded([&] { return qshft.NewObjectOfClass(engine, className); }));
  const CQS::Val value(engine, made.get());
  if (!QSGuarded([&] { return qshft.PutProperty(object, name.handle(), value.handle()); }))
    RaiseQSError();
  return made;
}

}  // namespace vidadi
