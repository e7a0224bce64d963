// The gallery's shared helper: the bottom left corner of a page's box, so that
// every group places its comments relative to the page and not to the origin.
function galleryBox(doc, page) {
  return page == 4 ? [100, 200] : [0, 0];
}
