// The handler records of a subtype: the latest asked first, a record
// without an answer passing to the one before it, the host's default last.
#include <gtest/gtest.h>

#include "host/document/annots/annot_handler_chain.h"
#include "host/document/objects/zil_ops.h"
#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant::testing {
namespace {

// The callbacks are lambdas without captures, so they find their Handler through clientData. That
// pointer and the registered record address both refer to this object, which therefore must stay
// in place while it is registered.
struct Handler {
  PDAnnotHandlerRec record{};
  const char* subtype;
  bool prints;
  int asked = 0;

  Handler(const char* type, bool print, bool answersPrint) : subtype(type), prints(print) {
    record.size = sizeof record;
    record.clientData = this;
    record.GetType = [](PDAnnotHandlerRec* r) {
      return Atom(static_cast<Handler*>(r->clientData)->subtype);
    };
    // Otherwise ShouldPrint stays null from the record's initialisation, which is how a handler
    // gives no answer.
    if (answersPrint) {
      record.ShouldPrint = [](PDAnnotHandlerRec* r, PDAnnot) {
        auto* self = static_cast<Handler*>(r->clientData);
        ++self->asked;
        return self->prints;
      };
    }
  }
  // Also runs for records the test has already unregistered, so removing an absent record must do
  // no harm.
  ~Handler() { Model().UnregisterAnnotHandler(&record); }
};

TEST(AnnotHandlers, LaterRegistrationsAreAskedFirst) {
  SamplePdfs files;
  OpenDoc open(files.WithPages(1));
  const PDAnnot square = Model().PageAnnotAt(open.page(0), 0);
  EXPECT_TRUE(AnnotShouldPrint(square));  // no handler: the host's default

  Handler older("Square", false, true);
  Handler newer("Square", true, true);
  Handler silent("Square", true, false);
  Handler other("Circle", true, true);
  for (Handler* h : {&older, &newer, &silent, &other}) Model().RegisterAnnotHandler(&h->record);

  // The newest record of the subtype is returned even though it has no ShouldPrint. The Circle
  // record was registered later still but doesn't count for a square.
  EXPECT_EQ(Model().AnnotHandlerOfType(Atom("Square")), &silent.record);
  EXPECT_TRUE(AnnotShouldPrint(square));  // silent passes it on to newer
  EXPECT_EQ(newer.asked, 1);
  EXPECT_EQ(older.asked, 0);

  // With newer gone, silent passes the question on to older, whose answer is no.
  Model().UnregisterAnnotHandler(&newer.record);
  EXPECT_FALSE(AnnotShouldPrint(square));
  EXPECT_EQ(older.asked, 1);

  // A single removal must be enough after the second registration. Were a duplicate left, older
  // would still answer no; instead only silent remains and the default yes applies.
  Model().RegisterAnnotHandler(&older.record);  // again: still one entry, now first
  Model().UnregisterAnnotHandler(&older.record);
  EXPECT_TRUE(AnnotShouldPrint(square));
  EXPECT_EQ(other.asked, 0);

  // An all-zero record, with neither a size nor a GetType, is refused.
  PDAnnotHandlerRec broken{};
  EXPECT_EQ(ErrorOf([&] { Model().RegisterAnnotHandler(&broken); }).code(), kErrBadParameter);
}

TEST(AnnotHandlers, DefaultAppearanceIsTheNormalOne) {
  SamplePdfs files;
  OpenDoc open(files.WithPages(1));
  const PDAnnot square = Model().PageAnnotAt(open.page(0), 0);
  const ZilObj normal =
      zil::DictGet(zil::DictGet(Model().AnnotObject(square), Atom("AP")), Atom("N"));
  EXPECT_EQ(zil::CompareObjects(AnnotAppearance(square, 0, 0), normal), 0);
  // Without an AP dictionary the result is a null object, not an error.
  zil::DictRemove(Model().AnnotObject(square), Atom("AP"));
  EXPECT_EQ(zil::ObjectType(AnnotAppearance(square, 0, 0)), zil::ObjectType(zil::NewNull()));
}

}  // namespace
}  // namespace verdant::testing
