#include "host/document/content/page_element_ops.h"

#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "host/document/content/page_elements.h"
#include "host/document/objects/handle_table.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_copier.h"
#include "host/document/objects/object_refs.h"
#include "host/document/streams/stream_encoders.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {
namespace {

/// What a page-content handle stands for.
struct PDERecord {
  enum class Kind { kContent, kElement, kNewPath, kColorSpace, kOwnElement };
  Kind kind = Kind::kContent;
  // kContent: the parsed content, its document, and handles of its elements.
  std::unique_ptr<PageContent> content;
  LowLevelDocument* doc = nullptr;
  std::map<const ContentElement*, PDEObject> elementHandles;
  // kElement: an element its content owns.
  const ContentElement* element = nullptr;
  // kOwnElement: an element of no content, whose area is kept in `path`.
  // kNewPath: a path not yet inserted.
  std::unique_ptr<ContentElement> path;
  std::string segments;
  std::string paint;
  std::string state;
  // kColorSpace: a device space by name.
  std::string spaceName;
};

HandleTable<PDERecord, PDEObject>& Records() {
  static HandleTable<PDERecord, PDEObject> records;
  return records;
}

PDERecord& RecordOf(PDEObject handle, PDERecord::Kind kind, const char* operation) {
  PDERecord* record = Records().Find(handle);
  if (record == nullptr || record->kind != kind) {
    RaiseError(kErrBadParameter,
               std::string(operation) +
                   ": the page-content handle is released, unknown or of another kind");
  }
  return *record;
}

template <typename Handle>
PDERecord& RecordOf(Handle handle, PDERecord::Kind kind, const char* operation) {
  return RecordOf(AsPDEObject(handle), kind, operation);
}

/// A number as content streams spell it, whatever the locale.
std::string Num(Fixed value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.ToDouble(),
                                 std::chars_format::fixed, 4)
                       .ptr;
  std::string text(buffer.data(), end);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

constexpr double kLargest = 32767.0;

struct DeviceSpace {
  const char* name;
  int components;
  const char* fillOp;
  const char* strokeOp;
};
constexpr std::array<DeviceSpace, 3> kDeviceSpaces{
    {{"DeviceGray", 1, "g", "G"}, {"DeviceRGB", 3, "rg", "RG"}, {"DeviceCMYK", 4, "k", "K"}}};

const DeviceSpace& SpaceOf(PDEColorSpace space, const char* operation) {
  const std::string& name = RecordOf(space, PDERecord::Kind::kColorSpace, operation).spaceName;
  for (const DeviceSpace& device : kDeviceSpaces) {
    if (name == device.name) return device;
  }
  RaiseError(kErrBadParameter, std::string(operation) + ": unknown color space " + name);
}

std::string ColorOperator(PDEColorSpace space, const Fixed* values, bool stroke,
                          const char* operation) {
  const DeviceSpace& device = SpaceOf(space, operation);
  std::string text;
  for (int i = 0; i < device.components; ++i) text += Num(values[i]) + " ";
  return text + (stroke ? device.strokeOp : device.fillOp) + "\n";
}

void ForgetElementHandle(PDERecord& content, const ContentElement* element) {
  const auto found = content.elementHandles.find(element);
  if (found == content.elementHandles.end()) return;
  Records().Take(found->second);
  content.elementHandles.erase(found);
}

}  // namespace

namespace pdfedit {

PDEContent ContentFromStreams(ZilObj contents, ZilObj resources) {
  constexpr const char* kOperation = "PDFEditRead.ContentFromStreams";
  return GuardHostOp(kOperation, [&] {
    ObjectRef streams = ResolveObject(contents, kOperation);
    ObjectRef dict = ResolveObject(resources, kOperation);
    LowLevelDocument* doc = streams.doc != nullptr ? streams.doc : dict.doc;
    std::string source = streams.doc != nullptr ? DescribeObject(streams) : "no contents";
    auto record = std::make_unique<PDERecord>();
    record->kind = PDERecord::Kind::kContent;
    record->doc = doc;
    try {
      record->content = ParsePageContent(streams.object, dict.object, source);
    } catch (const std::exception& error) {
      RaiseError(kErrBadParameter, std::string(kOperation) + ": " + source +
                                       " cannot be read as page content: " + error.what());
    }
    return reinterpret_cast<PDEContent>(Records().Add(std::move(record)));
  });
}

PDEElement ElementAt(PDEContent content, std::int32_t index) {
  constexpr const char* kOperation = "PDFEditRead.ElementAt";
  return GuardHostOp(kOperation, [&]() -> PDEElement {
    PDERecord& record = RecordOf(content, PDERecord::Kind::kContent, kOperation);
    auto& elements = record.content->elements;
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) return nullptr;
    const ContentElement* element = elements[static_cast<std::size_t>(index)].get();
    auto found = record.elementHandles.find(element);
    if (found == record.elementHandles.end()) {
      auto made = std::make_unique<PDERecord>();
      made->kind = PDERecord::Kind::kElement;
      made->element = element;
      found = record.elementHandles.emplace(element, Records().Add(std::move(made))).first;
    }
    return reinterpret_cast<PDEElement>(found->second);
  });
}

