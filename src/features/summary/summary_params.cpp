#include "features/summary/summary_params.h"

#include <algorithm>
#include <cctype>

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr double kA4Width = 595;
constexpr double kA4Height = 842;

double FixedPoints(SXCabinet cabinet, const char* key, double fallback) {
  const std::int32_t raw =
      gHost.sxExtra->CabinetGetInt(cabinet, key, Fixed::FromDouble(fallback).raw);
  return Fixed::FromRaw(raw).ToDouble();
}

}  // namespace

SummaryParams SummaryParams::Defaults() {
  SummaryParams params;
  char language[8] = {};
  gHost.verdView->GetLanguageCode(language, sizeof language);
  if (std::string(language) == "JPN") {
    params.paperWidth = kA4Width;
    params.paperHeight = kA4Height;
  }
  return params;
}

SummaryParams SummaryParams::CompletedFrom(SXCabinet c) const {
  SummaryParams p = *this;
  if (c == nullptr) return p;
  const SXExtraTable& x = *gHost.sxExtra.table;
  p.sortBy = x.CabinetGetInt(c, "SortBy", sortBy);
  if (const char* path = x.CabinetGetString(c, "OutputPath")) p.outputPath = path;
  p.saveInOriginalDir = x.CabinetGetBool(c, "SaveInOriginalDir", saveInOriginalDir);
  p.print = x.CabinetGetBool(c, "Print", print);
  p.useSeqNum = x.CabinetGetBool(c, "UseSeqNum", useSeqNum);
  p.twoUp = x.CabinetGetBool(c, "TwoUp", twoUp);
  p.scale = x.CabinetGetDouble(c, "Scale", scale);
  p.noDoc = x.CabinetGetBool(c, "NoDoc", noDoc);
  p.includeAll = x.CabinetGetBool(c, "IncludeAll", includeAll);
  p.includeEmptyPages = x.CabinetGetBool(c, "IncludeEmptyPages", includeEmptyPages);
  p.fontSize = x.CabinetGetInt(c, "FontSize", fontSize);
  p.startPage = x.CabinetGetInt(c, "StartPage", startPage);
  p.endPage = x.CabinetGetInt(c, "EndPage", endPage);
  p.assocColor[0] = x.CabinetGetDouble(c, "AssocColor:1", assocColor[0]);
  p.assocColor[1] = x.CabinetGetDouble(c, "AssocColor:2", assocColor[1]);
  p.assocColor[2] = x.CabinetGetDouble(c, "AssocColor:3", assocColor[2]);
  p.assocOpacity = x.CabinetGetDouble(c, "AssocOpacity", assocOpacity);
  p.paperWidth = FixedPoints(c, "PaperWidth", paperWidth);
  p.paperHeight = FixedPoints(c, "PaperHeight", paperHeight);
  return p;
}

void SummaryParams::WriteTo(SXCabinet c) const {
  const SXExtraTable& x = *gHost.sxExtra.table;
  x.CabinetPutInt(c, "SortBy", sortBy);
  if (!outputPath.empty()) x.CabinetPutString(c, "OutputPath", outputPath.c_str());
  x.CabinetPutBool(c, "SaveInOriginalDir", saveInOriginalDir);
  x.CabinetPutBool(c, "Print", print);
  x.CabinetPutBool(c, "UseSeqNum", useSeqNum);
  x.CabinetPutBool(c, "TwoUp", twoUp);
  x.CabinetPutDouble(c, "Scale", scale);
  x.CabinetPutBool(c, "NoDoc", noDoc);
  x.CabinetPutBool(c, "IncludeAll", includeAll);
  x.CabinetPutBool(c, "IncludeEmptyPages", includeEmptyPages);
  x.CabinetPutInt(c, "FontSize", fontSize);
  x.CabinetPutInt(c, "StartPage", startPage);
  x.CabinetPutInt(c, "EndPage", endPage);
  x.CabinetPutString(c, "AssocColor:0", "RGB");
  x.CabinetPutDouble(c, "AssocColor:1", assocColor[0]);
  x.CabinetPutDouble(c, "AssocColor:2", assocColor[1]);
  x.CabinetPutDouble(c, "AssocColor:3", assocColor[2]);
  x.CabinetPutDouble(c, "AssocOpacity", assocOpacity);
  x.CabinetPutInt(c, "PaperWidth", Fixed::FromDouble(paperWidth).raw);
  x.CabinetPutInt(c, "PaperHeight", Fixed::FromDouble(paperHeight).raw);
}

std::string SummaryFileName(const std::string& name) {
  std::string base = name;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) {
    std::string ending = name.substr(dot + 1);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == "pdf") base = name.substr(0, dot);
  }
  return base + ".summ.pdf";
}

}  // namespace vidadi
