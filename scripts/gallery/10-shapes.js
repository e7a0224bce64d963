// Squares and circles: plain, dashed, cloudy, filled and translucent.
// Band: the top of each page (y 660 to 760 from the box's bottom left).
(function (doc) {
  var styles = [
    {type: "Square"},
    {type: "Square", style: "D", dash: [3, 2], width: 2},
    {type: "Square", borderEffectStyle: "C", borderEffectIntensity: 1, fillColor: ["RGB", 1, 1, 0.6]},
    {type: "Circle", fillColor: ["RGB", 0.6, 0.8, 1]},
    {type: "Circle", borderEffectStyle: "C", borderEffectIntensity: 2},
    {type: "Circle", opacity: 0.5, fillColor: ["RGB", 0, 0.6, 0], width: 3},
  ];
  for (var page = 0; page < doc.pageCount; page++) {
    var box = galleryBox(doc, page);
    styles.forEach(function (s, i) {
      var p = {page: page, strokeColor: ["RGB", 0.8, 0, 0], author: "Gallery", contents: s.type};
      for (var key in s) p[key] = s[key];
      var x = box[0] + 30 + i * 95, y = box[1] + 670;
      p.rect = [x, y, x + 80, y + 70];
      doc.addAnnot(p);
    });
  }
})(this);
