// Groups of comments in the window: the host stores them as the PDF
// standard does, and the selection always holds whole groups.
#include "handlers/authoring/vx_group_module.h"
#include "handlers/context/group_commands.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "host/undo/undo_stack.h"
#include "tests/handlers/authoring/authoring_fixture.h"

namespace vidadi::testing {
namespace {

class GroupModuleTest : public AuthoringTest {
 protected:
  // The base class opens the document, so it has to run first. The squares are 20 wide and start
  // at x = 100, 140, 180 and 220, so none overlaps another.
  void SetUp() override {
    AuthoringTest::SetUp();
    for (int i = 0; i < 4; ++i) squares.push_back(MakeSquare(100 + 40 * i, 100));
    // The first three are one group, headed by the first.
    gHost.coreTool->AddToGroup(Page().get(), squares[0], squares[1]);
    // The head is passed before the new member, and both calls name the same head.
    gHost.coreTool->AddToGroup(Page().get(), squares[0], squares[2]);
  }
  // Walks the group from its first member until the host answers null, and gives an empty list for
  // a comment in no group. The page stays acquired for the whole walk.
  std::vector<PDAnnot> Members(PDAnnot annot) {
    std::vector<PDAnnot> out;
    const ScopedPDPage page = Page();
    for (PDAnnot m = gHost.coreTool->FirstGroupMember(page.get(), annot); m != nullptr;
         m = gHost.coreTool->NextGroupMember(page.get(), m))
      out.push_back(m);
    return out;
  }
  std::vector<PDAnnot> squares;
};

TEST_F(GroupModuleTest, HostKeepsGroupsAsTheStandardDoes) {
  const std::vector<PDAnnot> group{squares[0], squares[1], squares[2]};
  // The walk gives the same list, head first, whichever member it starts from.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Members(squares[i]), group) << "from member " << i;
  EXPECT_TRUE(Members(squares[3]).empty());
  const ZilObj member = gHost.pdModel->AnnotObject(squares[2]);
  // A member's own dictionary carries the link: IRT refers to the head, and RT with the value
  // Group tells a group from an ordinary reply.
  EXPECT_TRUE(gHost.zil->DictHasKey(member, gHost.core->InternAtom("IRT")));
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(member, gHost.core->InternAtom("RT"))),
            gHost.core->InternAtom("Group"));

  // A member cannot head a group; a head's group goes apart as a whole.
  EXPECT_ANY_THROW(gHost.coreTool->AddToGroup(Page().get(), squares[1], squares[3]));
  // Taking out a plain member leaves the other two grouped, while the head's removal below
  // dissolves what remains.
  gHost.coreTool->UngroupAnnot(Page().get(), squares[2]);
  EXPECT_EQ(Members(squares[0]), (std::vector<PDAnnot>{squares[0], squares[1]}));
  gHost.coreTool->UngroupAnnot(Page().get(), squares[0]);
  EXPECT_TRUE(Members(squares[1]).empty());
  EXPECT_FALSE(
      gHost.zil->DictHasKey(gHost.pdModel->AnnotObject(squares[1]), gHost.core->InternAtom("RT")));
}

TEST_F(GroupModuleTest, SelectingOneMemberSelectsTheGroupAndDeselectingDropsIt) {
  // Only the middle member is added, so the other two must come in through the group and not
  // through the call.
  gHost.verdView->AddAnnotToSelection(View(), squares[1]);
  EXPECT_EQ(SelectedCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Selected(squares[i]));
  EXPECT_FALSE(Selected(squares[3]));
  // Being selected also means having a handle set, for the members that were pulled in as much as
  // for the one named.
  for (int i = 0; i < 3; ++i) EXPECT_NE(FindHandleSet(Wrapped(squares[i])), nullptr);

  // One outside every group joins alone.
  gHost.verdView->AddAnnotToSelection(View(), squares[3]);
  EXPECT_EQ(SelectedCount(), 4);

  // Removing one member takes its whole group out: four selected less three leaves the loose
  // square.
  gHost.verdView->RemoveAnnotFromSelection(View(), squares[2]);
  EXPECT_EQ(SelectedCount(), 1);
  EXPECT_TRUE(Selected(squares[3]));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FindHandleSet(Wrapped(squares[i])), nullptr);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(GroupModuleTest, CollectedSelectionsHoldWholeGroups) {
  // The list holds one member and one loose comment. The missing members go at the end in group
  // order, the member already there isn't repeated, and the loose one adds nothing.
  std::vector<CPDAnnot*> list{&Wrapped(squares[2]), &Wrapped(squares[3])};
  AddGroupMembers(list);
  EXPECT_EQ(list, (std::vector<CPDAnnot*>{&Wrapped(squares[2]), &Wrapped(squares[3]),
                                          &Wrapped(squares[0]), &Wrapped(squares[1])}));
}

TEST_F(GroupModuleTest, GroupingAndUngroupingAreOneUndoStepEach) {
  verdant::UndoStack& undo = viewer.window().document()->undo();
  CachedAtom subjectKey("subject");
  auto subject = [&](PDAnnot annot) {
    CHostText text;
    Wrapped(annot).GetTextProperty(subjectKey.Get(), text);
    return text;
  };
  // Clears first, because selections add up. Naming one member is enough to select its whole
  // group.
  auto select = [&](std::vector<PDAnnot> annots) {
    gHost.verdView->ClearAnnotSelection(ViewerDoc());
    for (PDAnnot annot : annots) gHost.verdView->AddAnnotToSelection(View(), annot);
  };

  // The whole group selected: it may go apart, not be grouped again.
  select({squares[1]});
  EXPECT_TRUE(CanUngroupSelection(handler, View()));
  EXPECT_FALSE(CanGroupSelection(handler, View()));
  UngroupSelection(View());
  EXPECT_TRUE(Members(squares[0]).empty());
  ASSERT_TRUE(undo.canUndo());
  // One Undo must restore all three members with the same head, and one Redo must part them again.
  undo.Undo();
  EXPECT_EQ(Members(squares[0]), (std::vector<PDAnnot>{squares[0], squares[1], squares[2]}));
  undo.Redo();
  EXPECT_TRUE(Members(squares[1]).empty());

  // Two loose comments: the one the menu was opened on heads the new group.
  select({squares[3]});
  // A single loose comment is not enough to form a group.
  EXPECT_FALSE(CanGroupSelection(handler, View()));
  select({squares[3], squares[1]});
  EXPECT_TRUE(CanGroupSelection(handler, View()));
  const CHostText before = subject(squares[1]);
  // The last argument decides the head: squares[3] was selected first, yet squares[1] comes first
  // in the new group.
  GroupSelection(handler, View(), Wrapped(squares[1]));
  EXPECT_EQ(Members(squares[3]), (std::vector<PDAnnot>{squares[1], squares[3]}));
  // Grouping also sets the head's subject to "Group". Compare answers 0 for equal texts.
  EXPECT_EQ(subject(squares[1]).Compare(CHostText("Group", HostTextForm::kPDFText)), 0);
  // The same single Undo has to take back both the links and the changed subject, hence the copy
  // kept in before.
  undo.Undo();
  EXPECT_TRUE(Members(squares[3]).empty());
  EXPECT_EQ(subject(squares[1]).Compare(before), 0);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi::testing
