// Text boxes: a plain box, a filled cloudy box, a callout with an arrow,
// a typewriter line and a rich-text box, each reading upright on screen.
// Band: y 60 to 170 from the box's bottom left.
(function (doc) {
  // Pages 0 to 3 are turned by 0, 90, 180 and 270 degrees; page 4 is not.
  var items = [
    {w: 100, h: 50, p: {contents: "A plain text box"}},
    {w: 100, h: 50, p: {width: 2, borderEffectStyle: "C", borderEffectIntensity: 1,
                        fillColor: ["RGB", 1, 1, 0.75], contents: "Filled and cloudy"}},
    {w: 100, h: 40, callout: true,
     p: {intent: "FreeTextCallout", lineEnding: "OpenArrow", strokeColor: ["RGB", 0.8, 0, 0],
         contents: "A callout with an arrow"}},
    {w: 125, h: 14, p: {intent: "FreeTextTypewriter", width: 0, contents: "Typed on the page"}},
    {w: 100, h: 90, p: {fillColor: ["RGB", 0.85, 0.95, 1], alignment: 1,
                        richContents: [{text: "Rich ", fontWeight: 700},
                                       {text: "text", fontStyle: "italic",
                                        textColor: ["RGB", 0.8, 0, 0]},
                                       {text: " in a centred box"}]}},
  ];
  for (var page = 0; page < doc.pageCount; page++) {
    var box = galleryBox(doc, page);
    var turn = page < 4 ? page * 90 : 0;
    var sideways = turn == 90 || turn == 270;
    var x = box[0] + 20;
    items.forEach(function (item) {
      // On a turned page the box is turned too, so that it is wide on screen.
      var w = sideways ? item.h : item.w, h = sideways ? item.w : item.h;
      var bottom = box[1] + (item.callout ? 110 : 165 - h);
      var p = {type: "FreeText", page: page, author: "Gallery", textSize: 10,
               strokeColor: ["RGB", 0, 0, 0.6], rect: [x, bottom, x + w, bottom + h]};
      for (var key in item.p) p[key] = item.p[key];
      if (item.callout) {
        // From below the box, ending on the middle of its bottom edge.
        var cx = x + w / 2;
        p.callout = [cx - 30, box[1] + 65, cx, bottom - 12, cx, bottom];
      }
      doc.addAnnot(p);
      x += w + 12;
    });
  }
})(this);
