#pragma once
// CZDMCollSumm: the Summarize Comments dialog. The user chooses how a
// comment summary is laid out (comments only; the document and its comments
// with numbers, with connector lines on separate pages, or side by side), the
// paper, the order, which comments and pages, the text size, the connector
// lines' colour and opacity, and where the summary file goes. The dialog
// works on its caller's parameters: it reads them when it opens and writes
// them back only when OK is accepted.

#include <cstdint>
#include <string>
#include <vector>

#include "features/summary/summary_params.h"
#include "string_ids.h"
#include "ui/toolkit/verd_zdm_dialog.h"

namespace vidadi {

class CVerdZDMDialog;
class CSummIconItem;

/// The layouts the dialog offers, as its layout number.
enum class SummaryLayout : std::int32_t {
  kCommentsOnly = 0,
  kSequenceNumbers = 1,
  kConnectorLines = 2,
  kSideBySide = 3,
};

/// A paper the dialog offers: the localized name and the size in points.
struct SummaryPaper {
  StringId name;
  double width;
  double height;
};
inline constexpr std::size_t kLetterPaper = 8;

/// What the dialog edits. Without `destination` the sequence handles the
/// output and the destination items are hidden; without a document the page
/// range is.
struct SummaryDialogChoices {
  SummaryParams* params;
  bool destination;
  PDDoc doc;
};

class CZDMCollSumm : public CVerdZDMDialog {
 public:
  explicit CZDMCollSumm(SummaryDialogChoices choices);
  ~CZDMCollSumm() override;

  void SetupItems() override;
  bool Validate() override;
  void Apply() override;
  void OnClose() override;
  ZDMRect GetSavedBounds() override;
  void SaveBounds(const ZDMRect& bounds) override;

  /// A bound item changed at the user's hand.
  void ItemChanged(std::int32_t code);
  /// The destination items as the destination pop-up says.
  void RefreshDestination();
  SummaryLayout layout() const { return layout_; }

 private:
  void FillPapers();
  void FillSortOrders();
  void SetupPageRange();
  void SetupConnector();
  void ShowConnectorItems(bool shown);
  void ChooseFolder();
  bool SameFolderSelected() const;
  std::int32_t PageCount() const;

  SummaryDialogChoices choices_;
  std::string folder_;
  SummaryLayout layout_ = SummaryLayout::kConnectorLines;
  class ChangeItem;
  std::vector<ChangeItem*> bound_;
  struct ColorButton;
  ColorButton* color_ = nullptr;
  CSummIconItem* picture_ = nullptr;  // the chosen layout's picture
};

/// Runs the dialog modally over the front window (its printing variant when
/// the summary is to be printed); true when the user pressed OK and the
/// choices were accepted, and then they are in `choices.params`.
bool RunSummarizeDialog(bool print, SummaryDialogChoices choices);

}  // namespace vidadi
