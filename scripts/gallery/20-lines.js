// Polygons (plain, dashed, cloudy, filled, borderless) and polylines with
// every line ending at both ends, in every border style.
// Band: y 540 to 650 from the box's bottom left.
(function (doc) {
  var polygons = [
    {},
    {style: "D", dash: [4, 2], width: 2},
    {borderEffectStyle: "C", borderEffectIntensity: 1},
    {fillColor: ["RGB", 0.6, 0.8, 1]},
    {borderEffectStyle: "C", borderEffectIntensity: 2, fillColor: ["RGB", 1, 1, 0.6], width: 1.5},
    {fillColor: ["RGB", 0, 0.6, 0], opacity: 0.5, width: 3},
    // No border: a cloud without a line is the plainly filled shape.
    {fillColor: ["RGB", 1, 0.7, 0.7], width: 0, borderEffectStyle: "C", borderEffectIntensity: 1},
  ];
  var endings = ["None", "Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow",
                 "ROpenArrow", "RClosedArrow", "Butt", "Slash"];
  var lineStyles = [{}, {style: "D", dash: [3, 2]}, {width: 2}];
  for (var page = 0; page < doc.pageCount; page++) {
    var box = galleryBox(doc, page);
    polygons.forEach(function (s, i) {
      var x = box[0] + 25 + i * 82, y = box[1] + 600;
      var p = {type: "Polygon", page: page, strokeColor: ["RGB", 0, 0.3, 0.7], author: "Gallery",
               contents: "Polygon " + i,
               vertices: [[x, y], [x + 36, y + 42], [x + 72, y + 10], [x + 50, y - 5], [x + 18, y + 8]]};
      for (var key in s) p[key] = s[key];
      doc.addAnnot(p);
    });
    endings.forEach(function (name, i) {
      var x = box[0] + 25 + i * 57, y = box[1] + 548;
      var p = {type: "PolyLine", page: page, strokeColor: ["RGB", 0.7, 0.1, 0.1], author: "Gallery",
               contents: name, arrowBegin: name, arrowEnd: name, fillColor: ["RGB", 1, 0.8, 0.2],
               vertices: [[x, y], [x + 20, y + 30], [x + 42, y + 8]]};
      var s = lineStyles[i % lineStyles.length];
      for (var key in s) p[key] = s[key];
      doc.addAnnot(p);
    });
  }
})(this);
