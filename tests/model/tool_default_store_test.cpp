// The comment tools' stored defaults in the live plug-in's factory: how a
// tool's defaults are assembled, and which keys a change leaves where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/pd_annot_factory.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Exercises the annotation factory's defaults, a dictionary of sections: "Annot" for all tools,
// one per subtype such as "Line", and one per subtype and intent such as "Line:LineArrow". The
// fixture saves the factory's present defaults, merges in known sections and only then registers a
// watcher, so a test sees just the notices it causes itself. Tests then read assembled defaults,
// set or merge new ones, and inspect the sections through GetAllDefaults.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

// Gives a reference to assign through, and building from an empty CAgg relies on it to make
// missing keys. Absence is therefore tested with HasEntryByAtom, not with this.
CAgg& Entry(CAgg& dict, const char* key) { return dict.EntryByAtom(A(key)); }

CAgg Text(const char* text) {
  const CTextStringPtr record(TextString::Create(text, kTextPDF));
  return CAgg(record.get());
}

// The value must hold text, as the pointer is used at once.
std::string Bytes(CAgg value) {
  const TextString* text = value.AsTextString();
  return std::string(text->bytes, static_cast<std::size_t>(text->length));
}

/// Records the defaults changes it is told.
struct DefaultsWatcher : CPDAnnotFactoryObserver {
  // One element per call in order of arrival, so tests can check how often the factory spoke as
  // well as what it said.
  struct Told {
    SXAtom subtype;
    SXAtom intent;
    CAgg props;
  };
  void OnDefaultsChanged(SXAtom subtype, SXAtom intent, CAgg& changed) override {
    told.push_back({subtype, intent, changed});
  }
  std::vector<Told> told;
};

class ToolDefaultStore : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    factory_ = AnnotFactory();
    ASSERT_NE(factory_, nullptr);
    // Taken before the known sections go in, so that TearDown has the earlier values to merge
    // back.
    factory_->GetAllDefaults(saved_);
    // Known sections, as loading leaves them: uncleaned.
    CAgg sections;
    Entry(Entry(sections, "Annot"), "author") = Text("A");
    // The width stands in two sections with different values, 1 here and 2 under "Line", so a
    // lookup shows which section won.
    Entry(Entry(sections, "Annot"), "width") = CAgg(std::int32_t{1});
    Entry(Entry(sections, "Line"), "width") = CAgg(std::int32_t{2});
    Entry(Entry(sections, "Line:LineArrow"), "arrowBegin") = CAgg(A("OpenArrow"));
    factory_->MergeDefaults(sections, false);
    // Registered after the merge above; otherwise the setup's own notice would upset the tests
    // that expect exactly one.
    factory_->AddObserver(&watcher_);
  }
  void TearDown() override {
    // Goes first, so the restoring merge is not recorded and the factory keeps no pointer to a
    // watcher that dies with the fixture.
    factory_->RemoveObserver(&watcher_);
    factory_->MergeDefaults(saved_, false);
  }

  CPDAnnotFactory* factory_ = nullptr;
  CAgg saved_;
  DefaultsWatcher watcher_;
};

TEST_F(ToolDefaultStore, TheMostSpecificSectionWins) {
  CAgg out;
  // All three levels contribute: author "A" from "Annot", width 2 from "Line" over the common 1,
  // and the arrow from "Line:LineArrow".
  factory_->GetDefaultProperties(A("Line"), A("LineArrow"), out);
  EXPECT_EQ(Bytes(Entry(out, "author")), "A");
  EXPECT_EQ(Entry(out, "width").AsInt(), 2);
  EXPECT_EQ(Entry(out, "arrowBegin").AsAtom(), A("OpenArrow"));

  // An intent equal to the subtype is the subtype's own section.
  CAgg plain;
  factory_->GetDefaultProperties(A("Line"), A("Line"), plain);
  EXPECT_EQ(Entry(plain, "width").AsInt(), 2);
  EXPECT_FALSE(plain.HasEntryByAtom(A("arrowBegin")));
  EXPECT_EQ(CPDAnnotFactory::DefaultsSectionAtom(A("Line"), A("LineArrow")), A("Line:LineArrow"));
  EXPECT_EQ(CPDAnnotFactory::DefaultsSectionAtom(A("Line"), kNullAtom), A("Line"));
}

TEST_F(ToolDefaultStore, SettingSortsKeysIntoTheirSectionsAndTellsObservers) {
  CAgg change;
  // Three keys with three fates: strokeColor belongs to the subtype, author to the common section,
  // and rect is kept in neither.
  Entry(change, "strokeColor") = CAgg(std::int32_t{7});
  Entry(change, "author") = Text("B");
  Entry(change, "rect") = CAgg(FixedRect{});
  factory_->SetDefaultProperties(A("Square"), kNullAtom, change);

  CAgg all;
  factory_->GetAllDefaults(all);
  CAgg& common = Entry(all, "Annot");
  CAgg& square = Entry(all, "Square");
  EXPECT_TRUE(common.HasEntryByAtom(A("author")));
  EXPECT_FALSE(common.HasEntryByAtom(A("strokeColor")));
  EXPECT_FALSE(common.HasEntryByAtom(A("width")));  // style keys leave the common section
  EXPECT_TRUE(square.HasEntryByAtom(A("strokeColor")));
  EXPECT_FALSE(square.HasEntryByAtom(A("author")));
  // Looks through all sections, not just the two above, since a key kept out of one could have
  // landed in another.
  for (auto& [section, entries] : all.AsAtomDict()) {
    EXPECT_FALSE(entries.HasEntryByAtom(A("rect"))) << gHost.core->AtomText(section);
    EXPECT_FALSE(entries.HasEntryByAtom(A("type"))) << gHost.core->AtomText(section);
  }

  // Fatal on a mismatch, because the lines below index the first notice.
  ASSERT_EQ(watcher_.told.size(), 1u);
  EXPECT_EQ(watcher_.told[0].subtype, A("Square"));
  EXPECT_EQ(watcher_.told[0].intent, kNullAtom);
  EXPECT_TRUE(watcher_.told[0].props.HasEntryByAtom(A("rect")));  // as given
}

TEST_F(ToolDefaultStore, AnExcludedKeyGoesAtTheNextCleaning) {
  CAgg sections;
  // Stored first and excluded afterwards, so the cleaning has to drop a key that is already in the
  // store.
  Entry(Entry(sections, "Stamp"), "APZilObjTest") = CAgg(std::int32_t{1});
  factory_->MergeDefaults(sections, false);
  factory_->AddNonDefaultProperty(A("APZilObjTest"));
  factory_->CleanDefaults();
  factory_->CleanDefaults();  // cleaning again changes nothing
  CAgg all;
  factory_->GetAllDefaults(all);
  EXPECT_FALSE(Entry(all, "Stamp").HasEntryByAtom(A("APZilObjTest")));
  ASSERT_EQ(watcher_.told.size(), 1u);  // the merge; cleaning tells no one
  // A merge can span several sections, so its notice names no subtype.
  EXPECT_EQ(watcher_.told[0].subtype, kNullAtom);
}

}  // namespace
}  // namespace vidadi
