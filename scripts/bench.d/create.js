// Adds COUNT comments cycling through TYPES, spread over all pages or all on page 0 (ONE_PAGE).
// COUNT, TYPES and ONE_PAGE are set by the caller.
for (var i = 0; i < COUNT; i++)
  this.addAnnot(CommentProps(TYPES[i % TYPES.length], i, ONE_PAGE ? 0 : i % this.pageCount));
