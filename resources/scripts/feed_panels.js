// Feed panels of the script library. The plug-in registers each driver put
// under HostFeedPanels as the tracker's panel of that name; a feed chooses
// one with its Inbox feedUI extension. A review server's feed of its
// reviews, for one:
//
//   <rss version="2.0" xmlns:inbox="http://vidadi.example/Verdant/RSS/Inbox/">
//     <channel><inbox:feedUI>urn://vidadi/ReviewFeed</inbox:feedUI> ...
//
// shows in the tracker as a table of its reviews, newest first, with a
// filter field, the chosen review's summary (with a link to the review and
// one that lists its reviewer's reviews) and a toolbar; a double-click on
// a review lists its reviewer's reviews too.
var HostFeedPanels = typeof HostFeedPanels === "object" ? HostFeedPanels : {};

(function (panels) {
  "use strict";

  var PANEL = "urn://vidadi/ReviewFeed";

  function text(value) { return value === undefined || value === null ? "" : String(value); }

  function two(n) { return (n < 10 ? "0" : "") + n; }

  // A feed date (a Date or a text) as a PDF date, which the table shows in
  // the reader's form and sorts by.
  function pdfDate(value) {
    if (value instanceof Date && !isNaN(value.getTime()))
      return "D:" + value.getUTCFullYear() + two(value.getUTCMonth() + 1) +
             two(value.getUTCDate()) + two(value.getUTCHours()) + two(value.getUTCMinutes()) +
             two(value.getUTCSeconds()) + "Z";
    return text(value);
  }

  function time(item) {
    var date = item && item.ModDate;
    if (date instanceof Date) return date.getTime();
    var parsed = Date.parse(text(date));
    return isNaN(parsed) ? 0 : parsed;
  }

  function itemsOf(feed) { return feed && feed.Items && feed.Items.length ? feed.Items : []; }

  // The rows of the items whose title or author holds the filter text (and
  // that are not read yet, with newOnly), newest first: [index, title,
  // author, date, state].
  function rowsOf(feed, filter, newOnly) {
    var items = itemsOf(feed), wanted = text(filter).toLowerCase(), rows = [], order = [];
    for (var n = 0; n < items.length; n++) order.push(n);
    order.sort(function (a, b) { return time(items[b]) - time(items[a]) || a - b; });
    for (var k = 0; k < order.length; k++) {
      var i = order[k];
      var item = items[i] || {};
      var title = text(item.Title), author = text(item.Author);
      if (wanted && (title + " " + author).toLowerCase().indexOf(wanted) < 0) continue;
      if (newOnly && item.IsRead) continue;
      rows.push([String(i), title, author, pdfDate(item.ModDate), item.IsRead ? "" : "New"]);
    }
    return rows;
  }

  function escaped(value) {
    return text(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                      .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
  }

  // The chosen review as a small page: its title, its reviewer (a link that
  // lists the reviewer's reviews), its text without markup, and a link to
  // the review itself, which opens in the browser.
  function summaryOf(item) {
    if (!item) return "";
    var description = text(item.Description)
        .replace(/<\/?(b|i|em|strong|span|a|code)\b[^>]*>/gi, "")
        .replace(/<[^>]*>/g, " ").replace(/\s+/g, " ");
    if (description.length > 400) description = description.substring(0, 400) + "\u2026";
    var page = "<p><b>" + escaped(item.Title) + "</b>";
    if (item.Author)
      page += " \u2014 <a href=\"verdant:internal?from=" + encodeURIComponent(text(item.Author)) +
              "\">" + escaped(item.Author) + "</a>";
    page += "</p>";
    if (description) page += "<p>" + escaped(description) + "</p>";
    if (/^https?:\/\//i.test(text(item.Link)))
      page += "<p><a href=\"" + escaped(item.Link) + "\">Open the review</a></p>";
    return page;
  }

  function authorsOf(feed) {
    var items = itemsOf(feed), seen = {}, names = [];
    for (var i = 0; i < items.length; i++) {
      var name = text(items[i] && items[i].Author);
      if (name && !seen[name]) {
        seen[name] = true;
        names.push(name);
      }
    }
    return names.sort();
  }

  function reviewTable() {
    return {
      filter: "",
      description: {
        name: "Reviews",
        align_children: "align_fill",
        elements: [
          { type: "view", align_children: "align_row", elements: [
            { type: "static_text", item_id: "flab", name: "Filter:" },
            { type: "edit_text", item_id: "filt", width: 280 },
            { type: "button", item_id: "clea", name: "Show All" }
          ] },
          { type: "static_text", item_id: "coun", name: "", width: 520 },
          { type: "mclv", item_id: "tabl", width: 560, height: 300 },
          { type: "html_view", item_id: "summ", width: 560, height: 90 }
        ]
      },
      initialize: function (view) {
        this.view = view;
        state.table = this;
        this.show();
      },
      show: function () {
        if (!this.view) return;
        var feed = this.view.getFeed();
        var rows = rowsOf(feed, this.filter, state.newOnly), all = itemsOf(feed).length;
        this.view.load({
          tabl: { vHeadings: ["Index", "Review", "From", ["Date", "Date"], "State"],
                  bHideFirst: true, vItems: rows, nSortColumn: -1, nSelectedRow: -1,
                  cSortColumnKey: "ReviewFeedPanel" },
          coun: feed ? (rows.length === all ? all + " reviews"
                                            : rows.length + " of " + all + " reviews shown")
                     : "Choose a review feed in the list."
        });
        // The table chooses again the row at the place last chosen; the
        // summary follows whatever row that is now.
        var chosen = (this.view.store().tabl || {}).vItems || [];
        this.view.load({ summ: chosen.length ? summaryOf(itemsOf(feed)[Number(chosen[0])]) : "" });
      },
      filt: function (view) {
        this.filter = text(view.store().filt);
        this.show();
      },
      // Lists the reviews of one reviewer only.
      showFrom: function (name) {
        if (!this.view) return;
        this.filter = text(name);
        this.view.load({ filt: this.filter });
        this.show();
      },
      clea: function (view) {
        this.filter = "";
        view.load({ filt: "" });
        this.show();
      },
      tabl: function (view, event) {
        var items = itemsOf(view.getFeed());
        var item = items[Number(event.cRowData)];
        if (event.cClickType === "doubleClick") {
          if (item && item.Author) this.showFrom(item.Author);
          return;
        }
        view.load({ summ: event.cClickType === "select" ? summaryOf(item) : "" });
      },
      handleLink: function (view, url) {
        var from = /^verdant:internal\?from=(.*)$/.exec(text(url));
        if (from) this.showFrom(decodeURIComponent(from[1]));
      },
      onSelectionChanged: function () { this.show(); },
      destroy: function () {
        this.view = undefined;
        if (state.table === this) state.table = undefined;
      }
    };
  }

  // What the panel remembers lives here, out of every other script's reach:
  // the driver itself is frozen, so that no document's script can replace
  // what the program calls.
  var state = { table: undefined, newOnly: false };

  panels[PANEL] = Object.freeze({
    getItemTip: function (selection) {
      var item = selection.item;
      return item ? text(item.Title) + (item.Author ? " \u2014 " + text(item.Author) : "") : "";
    },
    shouldSort: function () { return true; },
    // Newest first.
    sortCompare: function (selection, a, b) { return time(a) > time(b); },
    createContext: function () { return reviewTable(); },
    createToolBar: function () {
      return [
        { cName: "ReviewFeed:NewOnly", cDisplayName: "New Reviews Only",
          cTip: "List only the reviews not read yet",
          onEnabled: function (selection) { return selection !== undefined; },
          onExecute: function () {
            state.newOnly = true;
            if (state.table) state.table.show();
          } },
        { cName: "ReviewFeed:AllReviews", cDisplayName: "All Reviews",
          cTip: "List every review again",
          onEnabled: function (selection) { return selection !== undefined; },
          onExecute: function () {
            state.newOnly = false;
            if (state.table) state.table.showFrom("");
          } },
        { cType: "separator", cName: "ReviewFeed:Separator" },
        // A reviewer's name, typed or chosen: lists that reviewer's reviews.
        { cType: "textbutton", cName: "ReviewFeed:Reviewer", cDisplayName: "Show Reviewer",
          getEntries: function (selection) { return selection ? authorsOf(selection.feed) : []; },
          onExecute: function (selection, name) {
            if (state.table) state.table.showFrom(name);
          } }
      ];
    }
  });
})(HostFeedPanels);
