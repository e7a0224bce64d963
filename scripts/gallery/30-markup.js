// Text markups, ink strokes and stamps.
// Band: y 430 to 530 from the box's bottom left.
(function (doc) {
  function quad(x, y, w, h) {  // upper left, upper right, lower left, lower right
    return [x, y + h, x + w, y + h, x, y, x + w, y];
  }
  function wave(x, y, w, h, n) {  // one stroke, n points of a sine
    var points = [];
    for (var i = 0; i <= n; i++)
      points.push([x + w * i / n, y + h / 2 + h / 2 * Math.sin(i / n * 2 * Math.PI)]);
    return points;
  }
  var markups = [
    {type: "Highlight", strokeColor: ["RGB", 1, 0.9, 0], quads: [quad(30, 510, 170, 12)]},
    {type: "Underline", strokeColor: ["RGB", 0, 0.3, 0.9], quads: [quad(30, 490, 170, 12)]},
    {type: "StrikeOut", strokeColor: ["RGB", 0.9, 0, 0], quads: [quad(30, 470, 170, 12)]},
    {type: "Squiggly", strokeColor: ["RGB", 0, 0.6, 0], quads: [quad(30, 450, 80, 12), quad(120, 446, 80, 20)]},
    // Over the underline and the strike-out: the highlighter darkens what it covers.
    {type: "Highlight", strokeColor: ["RGB", 0.4, 1, 0.4], opacity: 0.8,
     quads: [quad(150, 486, 50, 10), quad(150, 466, 50, 10)]},
    {type: "Highlight", strokeColor: ["RGB", 1, 0.6, 0.8], quads: [quad(30, 432, 170, 10)]},
  ];
  var inks = [
    {width: 1, gestures: [wave(220, 500, 90, 24, 24)]},
    {width: 3, strokeColor: ["RGB", 0, 0, 0.8], gestures: [wave(220, 465, 90, 24, 24)]},
    {width: 6, strokeColor: ["RGB", 0.6, 0, 0.6], opacity: 0.6,
     gestures: [wave(320, 480, 90, 40, 30), [[330, 440], [360, 455], [390, 440]]]},
    {width: 2, style: "D", dash: [4, 2], strokeColor: ["RGB", 0, 0.5, 0.5],
     gestures: [[[220, 440], [260, 450], [300, 438]], [[305, 445]]]},
  ];
  for (var page = 0; page < doc.pageCount; page++) {
    var box = galleryBox(doc, page);
    function place(p) {
      var copy = {page: page, author: "Gallery"};
      for (var key in p) copy[key] = p[key];
      return copy;
    }
    function moved(points) {
      return points.map(function (p) { return [p[0] + box[0], p[1] + box[1]]; });
    }
    markups.forEach(function (m) {
      var p = place(m);
      p.contents = m.type;
      p.quads = m.quads.map(function (q) {
        return q.map(function (v, i) { return v + box[i % 2]; });
      });
      doc.addAnnot(p);
    });
    inks.forEach(function (m) {
      var p = place(m);
      p.type = "Ink";
      p.contents = "Ink " + m.width;
      if (!p.strokeColor) p.strokeColor = ["RGB", 0.8, 0, 0];
      p.gestures = m.gestures.map(moved);
      doc.addAnnot(p);
    });
    // Stamps whose pictures the stamp catalogue will supply show a crossed box.
    [{AP: "Approved", rect: [430, 480, 580, 520]},
     {AP: "Draft", rect: [450, 435, 530, 470], rotate: 90}].forEach(function (s) {
      var p = place(s);
      p.type = "Stamp";
      p.rect = [s.rect[0] + box[0], s.rect[1] + box[1], s.rect[2] + box[0], s.rect[3] + box[1]];
      doc.addAnnot(p);
    });
  }
})(this);
