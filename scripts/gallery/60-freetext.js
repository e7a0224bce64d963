// Text boxes: a plain box, a filled cloudy box, a callout with an arrow,
// a typewriter line and a rich-text box.
// Band: y 60 to 170 from the box's bottom left.
(function (doc) {
  for (var page = 0; page < doc.pageCount; page++) {
    var box = galleryBox(doc, page);
    var x0 = box[0], y0 = box[1];
    var common = {page: page, author: "Gallery", textSize: 10, strokeColor: ["RGB", 0, 0, 0.6]};
    var make = function (extra) {
      var p = {};
      for (var key in common) p[key] = common[key];
      for (var key2 in extra) p[key2] = extra[key2];
      return doc.addAnnot(p);
    };
    make({type: "FreeText", rect: [x0 + 20, y0 + 110, x0 + 130, y0 + 165],
          contents: "A plain text box"});
    make({type: "FreeText", rect: [x0 + 145, y0 + 110, x0 + 255, y0 + 165], width: 2,
          borderEffectStyle: "C", borderEffectIntensity: 1, fillColor: ["RGB", 1, 1, 0.75],
          contents: "Filled, cloudy"});
    make({type: "FreeText", intent: "FreeTextCallout", rect: [x0 + 330, y0 + 120, x0 + 440, y0 + 165],
          callout: [x0 + 275, y0 + 70, x0 + 318, y0 + 142.5, x0 + 330, y0 + 142.5],
          lineEnding: "OpenArrow", strokeColor: ["RGB", 0.8, 0, 0],
          contents: "A callout pointing down left"});
    make({type: "FreeText", intent: "FreeTextTypewriter", rect: [x0 + 20, y0 + 65, x0 + 200, y0 + 80],
          width: 0, contents: "Typed onto the page"});
    make({type: "FreeText", rect: [x0 + 460, y0 + 65, x0 + 590, y0 + 165],
          fillColor: ["RGB", 0.85, 0.95, 1], alignment: 1,
          richContents: [{text: "Rich ", fontWeight: 700},
                         {text: "text", fontStyle: "italic", textColor: ["RGB", 0.8, 0, 0]}]});
  }
})(this);
