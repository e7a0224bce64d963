// The properties of the i-th comment of the workload, shared by the probe and create scripts.
var ALL_TYPES = ["Text", "FreeText", "Line", "Square", "Circle", "Polygon", "Ink", "Highlight", "Underline", "StrikeOut"];
var MARKUP_TYPES = ["Highlight", "Underline", "StrikeOut"];

function CommentProps(type, i, page) {
  var x = 50 + i * 7 % 400, y = 50 + i * 13 % 650;
  var p = {type: type, page: page, strokeColor: ["RGB", 1, 0, 0], author: "Reviewer " + i % 7, contents: "Comment number " + i};
  if (type == "Text") p.point = [x, y];
  else if (type == "Line") p.points = [[x, y], [x + 100, y + 30]];
  else if (type == "Polygon") p.vertices = [[x, y], [x + 100, y], [x + 50, y + 30]];
  else if (type == "Ink") p.gestures = [[[x, y], [x + 50, y + 30], [x + 100, y]]];
  else if (MARKUP_TYPES.indexOf(type) >= 0) p.quads = [[x, y + 12, x + 100, y + 12, x, y, x + 100, y]];
  else p.rect = [x, y, x + 100, y + 30];
  return p;
}
