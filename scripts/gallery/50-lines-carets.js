// Lines with every ending, leader lines on both sides, dashed and thick;
// carets with each symbol; redaction marks filled, unfilled and over
// several areas.
// Band: y 180 to 290 from the box's bottom left.
(function (doc) {
  var endings = ["None", "Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow",
                 "ROpenArrow", "RClosedArrow", "Butt", "Slash"];
  var styles = [{}, {style: "D", dash: [3, 2]}, {width: 2}];
  var leaders = [
    {leaderLength: 12, leaderExtend: 4, leaderOffset: 3},
    {leaderLength: -12, leaderExtend: 4, leaderOffset: 3, style: "D", dash: [4, 2]},
    {leaderLength: 8, leaderExtend: 0, leaderOffset: 0, width: 2, opacity: 0.5},
  ];
  for (var page = 0; page < doc.pageCount; page++) {
    var box = galleryBox(doc, page);
    var x0 = box[0], y0 = box[1];
    endings.forEach(function (name, i) {
      var x = x0 + 25 + i * 57, y = y0 + 252;
      var p = {type: "Line", page: page, strokeColor: ["RGB", 0.1, 0.3, 0.7], author: "Gallery",
               contents: name, arrowBegin: name, arrowEnd: name, fillColor: ["RGB", 1, 0.8, 0.2],
               points: [[x, y], [x + 40, y + 28]]};
      var s = styles[i % styles.length];
      for (var key in s) p[key] = s[key];
      doc.addAnnot(p);
    });
    leaders.forEach(function (s, i) {
      var x = x0 + 25 + i * 110, y = y0 + 222;
      var p = {type: "Line", page: page, strokeColor: ["RGB", 0.6, 0, 0.4], author: "Gallery",
               intent: "LineDimension", arrowBegin: "ClosedArrow", arrowEnd: "ClosedArrow",
               contents: ["90 mm", "", "Top"][i], doCaption: true, captionStyle: i == 2 ? "Top" : "Inline",
               fillColor: ["RGB", 0.6, 0, 0.4], points: [[x, y], [x + 90, y]]};
      for (var key in s) p[key] = s[key];
      doc.addAnnot(p);
    });
    ["None", "P", "S"].forEach(function (symbol, i) {
      var x = x0 + 30 + i * 60, y = y0 + 183;
      doc.addAnnot({type: "Caret", page: page, rect: [x, y, x + 12, y + 18], author: "Gallery",
                    strokeColor: ["RGB", 0, 0, 1], caretSymbol: symbol, contents: "Caret " + symbol});
    });
    doc.addAnnot({type: "Caret", page: page, rect: [x0 + 210, y0 + 183, x0 + 220, y0 + 201],
                  strokeColor: ["RGB", 0.8, 0, 0], caretSymbol: "P", author: "Gallery"});
    doc.addAnnot({type: "Redact", page: page, fillColor: ["RGB", 0, 0, 0], author: "Gallery",
                  rect: [x0 + 360, y0 + 190, x0 + 410, y0 + 240]});
    doc.addAnnot({type: "Redact", page: page, author: "Gallery", overlayText: "Gone",
                  textColor: ["RGB", 1, 0, 0], textSize: 0, rect: [x0 + 420, y0 + 190,
                  x0 + 470, y0 + 240]});
    var q = function (l, b, r, t) { return [l, t, r, t, l, b, r, b]; };
    doc.addAnnot({type: "Redact", page: page, fillColor: ["RGB", 0.2, 0.5, 0.2], author: "Gallery",
                  quads: [q(x0 + 482, y0 + 222, x0 + 582, y0 + 236),
                          q(x0 + 482, y0 + 203, x0 + 552, y0 + 217),
                          q(x0 + 482, y0 + 186, x0 + 570, y0 + 198)]});
  }
})(this);
