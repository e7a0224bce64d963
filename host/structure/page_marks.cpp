#include "host/structure/page_marks.h"

#include <qpdf/QPDFPageObjectHelper.hh>

#include <functional>
#include <list>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/font_metrics.h"

namespace verdant {

namespace {

constexpr std::size_t kKeptPages = 8;

struct KeptPage {
  std::uintptr_t doc = 0;
  QPDFObjGen page;
  std::size_t fingerprint = 0;
  PageMarks areas;
};

std::list<KeptPage>& Kept() {
  static std::list<KeptPage> kept;
  return kept;
}

/// Tells content streams apart: the same streams with the same bytes.
std::size_t Fingerprint(QPDFObjectHandle contents) {
  std::size_t hash = 0;
  const auto add = [&](QPDFObjectHandle stream) {
    if (!stream.isStream()) return;
    const std::shared_ptr<Buffer> data = stream.getRawStreamData();
    const std::string_view bytes(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    hash = hash * 31 + std::hash<std::string_view>{}(bytes) + stream.getObjectID();
  };
  if (contents.isArray()) {
    for (QPDFObjectHandle item : contents.getArrayAsVector()) add(item);
  } else {
    add(contents);
  }
  return hash;
}

}  // namespace

const PageMarks& MarkedAreasOfPage(LowLevelDocument& doc, QPDFObjectHandle page) {
  QPDFObjectHandle contents = page.getKey("/Contents");
  const std::size_t fingerprint = Fingerprint(contents);
  std::list<KeptPage>& kept = Kept();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->doc != doc.serial() || it->page != page.getObjGen()) continue;
    if (it->fingerprint == fingerprint) {
      kept.splice(kept.begin(), kept, it);
      return kept.front().areas;
    }
    kept.erase(it);
    break;
  }
  KeptPage read{doc.serial(), page.getObjGen(), fingerprint, {}};
  try {
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
    read.areas.page =
        ParseMarkedContentAreas(contents, resources, &MetricsOfFont, &read.areas.forms);
  } catch (const std::exception& e) {
    RaiseError(kErrBadPageContent, "reading the marked content of page object " +
                                       page.getObjGen().unparse(' ') + " of " + doc.name() + ": " +
                                       e.what());
  }
  kept.push_front(std::move(read));
  if (kept.size() > kKeptPages) kept.pop_back();
  return kept.front().areas;
}

}  // namespace verdant
