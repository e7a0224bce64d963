/*
 * Builds small PDFs from annotation dictionaries written as PDF text and keeps them in a temporary
 * folder for as long as the CommentFiles object lives. Write makes blank pages, then the
 * annotations, then links both together and saves.
 */
#include "tests/panel/comment_files.h"

#include <unistd.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace verdant::testing {

// The process id keeps test programs running side by side apart. Objects within one process share
// the folder, so only one should live at a time.
CommentFiles::CommentFiles()
    : folder_(std::filesystem::temp_directory_path() /
              ("verdant-panel-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(folder_);
}

CommentFiles::~CommentFiles() { std::filesystem::remove_all(folder_); }

std::string CommentFiles::Write(const std::string& name, int pages,
                                const std::vector<CommentEntry>& comments) {
  QPDF pdf;
  pdf.emptyPDF();
  for (int page = 0; page < pages; ++page)
    pdf.addPage(pdf.makeIndirectObject(QPDFObjectHandle::parse(
                    "<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>")),
                false);
  // All annotations exist before any is linked, so a reply may name a later entry, even in a
  // circle. Being indirect, they are referred to by /IRT and /Annots and not copied.
  std::vector<QPDFObjectHandle> made;
  for (const CommentEntry& comment : comments)
    made.push_back(pdf.makeIndirectObject(QPDFObjectHandle::parse(comment.dictionary)));
  std::vector<std::vector<QPDFObjectHandle>> perPage(static_cast<std::size_t>(pages));
  for (std::size_t at = 0; at < comments.size(); ++at) {
    // The index must lie within the list, as nothing checks it; a page out of range throws at the
    // at() below.
    if (comments[at].inReplyTo >= 0) made[at].replaceKey("/IRT", made[comments[at].inReplyTo]);
    QPDFObjectHandle page = pdf.getAllPages().at(comments[at].page);
    made[at].replaceKey("/P", page);
    perPage[comments[at].page].push_back(made[at]);
  }
  std::vector<QPDFObjectHandle> all = pdf.getAllPages();
  // A page without comments gets an empty array.
  for (int page = 0; page < pages; ++page)
    all.at(page).replaceKey("/Annots", QPDFObjectHandle::newArray(perPage[page]));
  const std::string path = (folder_ / name).string();
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

// The last entry's 3 is the index of Cy's note, so entries put in before that note would shift it.
// That reply has no /C, and the panel tests rely on these dates, colours and positions for their
// expected orders.
std::vector<CommentEntry> ReviewedComments() {
  return {
      {0,
       "<< /Type /Annot /Subtype /Square /Rect [100 600 200 700] /C [1 0 0] /T (Ann)"
       " /M (D:20261201100000Z) /Contents (red square) /NM (square) >>"},
      {0,
       "<< /Type /Annot /Subtype /Text /Rect [300 650 320 670] /C [0 0 1] /T (Bob)"
       " /M (D:20261202100000Z) /Contents (blue note) /NM (bob) >>"},
      {0,
       "<< /Type /Annot /Subtype /Circle /Rect [100 300 200 400] /C [0 1 0] /T (Ann)"
       " /M (D:20261202120000Z) /Contents (green circle) /NM (circle) >>"},
      {1,
       "<< /Type /Annot /Subtype /Text /Rect [100 650 120 670] /C [1 1 0] /T (Cy)"
       " /M (D:20261130080000Z) /Contents (yellow note) /NM (cy) >>"},
      {1,
       "<< /Type /Annot /Subtype /Text /Rect [100 650 120 670] /T (Bob)"
       " /M (D:20261203090000Z) /Contents (reply to cy) /NM (reply) >>",
       3},
  };
}

}  // namespace verdant::testing
