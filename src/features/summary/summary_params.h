#pragma once
// The parameters of the "Summarize" command as its "Params" cabinet holds
// them, with their defaults.

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace vidadi {

struct SummaryParams {
  std::int32_t sortBy = 1;  // 1 page, 3 author, 4 date, 5 type, else the document's order
  std::string outputPath;   // a folder; empty when none is chosen
  bool saveInOriginalDir = true;
  bool print = false;
  bool useSeqNum = true;  // false: connector lines
  bool twoUp = false;
  double scale = 1.0;
  bool noDoc = false;
  bool includeAll = true;
  bool includeEmptyPages = true;
  std::int32_t fontSize = 2;  // 1 small, 2 medium, 3 large
  std::int32_t startPage = 0;
  std::int32_t endPage = -1;  // the last page
  double assocColor[3] = {0, 0, 0};
  double assocOpacity = 1.0;
  double paperWidth = 612;
  double paperHeight = 792;

  /// The defaults, with A4 paper where the user interface is Japanese.
  static SummaryParams Defaults();
  /// Entries missing from the cabinet keep the values of `this`.
  SummaryParams CompletedFrom(SXCabinet params) const;
  /// Writes every entry into the cabinet.
  void WriteTo(SXCabinet params) const;
};

/// The summary file of a document file: its name without a ".pdf" ending
/// of any case (other endings stay), then ".summ.pdf".
std::string SummaryFileName(const std::string& documentFileName);

}  // namespace vidadi
