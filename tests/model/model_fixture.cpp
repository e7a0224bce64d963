/*
 * Runs each model test against the live host with a three-page sample document and writes down
 * what observers are told as short text lines, in the order heard. SetUp attaches one recorder to
 * the factory's registry events and one to the events of its annotations, so a test acts and then
 * compares the lists. The recorders belong to the fixture and start empty for each test, while the
 * factory is obtained from the plug-in, so TearDown has to detach them.
 */
#include "tests/model/model_fixture.h"
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "tests/support/live_host.h"

namespace vidadi::model_tests {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

CAgg Text(const char* text) {
  const CTextStringPtr record(TextString::Create(text, kTextPDF));
  return CAgg(record.get());
}

std::string Bytes(CAgg value) {
  const TextString* text = value.AsTextString();
  // The length is passed along, so a zero byte inside the text does not cut the string short.
  return std::string(text->bytes, static_cast<std::size_t>(text->length));
}

CAgg Dict(const char* key, CAgg value) {
  CAgg dict;
  dict.EntryByAtom(A(key)) = std::move(value);
  return dict;
}

namespace {

/// The changed keys in alphabetical order: a dictionary keyed by atom lists
/// them in the order the atoms were made, which depends on earlier tests.
std::string Keys(CAgg& props) {
  std::vector<std::string> names;
  for (const auto& [key, value] : props.AsAtomDict()) names.emplace_back(gHost.core->AtomText(key));
  std::ranges::sort(names);
  std::string keys;
  // The comma goes in only once something is there, so an empty dictionary gives "" and its event
  // reads "begin:".
  for (const std::string& name : names) keys += (keys.empty() ? "" : ",") + name;
  return keys;
}

}  // namespace

void AnnotEvents::OnWillDelete(CPDAnnot*) { events.push_back("willDelete"); }
void AnnotEvents::OnDestroyed(CPDAnnot*) { events.push_back("destroyed"); }
void AnnotEvents::OnBeginChange(CPDAnnot*, CAgg& props) {
  events.push_back("begin:" + Keys(props));
}
void AnnotEvents::OnEndChange(CPDAnnot*, CAgg& props) {
  events.push_back("end:" + Keys(props));
  ended.push_back(props);
}

void FactoryEvents::OnAnnotCreated(CPDAnnot*) { events.push_back("created"); }
void FactoryEvents::OnAnnotWrapped(CPDAnnot*) { events.push_back("wrapped"); }
void FactoryEvents::OnDocWillClose(PDDoc) { events.push_back("docWillClose"); }
void FactoryEvents::OnDocClosed(PDDoc) { events.push_back("docClosed"); }
void FactoryEvents::OnRecordChange(AnnotChangeKind kind, CPDAnnot*, CAgg* newProps, CAgg*) {
  // Picked by the enumerator's numeric value, so the order must match AnnotChangeKind.
  static const char* const kNames[] = {"recordChange", "recordDeletion", "recordCreation"};
  events.push_back(kNames[static_cast<int>(kind)]);
  // Null properties become an empty value, which keeps one entry here for each record line.
  recordedNew.push_back(newProps == nullptr ? CAgg() : *newProps);
}
void FactoryEvents::OnBatchBegin(PDDoc) { events.push_back("batchBegin"); }
void FactoryEvents::OnBatchEnd(PDDoc, const TextString* undoTitle, const TextString*,
                               bool discard) {
  // A title without discard gives "batchEnd:titled"; no title with discard gives
  // "batchEnd:untitled,discard".
  events.push_back(std::string("batchEnd:") + (undoTitle != nullptr ? "titled" : "untitled") +
                   (discard ? ",discard" : ""));
}

void ModelTest::SetUp() {
  verdant::testing::LiveHost();
  factory_ = AnnotFactory();
  ASSERT_NE(factory_, nullptr);
  doc_ = verdant::OpenDocument(samples_.WithPages(3));
  // Attached after the document is open, so nothing told during opening is in the lists.
  factory_->AddObserver(&registry_);
  factory_->AddAnnotObserver(&everyAnnot_);
}

void ModelTest::TearDown() {
  // A test may have closed the document itself; CloseDocument leaves doc_ null, which prevents a
  // second close here.
  if (doc_ != nullptr) CloseDocument();
  factory_->RemoveObserver(&registry_);
  factory_->RemoveAnnotObserver(&everyAnnot_);
}

CPDAnnot* ModelTest::Wrapped() {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  // Passing 0 instead of kFindOnly lets the factory wrap an annotation it does not know yet.
  return factory_->FindOrCreateAnnot(0, gHost.pdModel->PageAnnotAt(page.get(), 0));
}

CPDAnnot* ModelTest::Created(std::int32_t page, bool record) {
  CAgg props = model_tests::Dict("type", CAgg(A("Square")));
  props.EntryByAtom(A("page")) = CAgg(page);
  // Left, top, right, bottom: 50 wide and 100 high.
  props.EntryByAtom(A("rect")) = CAgg(FixedRect{Fixed::FromInt(100), Fixed::FromInt(200),
                                                Fixed::FromInt(150), Fixed::FromInt(100)});
  return factory_->CreateAnnot(doc_, props, AnnotChangeOf(record, true));
}

void ModelTest::CloseDocument() {
  gHost.pdModel->CloseDoc(doc_);
  doc_ = nullptr;
}

ZilObj ModelTest::DictOf(CPDAnnot* annot) const {
  return gHost.pdModel->AnnotObject(annot->GetAnnotHandle());
}

void ModelTest::GiveStroke(CPDAnnot* annot) {
  ColorValue red{};
  SetColorValue(red, kColorRGB, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
  annot->SetProperty(A("strokeColor"), CAgg(red), AnnotChange::kQuiet);
}

bool ModelTest::HasAppearance(CPDAnnot* annot) const {
  return gHost.zil->DictHasKey(DictOf(annot), A("AP"));
}

void ModelTest::DropAppearance(CPDAnnot* annot) { gHost.zil->DictRemove(DictOf(annot), A("AP")); }

}  // namespace vidadi::model_tests
