// mutool run peer-list.js IN: the reading of list.js, done by MuPDF; prints the count.
var doc = new PDFDocument(scriptArgs[0]), n = 0, chars = 0;
for (var p = 0; p < doc.countPages(); p++)
  doc.loadPage(p).getAnnotations().forEach(function (a) { n++; chars += (a.getType() + a.getAuthor() + a.getContents()).length; });
print(n);
