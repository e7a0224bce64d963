/*
 * Gives the script engine a class whose objects build a document page by page and then deliver it
 * once. Construct stores a NativeReport in the object's private data and attaches the methods and
 * properties, whose callbacks find it again through NativeOf or BuilderOf. Writing calls convert
 * script values and pass them to the builder; save, print, mail and open move the builder out,
 * finish the document, deliver it and close it. After that, calls that need the builder do no
 * work, and the delivering ones throw. Builder work runs in a host error frame, so that a host
 * error reaches the script as a script error.
 */
#include "script/report/report_object.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appearance/richtext/rich_text_keys.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "features/summary/report_page_builder.h"
#include "script/report/report_icons.h"
#include "script/report/report_mailing.h"
#include "script/report/report_saving.h"

namespace vidadi {

namespace {

constexpr const char* kClassName = "Report";
// The private data key for the NativeReport; Construct, NativeOf and through it Finalise must
// agree on it.
constexpr const char* kNativeKey = "this";
// The key under which a script Doc object holds its document; writeText reads it from its doc
// argument.
constexpr const char* kDocKey = "PDDoc";
constexpr std::size_t kMessageSize = 256;

// Script error numbers of the report's methods.
constexpr std::int32_t kErrReportFailed = 1;
constexpr std::int32_t kErrNoArgument = 3;
constexpr std::int32_t kErrNoMailService = 10;
// Thrown by save outside batch and console scripts; mail does not throw it but falls back to
// showing the mail.
constexpr std::int32_t kErrNotAllowedHere = 11;
constexpr std::int32_t kErrHostFailed = 12;
// The report was already delivered. The open method also uses it for a wrong argument list.
constexpr std::int32_t kErrFinished = 14;

/// What the script object keeps: the builder until the report leaves.
struct NativeReport {
  // Null once save, print, open or mail has taken it, and that null is the only mark of a
  // delivered report.
  std::unique_ptr<ReportPageBuilder> builder;
  bool ignoreAnnotLayers = false;
};

const QSHFTTable& QS() { return *gHost.qshft.table; }

NativeReport* NativeOf(QSHFTObject self) {
  return static_cast<NativeReport*>(QS().GetPrivateData(self, kNativeKey));
}
// Null both for an object without native data and for a delivered report, so callers treat the two
// alike.
ReportPageBuilder* BuilderOf(QSHFTObject self) {
  NativeReport* native = NativeOf(self);
  return native == nullptr ? nullptr : native->builder.get();
}

// Answers false in every case, so a callback can throw and report failure in one return statement.
// An empty reason is passed as null, not as an empty message.
bool Throw(QSHFTContext engine, const char* where, std::int32_t number, const std::string& why) {
  QS().ThrowScriptError(engine, where, number, why.empty() ? nullptr : why.c_str());
  return false;
}

// After false the script error is already thrown, and the caller just returns false. The parser's
// nonzero answer becomes the error number and its message the reason. The specs must end with a
// row whose name is null.
bool Parse(QSHFTContext engine, const char* where, QSHFTObject args, QSHFTArgSpec* specs) {
  char message[kMessageSize] = {};
  const std::int32_t refused = QS().ParseArguments(args, specs, message, sizeof message);
  if (refused == 0) return true;
  return Throw(engine, where, refused, message);
}

// Null counts as not given, so a script can pass null to skip an optional argument and still give
// a later one.
bool Given(const CQS::Val& value) {
  const QSHFTValueType type = value.GetType();
  return type != kQSHFTUndefined && type != kQSHFTNull;
}

/// A method body in a host exception frame: a host error becomes script
/// error 12 with its code.
template <typename Body>
bool Run(QSHFTContext engine, const char* where, Body&& body) {
  bool answer = false;
  // The frame itself returns the error code, so the body's answer comes out through the captured
  // variable.
  const std::int32_t code = CatchHostError([&] { answer = body(); });
  if (code == 0) return answer;
  return Throw(engine, where, kErrHostFailed, HostErrorText(code));
}

/// A plain text becomes one span of the default size; any other value (an
/// array of spans) is taken as converted.
CAgg RichTextOf(const CQS::Val& value, bool objectsArePlain) {
  CAgg text;
  const QSHFTValueType type = value.GetType();
  // With objectsArePlain everything but an object is plain: the number 12 becomes a span here for
  // a header, but goes through the conversion below for writeText.
  const bool plain = type == kQSHFTString || (objectsArePlain && type != kQSHFTObjectType);
  if (plain) {
    CAgg& span = text.ElementAt(0);
    span.EntryByAtom(RichTextKeys::text.Get()) = CAgg(value.GetText());
    span.EntryByAtom(RichTextKeys::textSize.Get()) = CAgg(-1.0);
    return text;
  }
  QSValueToCAgg(text, value.handle(), false);
  // A value that converts to bare text is still no array of spans, so it is wrapped as the text of
  // the first one.
  if (text.GetKind() == kAggHostText || text.GetKind() == kAggText) {
    CAgg wrapped;
    wrapped.ElementAt(0).EntryByAtom(RichTextKeys::text.Get()) = text;
    return wrapped;
  }
  return text;
}

// No value gives no rectangle, which callers can tell from a rectangle of zeros. Both callers are
// inside Run, so a host error in the conversion becomes a script error.
std::optional<FixedRect> RectOf(const CQS::Val& value) {
  if (!Given(value)) return std::nullopt;
  CAgg rect;
  QSValueToCAgg(rect, value.handle(), false);
  rect.ConvertTo(kAggFixedRect);
  return rect.AsFixedRect();
}

// ---- methods ----

bool WriteText(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "writeText";
  // The page starts at -1, so an omitted nPage fails the test for a page number below and no page
  // is acquired. The connector line is on unless the script turns it off.
  const CQS::Val text(engine), doc(engine), page(engine, std::int32_t{-1}), rect(engine),
      line(engine, true), label(engine), labelPoint(engine);
  QSHFTArgSpec specs[] = {{"cText", kQSHFTAnyType, 0, text.handle()},
                          {"doc", kQSHFTAnyType, kQSHFTOptionalArg, doc.handle()},
                          {"nPage", kQSHFTNumber, kQSHFTOptionalArg, page.handle()},
                          {"assocRect", kQSHFTAnyType, kQSHFTOptionalArg, rect.handle()},
                          {"bDrawLine", kQSHFTBoolean, kQSHFTOptionalArg, line.handle()},
                          {"cAssocText", kQSHFTAnyType, kQSHFTOptionalArg, label.handle()},
                          {"assocTextPt", kQSHFTAnyType, kQSHFTOptionalArg, labelPoint.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kWhere, args, specs)) return false;
  ReportPageBuilder* builder = BuilderOf(self);
  if (builder == nullptr) {
    // Writing to a delivered report answers false, where save or print would throw.
    QS().SetValueBool(result, false);
    return true;
  }
  return Run(engine, kWhere, [&] {
    CAgg rich = RichTextOf(text, false);
    ReportPageBuilder::Association association;
    // Declared outside the block below because association.page only borrows the page: it has to
    // stay held until the builder has written the text.
    ScopedPDPage held;
    // A page is looked up only for a Doc object together with a page number of 0 or more.
    // Otherwise the text is written without an associated page, and no error is raised.
    if (Given(doc) && doc.GetType() == kQSHFTObjectType && page.GetInt() >= 0) {
      const QSHeldObject docObject = doc.GetObject();
      auto* pdDoc = static_cast<PDDoc>(QS().GetPrivateData(docObject.get(), kDocKey));
      // An object of another kind, without a document under this key, is passed over like an
      // omitted one.
      if (pdDoc != nullptr) {
        held = ScopedPDPage(gHost.pdModel->AcquirePage(pdDoc, page.GetInt()));
        association.page = held.get();
      }
    }
    // Rectangle, connector flag, label and label point are passed on even when no page was found.
    association.rect = RectOf(rect);
    association.drawConnector = line.GetBool();
    if (Given(label)) association.label = RichTextOf(label, false);
    if (Given(labelPoint)) {
      CAgg point;
      QSValueToCAgg(point, labelPoint.handle(), false);
      point.ConvertTo(kAggFixedPoint);
      association.labelPoint = point.AsFixedPoint();
    }
    // The builder's own answer, converted to a script value, is the method's result, not a plain
    // true.
    CAgg written(builder->WriteText(rich, association, true));
    CAggToQSValue(result, written);
    return true;
  });
}

template <typename Action>
bool AmountMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                  const char* where, double fallback, Action&& action) {
  const CQS::Val amount(engine, std::int32_t{0});
  // Set before parsing, so an omitted nAmount leaves the fallback in place: outdent() works with
  // 16 and divide() with 2.
  QS().SetValueNumber(amount.handle(), fallback);
  QSHFTArgSpec specs[] = {{"nAmount", kQSHFTNumber, kQSHFTOptionalArg, amount.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, where, args, specs)) return false;
  ReportPageBuilder* builder = BuilderOf(self);
  // Set before the work starts. If the action then fails with a host error, Run throws and the
  // callback answers false, so this result does not count as success.
  QS().SetValueBool(result, builder != nullptr);
  if (builder == nullptr) return true;
  return Run(engine, where, [&] {
    action(*builder, QS().ValueAsNumber(amount.handle()));
    return true;
  });
}

/// The picture of an icon argument in the report's document, if any.
std::optional<ReportImage> IconArgument(ReportPageBuilder& builder, const CQS::Val& icon) {
  // Anything but an object means no picture and is not an error.
  if (icon.GetType() != kQSHFTObjectType) return std::nullopt;
  const QSHeldObject object = icon.GetObject();
  // The copy goes into the builder's document, because the page content that draws it can refer
  // only to objects of its own document.
  return ImageOfIcon(builder.zilDoc(), object.get());
}

bool Indent(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "indent";
  const CQS::Val amount(engine, std::int32_t{16}), icon(engine), color(engine);
  QSHFTArgSpec specs[] = {{"nAmount", kQSHFTNumber, kQSHFTOptionalArg, amount.handle()},
                          {"oIcon", kQSHFTAnyType, kQSHFTOptionalArg, icon.handle()},
                          {"color", kQSHFTAnyType, kQSHFTOptionalArg, color.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kWhere, args, specs)) return false;
  ReportPageBuilder* builder = BuilderOf(self);
  QS().SetValueBool(result, builder != nullptr);
  if (builder == nullptr) return true;
  return Run(engine, kWhere, [&] {
    // Without a usable icon the indent still takes place, with an empty object and a size of 0 by
    // 0.
    const std::optional<ReportImage> image = IconArgument(*builder, icon);
    builder->Indent(QS().ValueAsNumber(amount.handle()), image ? image->object : ZilObj{},
                    image ? image->width : 0, image ? image->height : 0);
    return true;
  });
}

bool WriteImage(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "writeImage";
  const CQS::Val amount(engine, std::int32_t{16}), icon(engine), color(engine),
      column(engine, std::int32_t{1});
  QSHFTArgSpec specs[] = {{"nAmount", kQSHFTNumber, kQSHFTOptionalArg, amount.handle()},
                          {"oIcon", kQSHFTAnyType, kQSHFTOptionalArg, icon.handle()},
                          {"color", kQSHFTAnyType, kQSHFTOptionalArg, color.handle()},
                          {"column", kQSHFTNumber, kQSHFTOptionalArg, column.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kWhere, args, specs)) return false;
  ReportPageBuilder* builder = BuilderOf(self);
  QS().SetValueBool(result, builder != nullptr);
  if (builder == nullptr) return true;
  return Run(engine, kWhere, [&] {
    // Without a usable icon nothing is placed, but the method still answers true.
    if (const std::optional<ReportImage> image = IconArgument(*builder, icon))
      builder->PlaceImage(QS().ValueAsNumber(amount.handle()), image->object, image->width,
                          image->height, column.GetInt(), true);
    return true;
  });
}
bool Outdent(QSHFTContext e, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  return AmountMethod(e, self, args, result, "outdent", 16,
                      [](ReportPageBuilder& b, double a) { b.Outdent(a); });
}
bool Divide(QSHFTContext e, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  // The builder takes this amount as a Fixed, while Outdent takes the double as it is.
  return AmountMethod(e, self, args, result, "divide", 2,
                      [](ReportPageBuilder& b, double a) { b.Divide(Fixed::FromDouble(a), true); });
}
// Takes no arguments, so the argument list is not looked at and extra arguments do no harm.
bool BreakPage(QSHFTContext e, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  ReportPageBuilder* builder = BuilderOf(self);
  QS().SetValueBool(result, builder != nullptr);
  if (builder == nullptr) return true;
  return Run(e, "breakPage", [&] {
    builder->NewPage();
    return true;
  });
}

template <typename Action>
bool RunningText(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                 const char* where, Action&& action) {
  const CQS::Val text(engine);
  QSHFTArgSpec specs[] = {{"cText", kQSHFTAnyType, kQSHFTOptionalArg, text.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, where, args, specs)) return false;
  // Header and footer calls answer true even on a delivered report, where the text is dropped; the
  // other writing methods answer false there.
  QS().SetValueBool(result, true);
  ReportPageBuilder* builder = BuilderOf(self);
  if (builder == nullptr) return true;
  return Run(engine, where, [&] {
    // A value that counts as false, such as an empty text or 0, is treated like an omitted one:
    // the builder gets an empty CAgg and no span.
    CAgg rich = Given(text) && QS().ValueAsBool(text.handle()) ? RichTextOf(text, true) : CAgg();
    action(*builder, rich);
    return true;
  });
}

bool SetHeader(QSHFTContext e, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  return RunningText(e, self, args, result, "setHeaderText",
                     [](ReportPageBuilder& b, CAgg& t) { b.SetHeaderText(t); });
}
bool SetFooter(QSHFTContext e, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  return RunningText(e, self, args, result, "setFooterText",
                     [](ReportPageBuilder& b, CAgg& t) { b.SetFooterText(t); });
}

bool RunsInBatchOrConsole(QSHFTContext engine) {
  // The atoms are read in twos: batch with exec, console with exec, and a pair of null atoms that
  // ends the list.
  const std::array<SXAtom, 6> pairs = {host_names::gBatch.Get(),
                                       host_names::gExec.Get(),
                                       host_names::gConsole.Get(),
                                       host_names::gExec.Get(),
                                       kNullAtom,
                                       kNullAtom};
  return QS().IsContextKind(engine, pairs.data(), false);
}

bool Save(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "save";
  const CQS::Val path(engine), fileSystem(engine);
  QSHFTArgSpec specs[] = {{"cDIPath", kQSHFTString, 0, path.handle()},
                          {"cFS", kQSHFTString, kQSHFTOptionalArg, fileSystem.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kWhere, args, specs)) return false;
  NativeReport* native = NativeOf(self);
  // This and the next checks come before the builder is taken, so a refused call leaves the report
  // as it was and the script can go on with it.
  if (native == nullptr || !native->builder) return Throw(engine, kWhere, kErrFinished, "");
  if (!RunsInBatchOrConsole(engine)) return Throw(engine, kWhere, kErrNotAllowedHere, "");
  // A target such as /tmp/report.pdf passes the check below; report.pdf alone is refused with
  // error 1.
  const std::string target = path.GetStdString();
  // This viewer has one file system (cFS can only name it); paths on it are absolute.
  if (target.empty() || target.front() != '/')
    return Throw(engine, kWhere, kErrReportFailed, "cDIPath");
  // From here the report counts as delivered, even if saving fails: a second save then throws
  // error 14.
  std::unique_ptr<ReportPageBuilder> builder = std::move(native->builder);
  // Stays null when Finish itself fails, and then there is no document to close below.
  PDDoc doc = nullptr;
  const std::int32_t code = CatchHostError([&] {
    doc = builder->Finish();
    SaveReportAs(doc, target.c_str());
  });
  // The builder is let go before the document it worked on is closed.
  builder.reset();
  if (doc != nullptr)
    WarnOfHostError("close the report's document", "", [&] { gHost.pdModel->CloseDoc(doc); });
  // Thrown only now, after the cleanup, so a failed save closes the document as well. An error
  // while closing is only a warning and does not change the method's result.
  if (code != 0)
    return Throw(engine, kWhere, kErrHostFailed,
                 "cannot save the report as " + target + ": " + HostErrorText(code));
  QS().SetValueBool(result, true);
  return true;
}

bool Print(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "print";
  const CQS::Val ui(engine, true);
  QSHFTArgSpec specs[] = {{"bUI", kQSHFTBoolean, kQSHFTOptionalArg, ui.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kWhere, args, specs)) return false;
  NativeReport* native = NativeOf(self);
  if (native == nullptr || !native->builder) return Throw(engine, kWhere, kErrFinished, "");
  // Read before the builder is taken, so that a trouble with the argument cannot cost the script
  // its report.
  const bool withDialog = ui.GetBool();
  // As in save, the report is spent from here whether or not printing succeeds. Unlike save, no
  // batch or console context is asked for.
  std::unique_ptr<ReportPageBuilder> builder = std::move(native->builder);
  PDDoc doc = nullptr;
  const std::int32_t code = CatchHostError([&] {
    // Finish and print share one frame: if Finish fails, PrintDoc is not reached and the null
    // document is not closed.
    doc = builder->Finish();
    gHost.verdView->PrintDoc(doc, withDialog);
  });
  builder.reset();
  if (doc != nullptr)
    WarnOfHostError("close the report's document", "", [&] { gHost.pdModel->CloseDoc(doc); });
  if (code != 0) return Throw(engine, kWhere, kErrHostFailed, HostErrorText(code));
  QS().SetValueBool(result, true);
  return true;
}

/// The finished report in a window of its own, titled `cTitle`; answers
/// the Doc object of the document the window shows.
bool Open(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "open";
  NativeReport* native = NativeOf(self);
  // Exactly one argument is required. A wrong count and a delivered report give the same error
  // number, without a message.
  if (native == nullptr || !native->builder || QS().ArrayLength(args) != 1)
    return Throw(engine, kWhere, kErrFinished, "");
  const CQS::Val title(engine);
  QSHFTArgSpec specs[] = {{"cTitle", kQSHFTString, 0, title.handle()}, {nullptr, 0, 0, nullptr}};
  char message[kMessageSize] = {};
  // Calls the parser directly instead of Parse, because the parser's own number and message are
  // not passed on here.
  if (QS().ParseArguments(args, specs, message, sizeof message) != 0)
    return Throw(engine, kWhere, kErrFinished, "");
  const std::string text = title.GetStdString();
  // An empty title is refused while the builder is still in place, so the script can call open
  // again with another one.
  if (text.empty()) return Throw(engine, kWhere, kErrReportFailed, "cTitle");
  std::unique_ptr<ReportPageBuilder> builder = std::move(native->builder);
  PDDoc doc = nullptr;
  PDDoc shown = nullptr;
  const std::int32_t code = CatchHostError([&] {
    doc = builder->Finish();
    const ZilDoc zil = gHost.pdModel->ZilDocOfDoc(doc);
    // The layout has to be in the document root before the window opens: the window shows a copy,
    // which a later change to this document would not reach.
    gHost.zil->DictPut(gHost.zil->DocRoot(zil), pdf_names::gPageLayout.Get(),
                       gHost.zil->NewName(zil, false, pdf_names::gTwoColumnLeft.Get()));
    shown = gHost.verdView->OpenDocCopyInWindow(doc, text.c_str());
  });
  builder.reset();
  // The window shows a copy; the report's own document goes in every case.
  if (doc != nullptr)
    WarnOfHostError("close the report's document", "", [&] { gHost.pdModel->CloseDoc(doc); });
  if (code != 0) return Throw(engine, kWhere, kErrHostFailed, HostErrorText(code));
  // The script gets the object of the window's copy; the report's own document is already closed
  // at this point.
  QS().SetValueObject(result, QS().DocScriptObject(shown));
  return true;
}

/// The finished report as the attachment of a mail; the user sees the mail
/// first unless a batch or console script asks otherwise.
bool Mail(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "mail";
  const CQS::Val ui(engine, true);
  const CQS::Val to(engine), cc(engine), bcc(engine), subject(engine), message(engine);
  QSHFTArgSpec specs[] = {{"bUI", kQSHFTBoolean, kQSHFTOptionalArg, ui.handle()},
                          {"cTo", kQSHFTString, kQSHFTOptionalArg, to.handle()},
                          {"cCc", kQSHFTString, kQSHFTOptionalArg, cc.handle()},
                          {"cBcc", kQSHFTString, kQSHFTOptionalArg, bcc.handle()},
                          {"cSubject", kQSHFTString, kQSHFTOptionalArg, subject.handle()},
                          {"cMsg", kQSHFTString, kQSHFTOptionalArg, message.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kWhere, args, specs)) return false;
  NativeReport* native = NativeOf(self);
  if (native == nullptr || !native->builder) return Throw(engine, kWhere, kErrFinished, "");
  // Asked before the builder is taken, so that without a mail service the script can still save or
  // print the report.
  if (!IsPresent(gHost.sendMail)) return Throw(engine, kWhere, kErrNoMailService, "SendMail");
  // Maps an omitted or null argument to the empty string, which MailReport leaves out of the mail.
  const auto text = [](const CQS::Val& value) {
    const QSHFTValueType type = value.GetType();
    return type == kQSHFTUndefined || type == kQSHFTNull ? std::string() : value.GetStdString();
  };
  // The values follow the field order of ReportMail: interactive, to, cc, bcc, subject, message. A
  // change to the order there has to be made here too, since five of them are strings and the
  // compiler would not notice.
  ReportMail mail{ui.GetBool(), text(to), text(cc), text(bcc), text(subject), text(message)};
  if (!mail.interactive) {
    // A mail without a dialog needs a recipient. The test comes before the context check, so bUI
    // false without cTo throws even where the user would have been shown the mail.
    if (mail.to.empty()) return Throw(engine, kWhere, kErrNoArgument, "cTo");
    // Only a batch or console script sends without the user seeing it.
    if (!RunsInBatchOrConsole(engine)) mail.interactive = true;
  }
  // The report is spent from here, also when the mail is not sent.
  std::unique_ptr<ReportPageBuilder> builder = std::move(native->builder);
  PDDoc doc = nullptr;
  const std::int32_t code = CatchHostError([&] {
    doc = builder->Finish();
    // MailReport removes its file and raises a host error again, which this frame then catches.
    MailReport(doc, mail);
  });
  builder.reset();
  if (doc != nullptr)
    WarnOfHostError("close the report's document", "", [&] { gHost.pdModel->CloseDoc(doc); });
  if (code != 0)
    return Throw(engine, kWhere, kErrHostFailed,
                 "the report was not mailed: " + HostErrorText(code));
  QS().SetValueBool(result, true);
  return true;
}

// ---- properties ----

using Getter = void (*)(ReportPageBuilder&, QSHFTValue);
using Setter = bool (*)(ReportPageBuilder&, QSHFTValue);

// One row per property. The accessors get a pointer to the row as their callback data, so a single
// GetProperty and SetProperty serve the whole table.
struct Property {
  const char* name;
  Getter get;
  Setter set;
};

void ColorInto(QSHFTValue result, const ColorValue& color) {
  CAgg value(color);
  CAggToQSValue(result, value);
}
// Converts whatever the script gave to a color; a host error on the way is caught by the Run in
// SetProperty, before the style is touched.
bool ColorFrom(QSHFTValue value, ColorValue& color) {
  CAgg given;
  QSValueToCAgg(given, value, false);
  given.ConvertTo(kAggColor);
  color = given.AsColor();
  return true;
}

const Property kProperties[] = {
    {"size", [](ReportPageBuilder& b, QSHFTValue r) { QS().SetValueNumber(r, b.style().size); },
     [](ReportPageBuilder& b, QSHFTValue v) {
       // The way through Fixed rounds the size to a value Fixed can hold, so the script reads back
       // exactly the size that is kept.
       b.style().size = Fixed::FromDouble(QS().ValueAsNumber(v)).ToDouble();
       return true;
     }},
    {"style",
     [](ReportPageBuilder& b, QSHFTValue r) {
       const SXAtom style = b.style().style;
       // A style that was never set reads as this name instead of an empty text.
       QS().SetValueString(r, style == kNullAtom ? "DefaultNoteText" : gHost.core->AtomText(style));
     },
     [](ReportPageBuilder& b, QSHFTValue v) {
       // The engine hands out a copy that belongs to this function, so it is freed once the atom
       // is made. A null copy is interned as the empty text.
       char* text = QS().ValueToStringCopy(v);
       b.style().style = gHost.core->InternAtom(text == nullptr ? "" : text);
       QS().FreeEngineString(text);
       return true;
     }},
    {"color", [](ReportPageBuilder& b, QSHFTValue r) { ColorInto(r, b.style().color); },
     [](ReportPageBuilder& b, QSHFTValue v) { return ColorFrom(v, b.style().color); }},
    {"assocColor", [](ReportPageBuilder& b, QSHFTValue r) { ColorInto(r, b.style().assocColor); },
     [](ReportPageBuilder& b, QSHFTValue v) { return ColorFrom(v, b.style().assocColor); }},
    {"assocOpacity",
     [](ReportPageBuilder& b, QSHFTValue r) { QS().SetValueNumber(r, b.style().assocOpacity); },
     [](ReportPageBuilder& b, QSHFTValue v) {
       // Narrowed to float, so 0.1 is kept as about 0.100000001 and a script should not compare it
       // exactly.
       b.style().assocOpacity = static_cast<float>(QS().ValueAsNumber(v));
       return true;
     }},
    {"joinAssocs", [](ReportPageBuilder& b, QSHFTValue r) { QS().SetValueBool(r, b.joinAssocs()); },
     [](ReportPageBuilder& b, QSHFTValue v) {
       b.SetJoinAssocs(QS().ValueAsBool(v));
       return true;
     }},
    {"absIndent",
     [](ReportPageBuilder& b, QSHFTValue r) {
       // Rounded to Fixed on reading only; the setter passes the script's number on unchanged.
       QS().SetValueNumber(r, Fixed::FromDouble(b.GetAbsIndent()).ToDouble());
     },
     [](ReportPageBuilder& b, QSHFTValue v) {
       b.SetAbsIndent(QS().ValueAsNumber(v));
       return true;
     }},
    {"columns",
     [](ReportPageBuilder& b, QSHFTValue r) {
       CAgg widths;
       const std::vector<double> columns = b.GetColumnWidths();
       for (std::size_t i = 0; i < columns.size(); ++i)
         widths.ElementAt(static_cast<std::int32_t>(i)) = CAgg(columns[i]);
       CAggToQSValue(r, widths);
     },
     [](ReportPageBuilder& b, QSHFTValue v) {
       CAgg given;
       QSValueToCAgg(given, v, false);
       std::vector<double> widths;
       // A value that is not an array leaves the list empty, and SetColumns is still called with
       // it.
       if (given.GetKind() == kAggArray)
         for (std::size_t i = 0; i < given.AsArray().size(); ++i) {
           // A copy, because ConvertTo changes the value in place.
           CAgg width = given.AsArray()[i];
           width.ConvertTo(kAggDouble);
           widths.push_back(width.AsDouble());
         }
       b.SetColumns(widths);
       return true;
     }},
};

// Once the report is delivered, each property of the table reads as false, whatever its usual
// type.
bool GetProperty(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void* data) {
  const auto* property = static_cast<const Property*>(data);
  ReportPageBuilder* builder = BuilderOf(self);
  if (builder == nullptr) {
    QS().SetValueBool(result, false);
    return true;
  }
  return Run(engine, property->name, [&] {
    property->get(*builder, result);
    return true;
  });
}

// Setting a property of a delivered report is ignored without an error. The property's name stands
// as the place in any error that Run throws.
bool SetProperty(QSHFTContext engine, QSHFTObject self, QSHFTValue value, void* data) {
  const auto* property = static_cast<const Property*>(data);
  ReportPageBuilder* builder = BuilderOf(self);
  if (builder == nullptr) return true;
  return Run(engine, property->name, [&] { return property->set(*builder, value); });
}

// The flag lives in NativeReport and not in the builder, so it can still be read and set after the
// report is delivered.
bool GetIgnoreLayers(QSHFTContext, QSHFTObject self, QSHFTValue result, void*) {
  NativeReport* native = NativeOf(self);
  QS().SetValueBool(result, native != nullptr && native->ignoreAnnotLayers);
  return true;
}
bool SetIgnoreLayers(QSHFTContext, QSHFTObject self, QSHFTValue value, void*) {
  if (NativeReport* native = NativeOf(self)) native->ignoreAnnotLayers = QS().ValueAsBool(value);
  return true;
}

// Frees what Construct released into the private data. For a delivered report the builder is
// already gone and only the small struct remains.
void Finalise(QSHFTObject object) {
  // An unfinished report goes with its document.
  delete NativeOf(object);
}

struct Method {
  const char* name;
  QSHFTMethodProc proc;
};
// Construct adds each row to every new object, so a further method needs only its function and a
// row here.
const Method kMethods[] = {
    {"writeText", &WriteText},
    {"writeImage", &WriteImage},
    {"indent", &Indent},
    {"outdent", &Outdent},
    {"divide", &Divide},
    {"breakPage", &BreakPage},
    {"setHeaderText", &SetHeader},
    {"setFooterText", &SetFooter},
    {"open", &Open},
    {"save", &Save},
    {"mail", &Mail},
    {"print", &Print},
};

bool Construct(QSHFTContext engine, QSHFTObject object, QSHFTObject args, void*) {
  const CQS::Val media(engine), box(engine);
  QSHFTArgSpec specs[] = {{"aMedia", kQSHFTAnyType, kQSHFTOptionalArg, media.handle()},
                          {"aBBox", kQSHFTAnyType, kQSHFTOptionalArg, box.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kClassName, args, specs)) return false;
  return Run(engine, kClassName, [&] {
    // An omitted box is passed to the builder as a null pointer, which leaves the choice of size
    // to it.
    const std::optional<FixedRect> mediaBox = RectOf(media);
    const std::optional<FixedRect> contentBox = RectOf(box);
    auto native = std::make_unique<NativeReport>();
    // Comes before anything is attached: if the builder cannot be made, the object gets neither
    // private data nor a finalizer.
    native->builder = ReportPageBuilder::Create(mediaBox ? &*mediaBox : nullptr,
                                                contentBox ? &*contentBox : nullptr);
    // Ownership passes from the unique_ptr to the script object here, and the finalizer set next
    // is what deletes the report.
    QS().SetPrivateData(object, kNativeKey, native.release());
    QS().SetFinalizer(object, &Finalise);
    for (const Method& method : kMethods) QS().AddMethod(object, method.name, method.proc, nullptr);
    // The rows are static, so the pointers stay valid as long as any object may call back. The
    // cast only fits the untyped callback data; the accessors read the row as const again.
    for (const Property& property : kProperties)
      QS().AddPropertyAccessors(object, property.name, &GetProperty, &SetProperty,
                                const_cast<Property*>(&property));
    QS().AddPropertyAccessors(object, "ignoreAnnotLayers", &GetIgnoreLayers, &SetIgnoreLayers,
                              nullptr);
    return true;
  });
}

// Runs for each engine that starts and passes on whether the class could be registered.
bool OnEngineStart(QSHFTContext engine, void*) { return AddReportClass(engine); }

}  // namespace

bool AddReportClass(QSHFTContext engine) {
  // An engine start hook answers false: the engine runs without the class.
  return Guarded(false, WarnOnError("give the script engine the Report class", ""), [&] {
    QS().RegisterClass(engine, kClassName, &Construct, nullptr);
    return true;
  });
}

// Only adds the hook; the class itself is registered when an engine starts. The host's script
// table must be in place before this call.
void RegisterReportClass() { QS().AddEngineInitHook(&OnEngineStart, nullptr, nullptr); }

}  // namespace vidadi