void ElementBBox(PDEElement element, FixedRect* outBox) {
  constexpr const char* kOperation = "PDFEditRead.ElementBBox";
  GuardHostOp(kOperation, [&] {
    PDERecord* own = Records().Find(AsPDEObject(element));
    PDERecord& record = own != nullptr && own->kind == PDERecord::Kind::kOwnElement
                            ? *own
                            : RecordOf(element, PDERecord::Kind::kElement, kOperation);
    if (outBox == nullptr) RaiseError(kErrBadParameter, std::string(kOperation) + ": no box");
    const PageArea& area =
        record.kind == PDERecord::Kind::kOwnElement ? record.path->area : record.element->area;
    if (area.unbounded) {
      *outBox = {Fixed::FromDouble(-kLargest), Fixed::FromDouble(kLargest),
                 Fixed::FromDouble(kLargest), Fixed::FromDouble(-kLargest)};
    } else if (area.empty) {
      *outBox = {};
    } else {
      *outBox = {Fixed::FromDouble(area.left), Fixed::FromDouble(area.top),
                 Fixed::FromDouble(area.right), Fixed::FromDouble(area.bottom)};
    }
  });
}

void Release(PDEObject object) {
  constexpr const char* kOperation = "PDFEditRead.Release";
  GuardHostOp(kOperation, [&] {
    PDERecord* record = Records().Find(object);
    if (record == nullptr)
      RaiseError(kErrBadParameter, std::string(kOperation) + ": the handle is released or unknown");
    if (record->kind == PDERecord::Kind::kElement)
      RaiseError(kErrBadParameter, std::string(kOperation) +
                                       ": an element of a content is released with the content");
    for (const auto& [element, handle] : record->elementHandles) Records().Take(handle);
    Records().Take(object);
  });
}

PDEElement AdoptElement(PageArea area) {
  auto record = std::make_unique<PDERecord>();
  record->kind = PDERecord::Kind::kOwnElement;
  record->path = std::make_unique<ContentElement>();
  record->path->area = area;
  return reinterpret_cast<PDEElement>(Records().Add(std::move(record)));
}

void ReleaseOwnElement(PDEElement element, const char* operation) {
  if (element == nullptr) return;
  RecordOf(element, PDERecord::Kind::kOwnElement, operation);
  Records().Take(AsPDEObject(element));
}

PDEElement NewPath() {
  return GuardHostOp("PDFEditWrite.NewPath", [] {
    auto record = std::make_unique<PDERecord>();
    record->kind = PDERecord::Kind::kNewPath;
    record->path = std::make_unique<ContentElement>();
    return reinterpret_cast<PDEElement>(Records().Add(std::move(record)));
  });
}

void AddPathSegment(PDEElement path, std::int32_t kind, Fixed x1, Fixed y1, Fixed x2, Fixed y2,
                    Fixed x3, Fixed y3) {
  constexpr const char* kOperation = "PDFEditWrite.AddPathSegment";
  GuardHostOp(kOperation, [&] {
    PDERecord& record = RecordOf(path, PDERecord::Kind::kNewPath, kOperation);
    PageArea& area = record.path->area;
    const auto add = [&](Fixed x, Fixed y) { area.Add(x.ToDouble(), y.ToDouble()); };
    switch (kind) {
      case kPDEMoveTo:
      case kPDELineTo:
        record.segments += Num(x1) + " " + Num(y1) + (kind == kPDEMoveTo ? " m\n" : " l\n");
        add(x1, y1);
        break;
      case kPDECurveTo:
        record.segments += Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " + Num(x3) +
                           " " + Num(y3) + " c\n";
        add(x1, y1);
        add(x2, y2);
        add(x3, y3);
        break;
      case kPDERect:
        record.segments += Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " re\n";
        add(x1, y1);
        add(x1 + x2, y1 + y2);
        break;
      case kPDEClosePath:
        record.segments += "h\n";
        break;
      default:
        RaiseError(kErrBadParameter,
                   std::string(kOperation) + ": unknown segment kind " + std::to_string(kind));
    }
  });
}

void SetPathPaint(PDEElement path, std::uint32_t paint) {
  constexpr const char* kOperation = "PDFEditWrite.SetPathPaint";
  GuardHostOp(kOperation, [&] {
    PDERecord& record = RecordOf(path, PDERecord::Kind::kNewPath, kOperation);
    const bool stroke = (paint & kPDEStroke) != 0;
    const bool evenOdd = (paint & kPDEEvenOddFill) != 0;
    const bool fill = evenOdd || (paint & kPDEFill) != 0;
    if (fill && stroke)
      record.paint = evenOdd ? "B*" : "B";
    else if (fill)
      record.paint = evenOdd ? "f*" : "f";
    else
      record.paint = stroke ? "S" : "n";
  });
}

