/*
 * Puts the comment functions on script Doc objects: making, finding and listing comments, the
 * comment filter, and stamp looks drawn from pages. InstallDocAnnotMethods registers the
 * callbacks, and each callback finds its document again through the private data under kDocKey, so
 * no state is kept here between calls. Script values are read into engine values or aggregates,
 * the factory, name index, filter or stamp library does the work, and comments go back as the
 * script objects of CAESAnnot. The marker object made at installation is released by
 * RemoveDocAnnotMethods when the Doc object goes.
 */
#include "script/annots/doc_annot_methods.h"

#include <array>

#include "appearance/pageform/page_form_builder.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/script/annot_script_errors.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/stamp_appearances.h"
#include "handlers/annot_background_pass_mgr.h"
#include "model/filter/pd_annot_filter.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "script/annots/aes_annot.h"
#include "script/annots/annot_argument.h"
#include "script/annots/annot_date_values.h"
#include "script/annots/doc_annot_listing.h"

namespace vidadi {

namespace {

constexpr const char* kDocKey = "PDDoc";
constexpr const char* kMarkerKey = "CAESAnnotFactory";

// Stored as the literal author text when a script names no author and no default-author event is
// running.
constexpr const char* kUnsetAuthor = "undefined";

// Under these events the factory's default author is the right one: no
// document script is acting for an anonymous user.

const QSHFTTable& QS() { return *gHost.qshft.table; }

// Gives null for an object that holds no document, so each caller tests the result before working
// with it.
PDDoc DocOf(QSHFTObject self) { return static_cast<PDDoc>(QS().GetPrivateData(self, kDocKey)); }

bool UnderDefaultAuthorEvent(QSHFTContext engine) {
  // The atoms are read two by two, a type and then a name, up to the closing pair of null atoms:
  // Console with Exec matches, as does App with Init, but Console with Init does not.
  const std::array<SXAtom, 10> pairs = {host_names::gBatch.Get(),
                                        host_names::gExec.Get(),
                                        host_names::gConsole.Get(),
                                        host_names::gExec.Get(),
                                        host_names::gApp.Get(),
                                        host_names::gInit.Get(),
                                        host_names::gApp.Get(),
                                        host_names::gCalculate.Get(),
                                        kNullAtom,
                                        kNullAtom};
  return QS().IsContextKind(engine, pairs.data(), false);
}

struct StampPageOptions {
  bool whiteBackground;
  bool annotations;
};

bool CanCreate(PDDoc doc) {
  return doc != nullptr &&
         gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermCreate, 0) == kPDPermGranted;
}

// Builds one property dictionary from the argument, fills in the type and author if they are
// missing, and lets the factory create the comment from it. A call without an argument is valid
// and asks for a square.
bool AddAnnot(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "addAnnot";
  const PDDoc doc = DocOf(self);
  if (!CanCreate(doc)) return ThrowAnnotScriptError(engine, kWhere, kAnnotErrRefused);
  CAgg props;
  // Anything but exactly one argument of object type is ignored rather than refused, which leaves
  // the properties empty.
  if (args != nullptr && QS().ArrayLength(args) == 1) {
    CQS::Val argument(engine);
    QS().GetPropertyInto(args, CQS::Val(engine, 0).handle(), argument.handle());
    if (argument.GetType() == kQSHFTObjectType) ReadAnnotArgument(props, argument.handle());
  }
  // Makes an untouched `props` a dictionary too, since the entry tests below need one.
  props.AsAtomDict();
  // The error is raised under the name of the offending entry, not under addAnnot, so the script
  // sees which property was no date.
  if (const char* notDate = FirstNonDateEntry(props))
    return ThrowAnnotScriptError(engine, notDate, kAnnotErrWrongArgument);
  if (!props.HasEntryByAtom(property_names::gType.Get()))
    props.EntryByAtom(property_names::gType.Get()) = CAgg(pdf_names::gSquare.Get());
  // An author named by the script wins. Under a default-author event the entry is left out, so
  // that the factory can put in its own.
  if (!props.HasEntryByAtom(property_names::gAuthor.Get()) && !UnderDefaultAuthorEvent(engine)) {
    props.EntryByAtom(property_names::gAuthor.Get()) =
        CAgg(CHostText(kUnsetAuthor, HostTextForm::kPDFText));
  }
  CPDAnnotFactory* factory = AnnotFactory();
  CPDAnnot* annot =
      factory != nullptr ? factory->CreateAnnot(doc, props, AnnotChange::kStampDate) : nullptr;
  // A comment that could not be made must not look made.
  if (annot == nullptr)
    return ThrowAnnotScriptError(engine, kWhere, kAnnotErrFailed, "the comment could not be made");
  QS().SetValueObject(result, CAESAnnot::GetScriptObject(engine, annot));
  return true;
}

// Looks the name up on one page and hands back the script object of its comment, or null when
// there is none. Not finding one is no error: the call still succeeds.
bool GetAnnot(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  const PDDoc doc = DocOf(self);
  if (doc == nullptr) return ThrowAnnotScriptError(engine, "doGetAnnot", kAnnotErrFailed);
  const CQS::Val page(engine);
  const CQS::Val name(engine);
  QSHFTArgSpec specs[] = {{"nPage", kQSHFTNumber, 0, page.handle()},
                          {"cName", kQSHFTString, 0, name.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseAnnotArguments(engine, "getAnnot", args, specs)) return false;
  const std::int32_t pageIndex = page.GetInt();
  const CHostText nameText = name.GetText();
  const CTextStringPtr wanted(TextString::FromHostText(nameText.get()));
  // Null is stored ahead of the search, so each early or empty way out below already has its
  // answer.
  QS().SetValueObject(result, nullptr);
  const PDAnnot handle =
      CPDAnnotNameIndex::CreateInstance().FindByName(doc, pageIndex, wanted.get());
  if (handle == nullptr || !gHost.pdModel->AnnotIsValid(handle)) return true;
  CPDAnnotFactory* factory = AnnotFactory();
  // Reuses the wrapper if the factory has one and makes it otherwise, so the comment need not have
  // been listed before.
  CPDAnnot* annot = factory != nullptr ? factory->FindOrCreateAnnot(pageIndex, handle) : nullptr;
  if (annot != nullptr) QS().SetValueObject(result, CAESAnnot::GetScriptObject(engine, annot));
  return true;
}

bool GetVidadi(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  const PDDoc doc = DocOf(self);
  if (doc == nullptr) return ThrowAnnotScriptError(engine, "doGetVidadi", kAnnotErrFailed);
  // Each value starts out as its default, so getVidadi() without arguments lists all pages in
  // document order, not reversed and unfiltered.
  const CQS::Val page(engine, kAllPages);
  const CQS::Val sortBy(engine, kDocumentOrder);
  const CQS::Val reverse(engine, false);
  const CQS::Val filterBy(engine, kFilterAll);
  QSHFTArgSpec specs[] = {{"nPage", kQSHFTNumber, kQSHFTOptionalArg, page.handle()},
                          {"nSortBy", kQSHFTNumber, kQSHFTOptionalArg, sortBy.handle()},
                          {"bReverse", kQSHFTBoolean, kQSHFTOptionalArg, reverse.handle()},
                          {"nFilterBy", kQSHFTNumber, kQSHFTOptionalArg, filterBy.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseAnnotArguments(engine, "getVidadi", args, specs)) return false;
  const CPDAnnotFactory::AnnotList listed = ListDocAnnots(
      doc, AnnotListing{page.GetInt(), sortBy.GetInt(), reverse.GetBool(), filterBy.GetInt()});
  StoreAnnotArray(engine, listed, result);
  return true;
}

// Returns only after FinishBackgroundPass has run for the document. The result is true even when
// there is no document.
bool SyncVidadIcan(QSHFTContext, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  const PDDoc doc = DocOf(self);
  if (doc != nullptr) FinishBackgroundPass(doc);
  QS().SetValueBool(result, true);
  return true;
}

// Three outcomes: a stored filter is returned as a value, a document whose settings hold no filter
// gives null, and one without settings leaves `result` untouched, as does a missing filter object.
bool AnnotFilterGetter(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  const PDDoc doc = DocOf(self);
  if (doc == nullptr) return ThrowAnnotScriptError(engine, "annotFilter", kAnnotErrFailed);
  CPDAnnotFilter* filter = AnnotFilter();
  if (filter == nullptr) return true;
  CAgg setting = filter->GetDocFilter(doc);
  if (setting.GetKind() != kAggEmpty)
    CAggToQSValue(result, setting);
  else if (filter->HasDocSettings(doc))
    QS().SetValueObject(result, nullptr);  // set to null, or reset: null
  return true;
}

/// A written filter shows the comments again: "hidden" is cleared with it.
bool AnnotFilterSetter(QSHFTContext engine, QSHFTObject self, QSHFTValue value, void*) {
  const PDDoc doc = DocOf(self);
  CPDAnnotFilter* filter = AnnotFilter();
  // Unlike the getter, which succeeds without a filter object, a write that cannot be kept is
  // reported.
  if (doc == nullptr || filter == nullptr)
    return ThrowAnnotScriptError(engine, "annotFilter", kAnnotErrFailed);
  CAgg setting;
  QSValueToCAgg(setting, value, false);
  filter->SetDocFilter(doc, setting);
  return true;
}

// The rotations a stamp is kept for, in the order they are built.
constexpr std::array<std::int32_t, 4> kStampRotations = {0, 90, 180, 270};
// The host writes its language code with its terminator into this many bytes.
constexpr std::size_t kLanguageCodeSize = 4;

/// An identity matrix with the object's number entries "a" to "v" put in.
FixedMatrix MatrixFromObject(QSHFTContext engine, QSHFTObject object) {
  // Entries that the object lacks keep their identity value: {a: 2, d: 2, h: 10} gives a=2, b=0,
  // c=0, d=2, h=10, v=0.
  FixedMatrix matrix = kIdentityFixedMatrix;
  const std::array<std::pair<const char*, Fixed*>, 6> entries = {{{"a", &matrix.a},
                                                                  {"b", &matrix.b},
                                                                  {"c", &matrix.c},
                                                                  {"d", &matrix.d},
                                                                  {"h", &matrix.h},
                                                                  {"v", &matrix.v}}};
  for (const auto& [name, entry] : entries) {
    CQS::Val value(engine);
    if (!QS().GetPropertyInto(object, CQS::Val(engine, name).handle(), value.handle())) continue;
    // An entry of another type, such as the string "2", is passed over without conversion.
    if (value.GetType() == kQSHFTNumber)
      *entry = Fixed::FromDouble(QS().ValueAsNumber(value.handle()));
  }
  return matrix;
}

/// Builds the page's form for one rotation and keeps it; a page that cannot
/// be had or drawn leaves what the library held for that rotation.
void StoreStampRotation(PDDoc doc, PDDoc source, std::int32_t pageIndex, const TextString* name,
                        std::int32_t rotation, const FixedMatrix* matrix, const FixedRect* rect,
                        const StampPageOptions& options, const char* language) {
  // A page that cannot be had or drawn leaves what the library held for that rotation.
  WarnOfHostError("make a stamp's look from a page", doc, [&] {
    ScopedPDPage page(gHost.pdModel->AcquirePage(source, pageIndex));
    const ZilObj form = BuildAppearanceForPage(
        gHost.pdModel->ZilDocOfDoc(doc), page.get(),
        {.background = options.whiteBackground, .clip = rect, .annotations = options.annotations},
        nullptr);
    // Anything but a stream is no usable form, and stopping here keeps it away from the stamp
    // library.
    if (gHost.zil->ObjectType(form) != kZilStream) return;
    // Turns the form itself, which is why each rotation builds a fresh one; it must come before
    // the form is put into the library.
    ReorientAppearanceForm(form, rotation, matrix);
    PutStampAppearance(doc, name, form, rotation, language);
  });
}

// Files a page's drawing in this document as the look of the stamp cName, once for each rotation.
// `doc` chooses the document the page is taken from, which is this one by default; the permission
// is asked for the receiving document.
bool StampAPFromPage(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kWhere = "stampAPFromPage";
  const CQS::Val sourceDoc(engine);
  const CQS::Val page(engine, 0);
  const CQS::Val name(engine);
  const CQS::Val matrix(engine);
  const CQS::Val language(engine);
  const CQS::Val rect(engine);
  const CQS::Val annotations(engine, false);
  const CQS::Val whiteBackground(engine, true);
  QSHFTArgSpec specs[] = {
      {"doc", kQSHFTObjectType, kQSHFTOptionalArg, sourceDoc.handle()},
      {"nPage", kQSHFTNumber, kQSHFTOptionalArg, page.handle()},
      {"cName", kQSHFTString, 0, name.handle()},
      {"matrix", kQSHFTObjectType, kQSHFTOptionalArg, matrix.handle()},
      {"cLang", kQSHFTString, kQSHFTOptionalArg, language.handle()},
      {"rect", kQSHFTAnyType, kQSHFTOptionalArg, rect.handle()},
      {"bIncludeVidadi", kQSHFTBoolean, kQSHFTOptionalArg, annotations.handle()},
      {"bWhiteBackground", kQSHFTBoolean, kQSHFTOptionalArg, whiteBackground.handle()},
      {nullptr, 0, 0, nullptr}};
  if (!ParseAnnotArguments(engine, kWhere, args, specs)) return false;
  std::string languageCode;
  // Without a cLang string the host's own language code is used.
  if (language.GetType() == kQSHFTString) {
    languageCode = language.GetStdString();
  } else {
    char code[kLanguageCodeSize] = {};
    gHost.verdView->GetLanguageCode(code, sizeof code);
    languageCode = code;
  }
  const PDDoc doc = DocOf(self);
  if (doc == nullptr) return ThrowAnnotScriptError(engine, kWhere, kAnnotErrFailed);
  if (!CanCreate(doc)) return ThrowAnnotScriptError(engine, kWhere, kAnnotErrRefused);
  PDDoc source = doc;
  if (sourceDoc.GetType() == kQSHFTObjectType) {
    source = DocOf(sourceDoc.GetObject().get());
    // A Doc object whose document has gone has no page to stamp from.
    if (source == nullptr) return true;
  }
  FixedRect clip{};
  // rect takes any type, so only undefined means no clipping; whatever else was passed is
  // converted to a rectangle through an aggregate.
  const bool clipped = rect.GetType() != kQSHFTUndefined;
  if (clipped) {
    CAgg value;
    QSValueToCAgg(value, rect.handle(), false);
    clip = value.AsFixedRect();
  }
  FixedMatrix turn = kIdentityFixedMatrix;
  const bool turned = matrix.GetType() == kQSHFTObjectType;
  if (turned) turn = MatrixFromObject(engine, matrix.GetObject().get());
  const CHostText nameText = name.GetText();
  const CTextStringPtr stampName(TextString::FromHostText(nameText.get()));
  const StampPageOptions options{whiteBackground.GetBool(), annotations.GetBool()};
  // Null pointers stand for a matrix or clip that was not given. Matrix, clip and options are the
  // same in all four rounds; only the rotation changes.
  for (const std::int32_t rotation : kStampRotations)
    StoreStampRotation(doc, source, page.GetInt(), stampName.get(), rotation,
                       turned ? &turn : nullptr, clipped ? &clip : nullptr, options,
                       languageCode.c_str());
  return true;
}

/// The comments selected together in the document's window; no value
/// without a document or a window.
bool SelectedVidadiGetter(QSHFTContext, QSHFTObject self, QSHFTValue, void*) {
  const PDDoc doc = DocOf(self);
  if (doc == nullptr || gHost.verdView->DocOfPDDoc(doc) == nullptr) return true;
  // The host's window selects pages and text but no comments, so a shown
  // document never holds several comments selected together.
  return true;
}

struct MethodRow {
  const char* name;
  QSHFTMethodProc method;
};
// A method added as a row here is installed with the others; properties are registered apart in
// InstallDocAnnotMethods.
constexpr MethodRow kMethods[] = {
    {"addAnnot", &AddAnnot},
    {"getAnnot", &GetAnnot},
    {"getVidadi", &GetVidadi},
    {"syncVidadIcan", &SyncVidadIcan},
    {"stampAPFromPage", &StampAPFromPage},
};

}  // namespace

// Every method and property is registered with the same marker object. Call this once for a Doc
// object: a second call would store a new marker over the first, which RemoveDocAnnotMethods could
// then no longer find.
void InstallDocAnnotMethods(QSHFTContext engine, QSHFTObject docObject) {
  // Held until the Doc object goes (RemoveDocAnnotMethods): a collected
  // marker would leave the private data dangling.
  const QSHFTObject marker = QS().NewObjectOfClass(engine, "Object");
  for (const MethodRow& row : kMethods) QS().AddMethod(docObject, row.name, row.method, marker);
  QS().AddPropertyAccessors(docObject, "annotFilter", &AnnotFilterGetter, &AnnotFilterSetter,
                            marker);
  QS().AddPropertyGetter(docObject, "selectedVidadi", &SelectedVidadiGetter, marker);
  QS().SetPrivateData(docObject, kMarkerKey, marker);
}

void RemoveDocAnnotMethods(QSHFTObject docObject) {
  const auto marker = static_cast<QSHFTObject>(QS().GetPrivateData(docObject, kMarkerKey));
  if (marker == nullptr) return;
  // The key is cleared before the release, so the private data never points at a released marker
  // and a second call stops at the null test above.
  QS().SetPrivateData(docObject, kMarkerKey, nullptr);
  QS().ReleaseObject(marker);
}

}  // namespace vidadi
