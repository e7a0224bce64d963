#pragma once
// What the page-content tests share: a sample document whose pages the
// tests draw on, saved files checked by qpdf and rendered by two renderers,
// and the rendered pixels read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/document/sample_pdfs.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi::content_tests {

SXAtom A(const char* name);
Fixed F(double value);
std::string StreamText(ZilObj stream);

/// A picture from pdftoppm's PPM output.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  /// The colour at (x, y), y counted from the top, as 0xRRGGBB.
  std::uint32_t At(int x, int y) const;
};

/// The first page of a rendering at 72 dpi (one pixel per point).
Picture RenderPage(const std::string& pdf, int page, const std::filesystem::path& folder);

class DrawnPageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Draws on the page: a red square at (100, 600)-(200, 700), a blue one
  /// at (400, 100)-(500, 200), and a line of Helvetica text at (100, 400).
  void DrawPicture(PDPage page);
  /// Saves the document into the test's output folder, checks it with
  /// qpdf and renders every page with pdftoppm (PNG) and mutool.
  std::string SaveChecked(const std::string& name) { return SaveChecked(doc_, name); }
  std::string SaveChecked(PDDoc doc, const std::string& name);
  std::filesystem::path Folder() const;
  ZilDoc Zil() const;

  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

}  // namespace vidadi::content_tests
