// Rebuilding one comment's appearance many times must leave nothing behind: no unreferenced object
// in the saved file, and no growth of what the open documents (the scratch one included) hold
// beyond the first rounds.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

constexpr int kRebuilds = 1000;
// The first rounds may fill caches (icon forms in the scratch document).
constexpr int kWarmUpRebuilds = 10;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// Numbered objects of the file that nothing reached from the trailer
/// refers to (object and cross-reference streams aside: they hold the others).
std::vector<std::string> Unreferenced(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  std::set<QPDFObjGen> reached;
  std::vector<QPDFObjectHandle> pending{pdf.getTrailer()};
  while (!pending.empty()) {
    QPDFObjectHandle object = pending.back();
    pending.pop_back();
    if (object.isIndirect() && !reached.insert(object.getObjGen()).second) continue;
    if (object.isArray()) {
      for (auto& item : object.getArrayAsVector()) pending.push_back(item);
    } else if (object.isDictionary() || object.isStream()) {
      for (auto& [key, value] : (object.isStream() ? object.getDict() : object).getDictAsMap())
        pending.push_back(value);
    }
  }
  std::vector<std::string> orphans;
  for (QPDFObjectHandle& object : pdf.getAllObjects()) {
    if (object.isStream() && (object.getDict().getKey("/Type").isNameAndEquals("/ObjStm") ||
                              object.getDict().getKey("/Type").isNameAndEquals("/XRef")))
      continue;
    if (!reached.contains(object.getObjGen())) orphans.push_back(object.getObjGen().unparse(' '));
  }
  return orphans;
}

struct Rebuilt {
  const char* subtype;
  // True when only the appearance writer touches the document's direct
  // objects, so their handles must not pile up.
  bool directsStayFlat;
};

class RebuildLeftovers : public ::testing::TestWithParam<Rebuilt> {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  void TearDown() override {
    if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
  }

  CPDAnnot* Create(const char* subtype) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A(subtype));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("rect")) = CAgg(DoubleRect{100, 100, 200, 150});
    props.EntryByAtom(A("opacity")) = CAgg(0.5);  // a grouped form, with its state
    return AnnotFactory()->CreateAnnot(doc_, props, AnnotChange::kStampDate);
  }

  // Written whole, so that the file shows what the document holds, not the
  // history an appended update keeps.
  std::string Saved(const char* name) {
    const std::string path = (std::filesystem::path(folder_.WithPages(1)).parent_path() / name);
    verdant::LowLevelDocument& low = verdant::ModelDocumentOf(doc_, "the test").low();
    low.set_flags(low.flags() | kPDDocRequiresFullSave);
    verdant::SaveDocument(doc_, path);
    return path;
  }

  verdant::testing::SamplePdfs samples_;
  verdant::testing::SamplePdfs folder_;  // a place for the saved files
  PDDoc doc_ = nullptr;
};

TEST_P(RebuildLeftovers, ManyRebuildsLeaveNoOrphansAndNoGrowth) {
  CPDAnnot* annot = Create(GetParam().subtype);
  ASSERT_NE(annot, nullptr);
  verdant::LowLevelDocument& low = verdant::ModelDocumentOf(doc_, "the test").low();
  // What the other documents hold: the scratch one with its icon forms.
  const auto elsewhere = [&] {
    return verdant::HeldLowLevelObjectCount() - verdant::HeldObjectCount(low);
  };
  for (int round = 0; round < kWarmUpRebuilds; ++round) annot->UpdateAppearance(true);
  const std::size_t heldElsewhere = elsewhere();
  const std::size_t directs = low.directs().size();
  const auto early = std::filesystem::file_size(Saved("early.pdf"));

  for (int round = kWarmUpRebuilds; round < kRebuilds; ++round) annot->UpdateAppearance(true);
  EXPECT_EQ(elsewhere(), heldElsewhere);
  if (GetParam().directsStayFlat) {
    EXPECT_EQ(low.directs().size(), directs);
  }
  const std::string late = Saved("late.pdf");
  EXPECT_EQ(Unreferenced(late), std::vector<std::string>{});
  EXPECT_EQ(std::filesystem::file_size(late), early);
}

// Making comments as a script does leaves no handle behind in the document: each one the host
// hands out while a comment is made is given back, so what it holds grows with the comments'
// objects alone.
TEST_F(RebuildLeftovers, MakingCommentsKeepsNoHandlesOfTheirObjects) {
  struct Kind {
    const char* type;
    const char* key;  // where the geometry goes
    std::vector<std::vector<double>> geometry;
  };
  const Kind kinds[] = {
      {"Text", "point", {{120, 600}}},
      {"FreeText", "rect", {{100, 100, 200, 130}}},
      {"Line", "points", {{100, 100}, {200, 130}}},
      {"Square", "rect", {{100, 100, 200, 130}}},
      {"Circle", "rect", {{100, 100, 200, 130}}},
      {"Polygon", "vertices", {{100, 100}, {200, 100}, {150, 130}}},
      {"Ink", "gestures", {}},
      {"Highlight", "quads", {{100, 112, 200, 112, 100, 100, 200, 100}}},
      {"StrikeOut", "quads", {{100, 112, 200, 112, 100, 100, 200, 100}}},
  };
  const auto numbers = [](const std::vector<double>& values) {
    CAgg array;
    for (const double value : values) array.AsArray().PushBack(CAgg(value));
    return array;
  };
  verdant::LowLevelDocument& low = verdant::ModelDocumentOf(doc_, "the test").low();
  for (const Kind& kind : kinds) {
    const auto make = [&] {
      CAgg props;
      props.AsAtomDict();
      props.EntryByAtom(A("type")) = CAgg(A(kind.type));
      props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
      const CTextStringPtr author(TextString::Create("Reviewer", kTextPDF));
      const CTextStringPtr contents(TextString::Create("A comment", kTextPDF));
      props.EntryByAtom(A("author")) = CAgg(author.get());
      props.EntryByAtom(A("contents")) = CAgg(contents.get());
      ColorValue red{};
      SetColorValue(red, kColorRGB, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
      props.EntryByAtom(A("strokeColor")) = CAgg(red);
      CAgg& geometry = props.EntryByAtom(A(kind.key));
      if (std::string(kind.key) == "gestures") {
        CAgg stroke;
        for (const auto& point : {std::vector<double>{100, 100}, {150, 130}, {200, 100}})
          stroke.AsArray().PushBack(numbers(point));
        geometry.AsArray().PushBack(stroke);
      } else if (kind.geometry.size() == 1 && std::string(kind.key) != "quads") {
        geometry = numbers(kind.geometry[0]);
      } else {
        for (const auto& row : kind.geometry) geometry.AsArray().PushBack(numbers(row));
      }
      return AnnotFactory()->CreateAnnot(doc_, props, AnnotChange::kStampDate) != nullptr;
    };
    ASSERT_TRUE(make()) << kind.type;  // the first of a kind may fill caches
    const std::size_t held = low.directs().size();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(make()) << kind.type;
    EXPECT_EQ(low.directs().size(), held) << kind.type;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, RebuildLeftovers,
                         ::testing::Values(Rebuilt{"Square", true}, Rebuilt{"Text", true}),
                         [](const auto& param) { return std::string(param.param.subtype); });

}  // namespace
}  // namespace vidadi
