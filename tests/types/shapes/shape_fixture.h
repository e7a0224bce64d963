#pragma once
// What the Square and Circle tests share: the live plug-in with its real
// implementation factories, an open sample document, and readers of what
// an annotation's dictionary holds.

#include <gtest/gtest.h>

#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "model/impl/pd_annot_impl.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"

namespace vidadi::types_tests {

SXAtom A(const char* name);
Fixed F(double value);
ColorValue Rgb(double r, double g, double b);
ColorValue NoColor();
/// The decoded bytes of a stream.
std::string StreamText(ZilObj stream);
/// How often the operator stands in the content as a whole word.
int CountOperator(const std::string& content, const std::string& op);

class ShapeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A new annotation of the subtype on page 0 made through the factory;
  /// `props` adds to or overrides the subtype's tool defaults.
  CPDAnnot* Create(const char* subtype, CAgg props);
  ZilObj DictOf(CPDAnnot* annot) const;
  /// "AP"/"N" and its content; empty when there is none.
  std::string Appearance(CPDAnnot* annot) const;
  bool HasAppearance(CPDAnnot* annot) const;
  FixedRect RectEntry(CPDAnnot* annot, const char* key) const;

  CPDAnnotFactory* factory_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

/// A dictionary of the entries.
CAgg Props(std::initializer_list<std::pair<const char*, CAgg>> entries);

}  // namespace vidadi::types_tests
