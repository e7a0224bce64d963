#pragma once
// What the note, attachment and sound tests share: the live plug-in with its
// real implementation factories, an open two-page sample document, comments
// "another program" wrote (dictionaries put on a page through the host), and
// readers of what a dictionary holds.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "model/impl/pd_annot_impl.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"

namespace vidadi::icon_tests {

SXAtom A(const char* name);
Fixed F(double value);
ColorValue Rgb(double r, double g, double b);
/// The decoded bytes of a stream.
std::string StreamText(ZilObj stream);
/// dict[key] as [left bottom right top] in whole points, for comparisons.
std::string RectText(ZilObj dict, const char* key);
CAgg Props(std::initializer_list<std::pair<const char*, CAgg>> entries);
bool SameObject(ZilObj a, ZilObj b);

class IconAnnotTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A new annotation on page 0 made by the subtype's implementation
  /// factory alone (no tool defaults), wrapped like every comment.
  CPDAnnot* Create(const char* subtype, CAgg props);
  /// A dictionary of the subtype and rectangle that `fill` completes, put
  /// on page 0 as another program would have written it.
  PDAnnot PlaceForeign(const char* subtype, const char* rect,
                       const std::function<void(ZilObj dict, ZilDoc doc)>& fill);
  /// The same, wrapped.
  CPDAnnot* AddForeign(const char* subtype, const char* rect,
                       const std::function<void(ZilObj dict, ZilDoc doc)>& fill);
  ZilObj DictOf(CPDAnnot* annot) const;
  /// "AP"/"N", or the null object.
  ZilObj Normal(CPDAnnot* annot) const;
  ZilDoc ZDoc() const;
  /// A form XObject of the content in the document, its box w by h.
  ZilObj NewForm(const char* content, int width, int height) const;

  CPDAnnotFactory* factory_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

}  // namespace vidadi::icon_tests
