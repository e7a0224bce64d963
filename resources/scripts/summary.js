// Comment summaries: the document method ANsummarize lays out a summary of
// the document's comments through a Report and saves it.
var HostDocMethods = typeof HostDocMethods === "object" ? HostDocMethods : {};

(function () {
  "use strict";

  var BASE_SIZE = 14;          // points before the font scale
  var TITLE_SIZE = 18;
  var HEADING_SIZE = 16;
  var REPLY_INDENT = 18;
  var SORT_PAGE = 1, SORT_AUTHOR = 3, SORT_DATE = 4, SORT_TYPE = 5;
  var LISTED = 3;              // getVidadi's filter mode of the comments list

  var TYPE_NAMES = {
    Text: "Note", FreeText: "Text Box", Line: "Line", Square: "Rectangle", Circle: "Oval",
    Polygon: "Polygon", PolyLine: "Polygonal Line", Ink: "Pencil", Highlight: "Highlight",
    Underline: "Underline", StrikeOut: "Cross-Out", Squiggly: "Squiggly Underline",
    Caret: "Inserted Text", Stamp: "Stamp", FileAttachment: "File Attachment", Sound: "Sound",
    Redact: "Redaction"
  };

  // Kinds that share a subtype and differ by intent (both spellings of the
  // typewriter's).
  var INTENT_NAMES = {
    PolygonCloud: "Cloud", FreeTextCallout: "Callout", FreeTextTypewriter: "Typewriter",
    FreeTextTypeWriter: "Typewriter"
  };

  function typeName(annot) {
    return INTENT_NAMES[text(annot.intent)] || TYPE_NAMES[annot.type] || annot.type;
  }

  function pad(n) { return (n < 10 ? "0" : "") + n; }

  function dateText(value) {
    var d = value instanceof Date ? value : (value ? new Date(value) : null);
    if (!d || isNaN(d.getTime())) return "";
    return d.getFullYear() + "-" + pad(d.getMonth() + 1) + "-" + pad(d.getDate()) + " " +
        pad(d.getHours()) + ":" + pad(d.getMinutes());
  }

  function text(value) { return value === undefined || value === null ? "" : String(value); }

  function sortKey(annot, sortBy) {
    switch (sortBy) {
      case SORT_AUTHOR: return text(annot.author).toLowerCase();
      case SORT_DATE: var d = annot.modDate; return d instanceof Date ? d.getTime() : text(d);
      case SORT_TYPE: return text(typeName(annot));
      default: return 0;
    }
  }

  // Top of the page first, then left to right.
  function byPlace(a, b) {
    var ra = a.rect || [0, 0, 0, 0], rb = b.rect || [0, 0, 0, 0];
    var ta = Math.max(ra[1], ra[3]), tb = Math.max(rb[1], rb[3]);
    if (ta !== tb) return tb - ta;
    return Math.min(ra[0], ra[2]) - Math.min(rb[0], rb[2]);
  }

  // Threads of the comments: each first comment with its replies, parents
  // before their replies whatever order the replies were listed in. A reply
  // whose comment is missing starts a thread of its own.
  function threads(annots) {
    var byName = {}, children = {}, roots = [];
    annots.forEach(function (a) { if (a.name) byName[a.name] = a; });
    annots.forEach(function (a) {
      var parent = a.inReplyTo ? byName[a.inReplyTo] : undefined;
      if (parent && parent !== a) {
        (children[a.inReplyTo] = children[a.inReplyTo] || []).push(a);
      } else {
        roots.push(a);
      }
    });
    var placed = {};
    function walk(annot, depth, into) {
      if (annot.name && placed[annot.name]) return;  // a loop of replies
      if (annot.name) placed[annot.name] = true;
      into.push({ annot: annot, depth: depth });
      (children[annot.name] || []).forEach(function (r) { walk(r, depth + 1, into); });
    }
    var result = roots.map(function (root) { var t = []; walk(root, 0, t); return t; });
    // Replies whose chain never reaches a first comment (a loop) go last.
    annots.forEach(function (a) {
      if (a.name && !placed[a.name]) { var t = []; walk(a, 0, t); result.push(t); }
    });
    return result;
  }

  function span(value, size, bold) {
    var s = { text: value, textSize: size };
    if (bold) s.fontWeight = 700;
    return s;
  }

  function describe(entry, number, scale) {
    var a = entry.annot;
    var head = (number ? number + ". " : "") + typeName(a) + "   " +
        text(a.author) + "   " + dateText(a.modDate);
    var body = text(a.contents);
    var spans = [span(head, BASE_SIZE, true)];
    if (body) spans.push(span("\n" + body, BASE_SIZE, false));
    return spans;
  }

  HostDocMethods.ANsummarize = function (doc, title, sortBy, unused, path, fileSystem, print,
                                         twoUp, seqNum, fontScale, noDoc, include, paperWidth,
                                         paperHeight, emptyPages, startPage, endPage,
                                         assocColor, assocOpacity) {
    var target = doc || this;
    // The pictures of the pages show every comment with its appearance.
    target.syncVidadIcan();
    var pages = target.pageCount;
    var first = Math.max(0, startPage || 0);
    var last = endPage === undefined || endPage < 0 ? pages - 1 : Math.min(endPage, pages - 1);
    var width = paperWidth || 612, height = paperHeight || 792;
    if (twoUp && !noDoc) {
      // A page's picture and its comments side by side: the paper lies on its side.
      var longer = Math.max(width, height);
      height = Math.min(width, height);
      width = longer;
    }
    var report = new Report([0, 0, width, height]);
    report.size = fontScale || 1;
    if (assocColor) { try { report.assocColor = assocColor; } catch (e) { /* keeps black */ } }
    if (assocOpacity !== undefined) report.assocOpacity = assocOpacity;
    report.joinAssocs = !!twoUp && !noDoc;

    // Every comment, or (without "all") those the comments list shows
    // through its filter.
    var all = target.getVidadi(-1, 0, false, include === undefined ? LISTED : include) || [];
    var number = 0;
    // The threads of each page first: the footer counts the comments the
    // summary shows, those of the pages chosen.
    var plan = [], shown = 0;
    for (var at = first; at <= last; ++at) {
      var onPage = all.filter(function (a) { return a.page === at; });
      var threaded = threads(onPage.sort(byPlace));
      if (sortBy === SORT_AUTHOR || sortBy === SORT_DATE || sortBy === SORT_TYPE) {
        threaded.sort(function (x, y) {
          var kx = sortKey(x[0].annot, sortBy), ky = sortKey(y[0].annot, sortBy);
          return kx < ky ? -1 : kx > ky ? 1 : 0;
        });
      }
      threaded.forEach(function (thread) { shown += thread.length; });
      plan.push({ page: at, groups: threaded, empty: onPage.length === 0 });
    }
    report.setHeaderText([span(text(title) + " \u2014 comments", TITLE_SIZE, true)]);
    report.setFooterText([span("Summary of " + shown + " comments", BASE_SIZE, false)]);
    plan.forEach(function (entry) {
      var page = entry.page, groups = entry.groups;
      if (entry.empty && emptyPages === false) return;
      // In the layouts with pictures the heading brings its page's picture along.
      var heading = [span("Page " + (page + 1), HEADING_SIZE, true)];
      if (noDoc) report.writeText(heading); else report.writeText(heading, target, page);
      if (groups.length === 0) {
        report.writeText([span("No comments", BASE_SIZE, false)]);
        return;
      }
      groups.forEach(function (thread) {
        thread.forEach(function (entry) {
          var isReply = entry.depth > 0;
          var label = isReply ? 0 : ++number;
          if (isReply) report.indent(REPLY_INDENT * entry.depth);
          var spans = describe(entry, seqNum && !noDoc ? label : 0);
          if (noDoc || isReply) {
            report.writeText(spans);
          } else {
            report.writeText(spans, target, page, entry.annot.rect, !seqNum,
                             seqNum ? String(label) : undefined);
          }
          if (isReply) report.outdent(REPLY_INDENT * entry.depth);
        });
        report.divide(0.5);
      });
    });
    if (print) {
      // The print dialog chooses the printer and the pages.
      report.print(true);
      return true;
    }
    if (!path) throw new Error("ANsummarize: the document has no folder to save the summary in");
    report.save(path, fileSystem);
    return path;
  };
})();