void SetGState(PDEElement element, const PDEGraphicState* state, std::size_t size) {
  constexpr const char* kOperation = "PDFEditWrite.SetGState";
  GuardHostOp(kOperation, [&] {
    PDERecord& record = RecordOf(element, PDERecord::Kind::kNewPath, kOperation);
    if (state == nullptr || size != sizeof(PDEGraphicState))
      RaiseError(kErrBadParameter, std::string(kOperation) +
                                       ": the state record is missing or of size " +
                                       std::to_string(size));
    std::string text;
    if ((state->set & kPDELineWidth) != 0) text += Num(state->lineWidth) + " w\n";
    if ((state->set & kPDEFillColor) != 0)
      text += ColorOperator(state->fillSpace, state->fillColor, false, kOperation);
    if ((state->set & kPDEStrokeColor) != 0)
      text += ColorOperator(state->strokeSpace, state->strokeColor, true, kOperation);
    record.state = text;
  });
}

PDEColorSpace ColorSpaceByName(SXAtom name) {
  constexpr const char* kOperation = "PDFEditWrite.ColorSpaceByName";
  return GuardHostOp(kOperation, [&] {
    const std::string text = NameText(NameObject(name));
    bool known = false;
    for (const DeviceSpace& device : kDeviceSpaces) known = known || text == device.name;
    if (!known)
      RaiseError(kErrBadParameter,
                 std::string(kOperation) + ": " + text + " is not a device color space");
    auto record = std::make_unique<PDERecord>();
    record->kind = PDERecord::Kind::kColorSpace;
    record->spaceName = text;
    return reinterpret_cast<PDEColorSpace>(Records().Add(std::move(record)));
  });
}

void InsertElement(PDEContent content, std::int32_t after, PDEElement element) {
  constexpr const char* kOperation = "PDFEditWrite.InsertElement";
  GuardHostOp(kOperation, [&] {
    PDERecord& target = RecordOf(content, PDERecord::Kind::kContent, kOperation);
    PDERecord& path = RecordOf(element, PDERecord::Kind::kNewPath, kOperation);
    auto& elements = target.content->elements;
    if (after < -1 || after >= static_cast<std::int32_t>(elements.size()))
      RaiseError(kErrBadIndex, std::string(kOperation) + ": no element " + std::to_string(after) +
                                   " in " + target.content->source);
    // The new element keeps its state to itself.
    path.path->body =
        "q\n" + path.state + path.segments + (path.paint.empty() ? "n" : path.paint) + "\nQ\n";
    elements.insert(elements.begin() + (after + 1), std::move(path.path));
    Records().Take(AsPDEObject(element));
  });
}

void RemoveElement(PDEContent content, std::int32_t index) {
  constexpr const char* kOperation = "PDFEditWrite.RemoveElement";
  GuardHostOp(kOperation, [&] {
    PDERecord& record = RecordOf(content, PDERecord::Kind::kContent, kOperation);
    auto& elements = record.content->elements;
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
      RaiseError(kErrBadIndex, std::string(kOperation) + ": no element " + std::to_string(index) +
                                   " in " + record.content->source);
    const auto position = elements.begin() + index;
    std::string state = (*position)->state;
    ForgetElementHandle(record, position->get());
    elements.erase(elements.begin() + index);
    // Its state operators still apply to what follows.
    if (static_cast<std::size_t>(index) < elements.size())
      elements[static_cast<std::size_t>(index)]->state.insert(0, state);
    else
      record.content->trailingState.insert(0, state);
  });
}

void ContentToStreams(PDEContent content, std::uint32_t flags, ZilDoc target, ZilObj* outContents,
                      ZilObj* outResources) {
  constexpr const char* kOperation = "PDFEditWrite.ContentToStreams";
  GuardHostOp(kOperation, [&] {
    PDERecord& record = RecordOf(content, PDERecord::Kind::kContent, kOperation);
    LowLevelDocument& document = DocumentOf(target, kOperation);
    if (outContents == nullptr || outResources == nullptr)
      RaiseError(kErrBadParameter, std::string(kOperation) + ": no place for the results");
    std::string text = record.content->Text();
    QPDFObjectHandle stream = document.pdf().newStream();
    if ((flags & kPDEContentCompress) != 0)
      stream.replaceStreamData(EncodeForFilter("FlateDecode", text),
                               QPDFObjectHandle::newName("/FlateDecode"),
                               QPDFObjectHandle::newNull());
    else
      stream.replaceStreamData(text, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    QPDFObjectHandle resources = record.content->resources;
    if (!resources.isNull() && record.doc != nullptr) {
      ObjectCopier copier(*record.doc, document, record.doc != &document);
      resources = copier.Copy(resources);
    }
    document.MarkChanged(stream);
    *outContents = WrapObject(document, stream);
    *outResources = resources.isNull() ? ZilObj{} : WrapObject(document, resources);
  });
}

std::size_t LivePageElementHandles() { return Records().size(); }

}  // namespace pdfedit
}  // namespace verdant
