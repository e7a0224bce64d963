// mutool run peer-create.js IN OUT COUNT TYPES ONE_PAGE: the comments of create.js, made by MuPDF.
// TYPES is a comma-separated list; ONE_PAGE is 1 to put every comment on page 0.
var doc = new PDFDocument(scriptArgs[0]), count = +scriptArgs[2], types = scriptArgs[3].split(",");
var pages = scriptArgs[4] == "1" ? 1 : doc.countPages();
var markup = ["Highlight", "Underline", "StrikeOut"];
for (var p = 0; p < pages; p++) {
  var page = doc.loadPage(p);
  for (var i = p; i < count; i += pages) {
    var type = types[i % types.length], x = 50 + i * 7 % 400, y = 50 + i * 13 % 650, a = page.createAnnotation(type);
    if (type == "Line") a.setLine([x, y], [x + 100, y + 30]);
    else if (type == "Polygon") a.setVertices([[x, y], [x + 100, y], [x + 50, y + 30]]);
    else if (type == "Ink") a.setInkList([[x, y, x + 50, y + 30, x + 100, y]]);
    else if (markup.indexOf(type) >= 0) a.setQuadPoints([[x, y, x + 100, y, x, y + 12, x + 100, y + 12]]);
    else a.setRect([x, y, x + 100, y + 30]);
    a.setColor([1, 0, 0]); a.setAuthor("Reviewer " + i % 7); a.setContents("Comment number " + i);
  }
  page.update();
}
doc.save(scriptArgs[1], "compress");
