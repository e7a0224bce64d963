// The plug-in's script values on the live host: calls, member access,
// captured exceptions and the host errors they become.
#include <gtest/gtest.h>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/object_property.h"
#include "core/script/qs_member_ref.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// The last argument is the pointer handed to AddMethod. It is read at each call, so the number
// behind it must still exist whenever the script calls the method.
bool RaisesCode(QSHFTContext, QSHFTObject, QSHFTObject, QSHFTValue, void* code) {
  gHost.core->RaiseError(*static_cast<std::int32_t*>(code));
  return false;
}

class ScriptValueTest : public ::testing::Test {
 protected:
  ScriptValueTest() {
    verdant::testing::LiveHost();
    CatchHostError([&] {
      // The context is made before Run, because engine() reads it. `tools` is then a global of
      // this context alone, so a test that changes it does not disturb the next one.
      context_.emplace(QSObjectRef::NewContext());
      Run("globalThis.tools = { twice(x) { return 2 * x; }, fail() { throw new Error('no'); },"
          " where() { return event.type + '/' + event.name; }, n: 3 };");
    });
  }

  QSHFTContext engine() const { return context_->engine(); }
  // ASSERT_TRUE needs a function that returns void and cannot stand in a constructor, which is why
  // the setup script runs through this method.
  void Run(const char* text) {
    ASSERT_TRUE(gHost.qshft->RunScript(engine(), text, "setup.js", 1, nullptr, nullptr, nullptr));
  }
  QSMemberRef Tools(const char* member) const {
    // The context's value is its global object, so the path reads as globalThis.tools and then the
    // member.
    return context_->GetVal().Member("tools").Member(member);
  }
  /// The host error that body raised, or 0.
  template <typename Body>
  static std::int32_t ErrorOf(Body&& body) {
    return CatchHostError(body);
  }

  std::optional<QSObjectRef> context_;
};

TEST_F(ScriptValueTest, CallsGetsAndSets) {
  ASSERT_EQ(ErrorOf([&] {
              const CQS::Val four =
                  Tools("twice").CallWith(QSEventKind::kNone, CQS::Val(engine(), std::int32_t{2}));
              EXPECT_EQ(four.GetInt(), 4);
              EXPECT_EQ(Tools("n").Get().GetInt(), 3);
              // The member changes from a number to a text. The read that follows makes a new
              // reference and so sees what the script object now holds.
              Tools("n").Set(CQS::Val(engine(), "changed"));
              EXPECT_EQ(Tools("n").Get().GetStdString(), "changed");
              // An External call presents itself as such to the script.
              EXPECT_EQ(Tools("where").Call0(QSEventKind::kExternal).GetStdString(),
                        "External/Exec");
              CQS::Val text(engine(), "x");
              // A null C string gives an empty script string, not null or undefined, so the type
              // stays string.
              text.SetString(nullptr);
              EXPECT_EQ(text.GetStdString(), "");
              EXPECT_EQ(text.GetType(), kQSHFTString);
              // The copy has a value of its own: making it a bool leaves `text` an empty string.
              CQS::Val copy = text;
              copy.SetBool(true);
              EXPECT_TRUE(copy.GetBool());
              EXPECT_EQ(text.GetText().IsEmpty(), true);
            }),
            0);
}

TEST_F(ScriptValueTest, FailuresBecomeTheHostErrorsTheyCarry) {
  // The variable stands outside the lambda because the method keeps its address, and the call that
  // reads it comes in a later lambda.
  std::int32_t code = 0x40000003;
  ASSERT_EQ(ErrorOf([&] {
              const CQS::Val tools = context_->GetVal().Member("tools").Get();
              gHost.qshft->AddMethod(tools.GetObject().get(), "coded", &RaisesCode, &code);
            }),
            0);
  // The code passes from the host error through the script exception and back unchanged, which
  // tells it apart from the plain 1 of the cases below.
  EXPECT_EQ(ErrorOf([&] { Tools("coded").Call0(); }), 0x40000003);
  EXPECT_EQ(ErrorOf([&] { Tools("fail").Call0(); }), 1);         // a script error without code
  EXPECT_EQ(ErrorOf([&] { Tools("missing").Call0(); }), 1);      // no such method
  EXPECT_EQ(ErrorOf([&] { Tools("n").Member("x").Get(); }), 1);  // a number holds no object
  EXPECT_EQ(ErrorOf([&] { CQS::Val(engine(), std::int32_t{5}).GetObject(); }), 1);
  // A captured exception is consumed once: the next call is clean.
  EXPECT_EQ(ErrorOf([&] {
              EXPECT_EQ(Tools("twice")
                            .CallWith(QSEventKind::kNone, CQS::Val(engine(), std::int32_t{1}))
                            .GetInt(),
                        2);
            }),
            0);
}

TEST_F(ScriptValueTest, ReferencesShareOneEntryPerHandle) {
  ASSERT_EQ(ErrorOf([&] {
              const QSHeldObject made = CreateObjectProperty(
                  context_->target(), "Aggregate");  // stored as globalThis.Aggregate
              {
                const QSObjectRef first(made.get());
                const QSObjectRef second(first);
                ASSERT_NE(QSObjectRef::Find(made.get()), nullptr);
                // Both references lead to the same entry and each counts once, giving 2. The
                // second is a copy and still adds to the count.
                EXPECT_EQ(&first.entry(), &second.entry());
                EXPECT_EQ(first.entry().count, 2);
                EXPECT_EQ(first.engine(), engine());
              }
              // `made` still holds the object here, so the entry is gone because the count fell to
              // 0 and not because the object died.
              EXPECT_EQ(QSObjectRef::Find(made.get()), nullptr);
              const CQS::Val stored = context_->GetVal().Member("Aggregate").Get();
              EXPECT_EQ(stored.GetObject().get(), made.get());
            }),
            0);
}

}  // namespace
}  // namespace vidadi
