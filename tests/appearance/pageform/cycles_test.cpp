// Object graphs that loop back on themselves: copies, inherited entries and
// content lists all end.
#include <gtest/gtest.h>

#include <vector>

#include "appearance/pageform/object_copy.h"
#include "appearance/pageform/page_tree_entries.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "tests/appearance/writer/drawn_page.h"

namespace vidadi::content_tests {
namespace {

using Cycles = DrawnPageTest;

// Builds object graphs that contain themselves and hands them to CopyObjectToDoc,
// GetInheritedEntry and CollectContentStreams. A walk that followed every link would never return,
// so reaching the checks is already part of the result. CompareObjects giving 0 is how the tests
// tell that two references lead to the same object, which matters as much as the ending: a loop
// must come back to the copy, and a shared object must stay one.
TEST_F(Cycles, CopiesEndAndStayShared) {
  const ZilDoc doc = Zil();
  const ZilObj self = gHost.zil->NewDict(doc, true, 2);
  gHost.zil->DictPut(self, A("Self"), self);
  const ZilObj shared = gHost.zil->NewArray(doc, true, 1);
  // The array holds self, and self holds the array under both A and B. That makes two more loops
  // and one object reached by two ways.
  gHost.zil->ArrayPut(shared, 0, self);
  gHost.zil->DictPut(self, A("A"), shared);
  gHost.zil->DictPut(self, A("B"), shared);
  // A form that names itself among its own resources.
  CContentStreamWriter writer;
  writer.Rect(F(0), F(0), F(5), F(5));
  writer.Fill();
  const ZilObj form = writer.MakeFormXObject(doc, 0);
  const ZilObj xobjects = gHost.zil->NewDict(doc, false, 1);
  gHost.zil->DictPut(xobjects, A("Me"), form);
  // This loop runs through a stream's resources instead of plain dictionaries.
  gHost.zil->DictPut(gHost.zil->DictGet(form, A("Resources")), A("XObject"), xobjects);
  gHost.zil->DictPut(self, A("Form"), form);

  const ZilDoc target = gHost.zil->NewDoc(0);
  const ZilObj copy = CopyObjectToDoc(target, self, TargetObjects::kCopied, CopyForm::kAsSource);
  ASSERT_EQ(gHost.zil->ObjectType(copy), kZilDict);
  EXPECT_EQ(gHost.zil->DocOfObject(copy), target);
  // Self in the copy must lead to the copy itself, neither back to the source nor on to a second
  // copy.
  EXPECT_EQ(gHost.zil->CompareObjects(gHost.zil->DictGet(copy, A("Self")), copy), 0);
  EXPECT_EQ(
      gHost.zil->CompareObjects(gHost.zil->DictGet(copy, A("A")), gHost.zil->DictGet(copy, A("B"))),
      0);
  const ZilObj formCopy = gHost.zil->DictGet(copy, A("Form"));
  EXPECT_EQ(StreamText(formCopy), writer.Text());
  EXPECT_EQ(gHost.zil->CompareObjects(
                gHost.zil->DictGet(
                    gHost.zil->DictGet(gHost.zil->DictGet(formCopy, A("Resources")), A("XObject")),
                    A("Me")),
                formCopy),
            0);
  // Within one document, kept objects are not copied at all.
  EXPECT_EQ(gHost.zil->CompareObjects(
                CopyObjectToDoc(doc, self, TargetObjects::kKept, CopyForm::kAsSource), self),
            0);
  // copy and formCopy belong to target, so nothing may read them after this.
  gHost.zil->CloseDoc(target);
}

TEST_F(Cycles, ParentChainsAndContentArraysEnd) {
  const ZilDoc doc = Zil();
  const ZilObj a = gHost.zil->NewDict(doc, true, 1);
  const ZilObj b = gHost.zil->NewDict(doc, true, 1);
  gHost.zil->DictPut(a, A("Parent"), b);
  gHost.zil->DictPut(b, A("Parent"), a);
  // Neither node has Resources: the search goes from a to b, arrives at a again and has to give up
  // with null.
  EXPECT_EQ(gHost.zil->ObjectType(GetInheritedEntry(a, A("Resources"))), kZilNull);
  gHost.zil->DictPut(b, A("Rotate"), gHost.zil->NewInteger(doc, false, 90));
  // The loop does not hide an entry on the way: a has no Rotate, its parent b has 90.
  EXPECT_EQ(gHost.zil->IntegerValue(GetInheritedEntry(a, A("Rotate"))), 90);

  CContentStreamWriter writer;
  writer.Rect(F(0), F(0), F(5), F(5));
  writer.Fill();
  const ZilObj stream = writer.FinishStream(doc);
  const ZilObj outer = gHost.zil->NewArray(doc, true, 2);
  const ZilObj inner = gHost.zil->NewArray(doc, true, 2);
  gHost.zil->ArrayPut(outer, 0, stream);
  gHost.zil->ArrayPut(outer, 1, inner);
  gHost.zil->ArrayPut(inner, 0, outer);  // back to the start
  gHost.zil->ArrayPut(inner, 1, stream);
  std::vector<ZilObj> list;
  // outer is [stream, inner] and inner is [outer, stream]. The walk takes stream, enters inner,
  // passes over outer because it is already being walked, and takes stream again. A repeated
  // stream therefore counts twice, while an array inside itself adds nothing.
  CollectContentStreams(list, outer);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace vidadi::content_tests
