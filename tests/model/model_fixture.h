#pragma once
// What the model's tests share: the live plug-in's factory, with the Square
// and Circle implementations its own init steps registered, an open sample
// document, and recorders of what observers are told.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"

namespace vidadi::model_tests {

SXAtom A(const char* name);
CAgg Text(const char* text);
std::string Bytes(CAgg value);
/// A one-entry dictionary.
CAgg Dict(const char* key, CAgg value);

/// Every annotation notification, as "event:key,key" lines.
struct AnnotEvents : CPDAnnotObserver {
  void OnWillDelete(CPDAnnot* annot) override;
  void OnDestroyed(CPDAnnot* annot) override;
  void OnBeginChange(CPDAnnot* annot, CAgg& props) override;
  void OnEndChange(CPDAnnot* annot, CAgg& props) override;
  std::vector<std::string> events;
  std::vector<CAgg> ended;  // the dictionaries of OnEndChange
};

/// Registry events, as lines.
struct FactoryEvents : CPDAnnotFactoryObserver {
  void OnAnnotCreated(CPDAnnot* annot) override;
  void OnAnnotWrapped(CPDAnnot* annot) override;
  void OnDocWillClose(PDDoc doc) override;
  void OnDocClosed(PDDoc doc) override;
  void OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                      CAgg* oldProps) override;
  void OnBatchBegin(PDDoc doc) override;
  void OnBatchEnd(PDDoc doc, const TextString* undoTitle, const TextString* redoTitle,
                  bool discard) override;
  std::vector<std::string> events;
  std::vector<CAgg> recordedNew;
};

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// The sample's Square on page 0, wrapped.
  CPDAnnot* Wrapped();
  /// A new Square on a page, made through the factory.
  CPDAnnot* Created(std::int32_t page, bool record = false);
  void CloseDocument();
  ZilObj DictOf(CPDAnnot* annot) const;
  /// A Square draws nothing without a colour; this gives it a red stroke.
  void GiveStroke(CPDAnnot* annot);
  /// Whether "AP" is present: removed beforehand, it shows whether a build ran.
  bool HasAppearance(CPDAnnot* annot) const;
  void DropAppearance(CPDAnnot* annot);

  CPDAnnotFactory* factory_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
  FactoryEvents registry_;
  AnnotEvents everyAnnot_;
};

}  // namespace vidadi::model_tests
