// Entries of annotations read and written through the model, each change
// told before and after.
#include <gtest/gtest.h>

#include "host/document/objects/zil_ops.h"
#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant::testing {
namespace {

using N = VerdNotification;

TEST(AnnotEntries, ChangesAreToldAroundTheWrite) {
  SamplePdfs files;
  OpenDoc open(files.WithPages(1));
  const PDAnnot square = Model().PageAnnotAt(open.page(0), 0);
  NoticeRecorder told({N::kAnnotWillChange, N::kAnnotDidChange});

  struct Case {
    const char* key;
    // A plain function pointer, so the lambdas below can't capture anything; each gets its
    // annotation as the argument.
    void (*change)(PDAnnot);
  };
  const Case cases[] = {
      {"Rect",
       [](PDAnnot a) {
         const FixedRect r = Rect(5, 6, 7, 8);
         Model().SetAnnotRect(a, &r);
       }},
      {"F", [](PDAnnot a) { Model().SetAnnotFlags(a, kPDAnnotPrint | kPDAnnotLocked); }},
      {"Open", [](PDAnnot a) { Model().SetAnnotOpen(a, true); }},
  };
  for (const Case& c : cases) {
    told.notices.clear();
    c.change(square);
    // The whole list is compared, so a missing, extra or reversed notice fails. It has to be an
    // ASSERT, since the lines below index both notices.
    ASSERT_EQ(told.Numbers(), (std::vector<N>{N::kAnnotWillChange, N::kAnnotDidChange})) << c.key;
    EXPECT_EQ(told.notices[0].key, Atom(c.key));
    EXPECT_EQ(told.notices[1].annot, square);
    EXPECT_EQ(told.notices[1].document, open.doc());
  }
  // The three changes were made to the same annotation, so all of them must still be there after
  // the loop.
  FixedRect rect{};
  Model().GetAnnotRect(square, &rect);
  EXPECT_EQ(rect, Rect(5, 6, 7, 8));
  EXPECT_EQ(Model().AnnotFlags(square), kPDAnnotPrint | kPDAnnotLocked);
  EXPECT_TRUE(Model().AnnotIsOpen(square));

  // Zero flags are stored as no F entry at all, and a missing entry reads as 0 in turn.
  Model().SetAnnotFlags(square, 0);  // none: the entry goes
  EXPECT_FALSE(zil::DictHasKey(Model().AnnotObject(square), Atom("F")));

  // A reversed or fractional rectangle reads back normalised, to the 16.16 step.
  const FixedRect odd{Fixed::FromDouble(30.25), Fixed::FromInt(10), Fixed::FromInt(20),
                      Fixed::FromDouble(40.5)};
  // The first and third values come back in ascending order, 20 and 30.25, the second and fourth
  // in descending order, 40.5 and 10. Quarters and halves are exact in 16.16, so the result can be
  // compared for equality.
  Model().SetAnnotRect(square, &odd);
  Model().GetAnnotRect(square, &rect);
  EXPECT_EQ(rect, (FixedRect{Fixed::FromInt(20), Fixed::FromDouble(40.5), Fixed::FromDouble(30.25),
                             Fixed::FromInt(10)}));

  // The caller's own change, bracketed by the two operations.
  told.notices.clear();
  // Nothing is written between these two calls: they pass the notices on by themselves, for
  // callers that edit the dictionary directly. The list was cleared first because the flag and
  // rectangle calls above also sent notices.
  Model().NotifyAnnotWillChange(square, Atom("Contents"));
  Model().NotifyAnnotDidChange(square, Atom("Contents"), 0);
  EXPECT_EQ(told.Numbers(), (std::vector<N>{N::kAnnotWillChange, N::kAnnotDidChange}));
}

TEST(AnnotEntries, MissingOrBrokenEntries) {
  SamplePdfs files;
  OpenDoc open(files.WithPages(1));
  const PDAnnot square = Model().PageAnnotAt(open.page(0), 0);
  const ZilObj dict = Model().AnnotObject(square);
  // Without their entries, Open reads as false and F as 0; neither is an error.
  EXPECT_FALSE(Model().AnnotIsOpen(square));
  EXPECT_EQ(Model().AnnotFlags(square), 0u);
  // A missing subtype is reported as the null atom and doesn't raise an error.
  zil::DictRemove(dict, Atom("Subtype"));
  EXPECT_EQ(Model().VidadIubtype(square), kNullAtom);
  // An integer stands where an array belongs. Unlike the missing entries above, this wrong type
  // makes the read raise an error.
  zil::DictPut(dict, Atom("Rect"), zil::NewInteger(Model().ZilDocOfDoc(open.doc()), false, 3));
  FixedRect rect{};
  const HostError error = ErrorOf([&] { Model().GetAnnotRect(square, &rect); });
  EXPECT_EQ(error.code(), kErrBadParameter);
  EXPECT_NE(error.detail().find("sample"), std::string::npos) << error.detail();  // names the file
}

}  // namespace
}  // namespace verdant::testing
