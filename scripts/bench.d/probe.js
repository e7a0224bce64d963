// Prints, one a line, the comment types that addAnnot can make: each is tried once.
ALL_TYPES.forEach(function (type) {
  try {
    var made = this.addAnnot(CommentProps(type, 0, 0));
    if (made && made.type == type) console.log(type);
  } catch (e) {}
}, this);
