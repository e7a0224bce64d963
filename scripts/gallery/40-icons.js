// Notes, sounds and file attachments: every icon of each kind, in several
// colours and one translucent row. Band: y 300 to 420 from the box's bottom.
(function (doc) {
  // Sounds and attachments need their data to be valid comments. The gallery
  // is run from the source tree's root; elsewhere they are left without it.
  function withData(props, key, path) {
    props[key] = path;
    try {
      return doc.addAnnot(props);
    } catch (e) {
      delete props[key];
      return doc.addAnnot(props);
    }
  }
  var sound = "scripts/gallery/chime.wav", file = "scripts/gallery/40-icons.js";
  var noteIcons = ["Note", "Comment", "Insert", "Check", "Circle", "Cross", "RightPointer",
                   "RightArrow", "UpArrow", "UpLeftArrow", "Star", "Help", "Key", "Paragraph",
                   "NewParagraph"];
  var soundIcons = ["Speaker", "Mic", "Ear"];
  var attachIcons = ["PushPin", "Graph", "Tag", "Paperclip"];
  for (var page = 0; page < doc.pageCount; page++) {
    var box = galleryBox(doc, page);
    var x0 = box[0] + 30, y0 = box[1];
    noteIcons.forEach(function (icon, i) {
      doc.addAnnot({type: "Text", page: page, noteIcon: icon, author: "Gallery", contents: icon,
                    point: [x0 + i * 36, y0 + 418]});
      doc.addAnnot({type: "Text", page: page, noteIcon: icon, author: "Gallery",
                    strokeColor: ["RGB", 0.2, 0.2, 0.45], point: [x0 + i * 36, y0 + 388]});
    });
    soundIcons.forEach(function (icon, i) {
      withData({type: "Sound", page: page, soundIcon: icon, author: "Gallery",
                point: [x0 + i * 36, y0 + 352]}, "soundPath", sound);
    });
    attachIcons.forEach(function (icon, i) {
      withData({type: "FileAttachment", page: page, attachIcon: icon, author: "Gallery",
                point: [x0 + 126 + i * 36, y0 + 352]}, "attachmentPath", file);
    });
    var styled = [
      {strokeColor: ["RGB", 1, 0.5, 0]}, {strokeColor: ["RGB", 0, 0.6, 0.2]},
      {strokeColor: ["RGB", 0.8, 0, 0]}, {strokeColor: ["G", 0.7]},
      {opacity: 0.5}, {strokeColor: ["RGB", 0.3, 0.5, 1], opacity: 0.6},
    ];
    styled.forEach(function (s, i) {
      var p = {type: "Text", page: page, author: "Gallery", noteIcon: "Comment",
               point: [x0 + 300 + i * 36, y0 + 352]};
      for (var key in s) p[key] = s[key];
      doc.addAnnot(p);
    });
    // Changed after creation: the rectangle follows the new icon.
    var changed = doc.addAnnot({type: "Text", page: page, author: "Gallery",
                                point: [x0 + 516, y0 + 352]});
    changed.noteIcon = "Paragraph";
    var mic = withData({type: "Sound", page: page, point: [x0, y0 + 322]}, "soundPath", sound);
    mic.soundIcon = "Mic";
    mic.strokeColor = ["RGB", 0.5, 0, 0.5];
    var clip = withData({type: "FileAttachment", page: page, point: [x0 + 36, y0 + 322],
                         strokeColor: ["RGB", 0, 0.4, 0.8]}, "attachmentPath", file);
    clip.attachIcon = "Paperclip";
  }
})(this);
