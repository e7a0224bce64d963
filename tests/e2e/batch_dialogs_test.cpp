// Script dialogs and script tool buttons in batch runs, driven by item id
// from an answers script (--dialogs): every kind of item with its values
// both ways, the call-backs, the dialog object's methods, pages that
// replace a running dialog, and what bad descriptions and icons come to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/batch_folder_test.h"

namespace {

using verdant::e2e::BatchFolderTest;

constexpr int kPageSide = 200;

// Each test pairs two scripts: the batch script opens dialogs, and the answers script's
// answerDialog(d) is called with the dialog shown and works its items by id. Both print to the
// same output, so comparing run.out also checks the order in which the two took turns.
class BatchDialogsTest : public BatchFolderTest {
 protected:
  BatchDialogsTest() : BatchFolderTest("dialogs", kPageSide) {}

  /// Runs the script with these answers.
  verdant::e2e::ProgramRun Ask(const std::string& script, const std::string& answers) {
    // Write puts the answers into the test's folder and its result serves as the option's
    // argument. The file name is fixed, so a second Ask in one test replaces the first one's
    // answers.
    return Batch(script, "in.pdf", {"--dialogs", Write("answers.js", answers)});
  }
};

// One dialog of every kind of item: the values the script loads are what
// the answers see, and what the answers change is what "store" gives back.
constexpr const char* kEveryItem = R"js(
var icon = { width: 2, height: 2, read: function (n) { return "ff0000ff00ff00ff0000ffffffffffff"; } };
var monitor = {
  initialize: function (d) {
    d.load({ "name": "Ann", "note": "two\nlines", "agre": true, "rbt1": true,
             "lst1": { "Red": 1, "Green": -2, "Blue": -3 },
             "pop1": { "Small": -1, "Medium": 2 },
             "hier": { "Fruit": { "Apple": 3, "Pear": -4 }, "Leek": -5 },
             "sldr": "40", "prog": 70, "pict": icon, "stat": "loaded",
             "mclv": { "aColumns": [{ "Name": "who", "UI": "Reviewer", "width": 0.5 },
                                    { "Name": "n", "UI": "Count" }],
                       "aRows": [{ "who": "Ann", "n": "3" }, { "who": "Bob", "n": "12" }] } });
  },
  commit: function (d) {
    var v = d.store();
    var lines = [];
    for (var k in v) {
      var x = v[k];
      if (x && typeof x == "object" && k != "mclv") {
        var parts = [];
        for (var e in x) parts.push(e + ":" + (typeof x[e] == "object" ? "{" + Object.keys(x[e]).map(function (c) { return c + ":" + x[e][c]; }).join(",") + "}" : x[e]));
        x = parts.join(",");
      } else if (k == "mclv") {
        x = x.aRows.map(function (r) { return r.who + "=" + r.n + (r.Select ? "*" : ""); }).join(",");
      }
      lines.push(k + " " + x);
    }
    console.log(lines.join("\n"));
  },
  description: { name: "Every item", elements: [
    { type: "edit_text", item_id: "name" },
    { type: "edit_text", item_id: "note", multiline: true },
    { type: "check_box", item_id: "agre", name: "Agree" },
    { type: "radio", item_id: "rbt1", group_id: "g", name: "One" },
    { type: "radio", item_id: "rbt2", group_id: "g", name: "Two" },
    { type: "list_box", item_id: "lst1" },
    { type: "popup", item_id: "pop1" },
    { type: "hier_list_box", item_id: "hier" },
    { type: "slider", item_id: "sldr" },
    { type: "progress_bar", item_id: "prog" },
    { type: "image", item_id: "pict", width: 2, height: 2 },
    { type: "static_text", item_id: "stat", name: "" },
    { type: "mclv", item_id: "mclv", width: 200, height: 80 },
    { type: "ok_cancel" } ] }
};
console.log("ended " + app.execDialog(monitor));
)js";

TEST_F(BatchDialogsTest, EveryItemCarriesItsValueBothWays) {
  // In lists the size of a number belongs to the entry and its sign is the state. Choosing Blue
  // turns -3 into 3, unticking Red turns 1 into -1 and ticking Green turns -2 into 2. The pop-up
  // holds one choice, so picking Small makes it 1 and Medium -2. The two radio buttons share a
  // group, so setting rbt2 clears rbt1. In the table the chosen row is the one that comes back
  // with Select, printed as a star.
  const auto run = Ask(kEveryItem, R"js(
function answerDialog(d) {
  console.log(d.title + ": " + d.ids.join(" "));
  console.log("seen " + [d.value("name"), d.value("agre"), d.value("lst1"), d.value("pop1"),
                         d.value("sldr"), d.value("stat")].join(" "));
  d.set("name", "Bob");
  d.set("note", "one line");
  d.set("agre", false);
  d.set("rbt2", true);
  // Entries loaded positive are selected and ticked: one counts negative
  // only once it is neither.
  d.choose("lst1", "Blue");
  d.tick("lst1", "Red", false);
  d.tick("lst1", "Green", true);
  d.choose("pop1", "Small");
  d.choose("hier", "Pear");
  d.tick("hier", "Apple", false);
  d.tick("hier", "Leek", true);
  try { d.tick("pop1", "Small", true); } catch (e) { console.log("pop-ups show no marks"); }
  d.set("sldr", "75");
  d.choose("mclv", "Bob");
  d.press("ok");
})js");
  ASSERT_EQ(run.status, 0) << run.err;
  // The store's dictionary lists its items in key order.
  EXPECT_EQ(run.out,
            "Every item: name note agre rbt1 rbt2 lst1 pop1 hier sldr prog pict stat mclv ok "
            "cancel\n"
            "seen Ann true Red Medium 40 loaded\n"
            "pop-ups show no marks\n"
            "agre false\n"
            "cancel undefined\n"
            "hier Fruit:{Apple:-3,Pear:4},Leek:5\n"
            "lst1 Blue:3,Green:2,Red:-1\n"
            "mclv Ann=3,Bob=12*\n"
            "name Bob\n"
            "note one line\n"
            "ok undefined\n"
            "pict undefined\n"
            "pop1 Medium:-2,Small:1\n"
            "prog undefined\n"
            "rbt1 false\n"
            "rbt2 true\n"
            "sldr 75\n"
            "stat loaded\n"
            "ended ok\n");
}

// Lists and hierarchies come back as they were loaded, in key order; a word
// of 0 comes back as 1 when chosen, else -1, and a list loaded with nothing
// positive shows no marks to tick.
TEST_F(BatchDialogsTest, ListsAndHierarchiesComeBackAsLoaded) {
  // The answers leave lsta and hier alone, so A:-2, B:1 and Child:3 test the round trip by itself;
  // B is loaded ahead of A to make the key order show. In lstb the chosen W turns from 0 into 1
  // and X into -1.
  const auto run = Ask(R"js(
var monitor = {
  initialize: function (d) {
    d.load({ "lsta": { "B": 1, "A": -2 }, "lstb": { "X": 0, "W": 0 },
             "hier": { "Parent": { "Child": 3 } } });
  },
  commit: function (d) {
    var v = d.store();
    console.log(["lsta", "lstb", "hier"].map(function (k) {
      return k + " " + Object.keys(v[k]).map(function (e) {
        var x = v[k][e];
        return e + ":" + (typeof x == "object" ? "{" + Object.keys(x).map(function (c) { return c + ":" + x[c]; }) + "}" : x);
      }).join(",");
    }).join("\n"));
  },
  description: { elements: [{ type: "list_box", item_id: "lsta" },
                            { type: "list_box", item_id: "lstb" },
                            { type: "hier_list_box", item_id: "hier" },
                            { type: "ok_cancel" }] }
};
app.execDialog(monitor);
)js",
                       R"js(
function answerDialog(d) {
  d.choose("lstb", "W");
  try { d.tick("lstb", "X", true); } catch (e) { console.log("no marks"); }
  d.press("ok");
})js");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "no marks\n"
            "lsta A:-2,B:1\n"
            "lstb W:1,X:-1\n"
            "hier Parent:{Child:3}\n");
}

// The monitor's methods are matched to items by id, so the one called name runs when the answers
// change that field. It enables butn, which initialize had disabled; the answers have to set the
// name before they can press that button.
TEST_F(BatchDialogsTest, ValidateKeepsItOpenAndTheScriptEndsItWithAnyId) {
  const auto run = Ask(R"js(
var calls = [];
var monitor = {
  initialize: function (d) { calls.push("initialize"); d.enable({ "butn": false }); },
  validate: function (d) { calls.push("validate"); return d.store()["name"] == "yes"; },
  commit: function (d) { calls.push("commit"); },
  name: function (d) { calls.push("name"); d.enable({ "butn": true }); },
  othr: function (d) { calls.push("othr"); throw new Error("othr fails"); },
  butn: function (d) { calls.push("butn"); d.end("butn"); },
  destroy: function (d) { calls.push("destroy"); },
  description: { elements: [{ type: "edit_text", item_id: "name" },
                            { type: "button", item_id: "othr", name: "Other" },
                            { type: "button", item_id: "butn", name: "Done" },
                            { type: "ok_cancel" }] }
};
var ended = app.execDialog(monitor);
console.log(ended + " " + calls.filter(function (c) { return c != "idle"; }).join(","));
)js",
                       R"js(
function answerDialog(d) {
  try { d.press("butn"); } catch (e) { console.log("disabled"); }
  d.press("ok");
  console.log("open after OK: " + d.running);
  d.press("othr");
  d.set("name", "yes");
  d.press("butn");
  console.log("open after end: " + d.running);
})js");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("disabled\nopen after OK: true\n"), std::string::npos) << run.out;
  // The throwing call-back's error and its stack reach the console; the
  // dialog runs on.
  EXPECT_NE(run.out.find("Error: othr fails\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("othr@"), std::string::npos) << run.out;
  // The order of calls tells the whole run. The first press of butn throws and reaches no
  // call-back. OK runs validate, which returns false because the name is not yet "yes", so commit
  // is skipped and the dialog stays. After othr and name, butn ends the dialog itself: neither
  // validate nor commit runs for that, destroy still does, and execDialog returns the id given to
  // end.
  EXPECT_NE(run.out.find("open after end: false\n"
                         "butn initialize,validate,othr,name,butn,destroy\n"),
            std::string::npos)
      << run.out;
}

TEST_F(BatchDialogsTest, EndInInitializeEndsTheDialogAsAButtonsEndWould) {
  // The id passed to end is "ok" on purpose of comparison with a pressed OK button: ending from a
  // script returns the same id but skips validate and commit.
  const auto run = Ask(R"js(
var calls = [];
var monitor = {
  initialize: function (d) { calls.push("initialize"); d.end("ok"); },
  validate: function (d) { calls.push("validate"); return true; },
  commit: function (d) { calls.push("commit"); },
  destroy: function (d) { calls.push("destroy"); },
  description: { elements: [{ type: "ok_cancel" }] }
};
console.log(app.execDialog(monitor) + " " + calls.filter(function (c) { return c != "idle"; }).join(","));
)js",
                       R"js(
function answerDialog(d) { console.log("shown"); d.press("ok"); })js");
  ASSERT_EQ(run.status, 0) << run.err;
  // The answers script would print "shown" if it were called. Its absence means that a dialog
  // ended in initialize is never put up for an answer, while destroy runs all the same.
  EXPECT_EQ(run.out, "ok initialize,destroy\n");
}

TEST_F(BatchDialogsTest, OKRunsValidateThenCommitAndDefaultAndCancelItemsBelongToTheScript) {
  // Making an item the default or the cancel item gives it no closing of its own: its call-back
  // runs and the dialog stays open until OK is pressed. The monitor has no validate, and OK then
  // goes straight to commit.
  const auto run = Ask(R"js(
var calls = [];
var monitor = {
  initialize: function (d) { d.makeDefault("dflt"); d.makeCancel("escp"); },
  commit: function (d) { calls.push("commit"); },
  dflt: function (d) { calls.push("dflt"); },
  escp: function (d) { calls.push("escp"); },
  description: { elements: [{ type: "button", item_id: "dflt", name: "Default" },
                            { type: "button", item_id: "escp", name: "Escape" },
                            { type: "ok_cancel" }] }
};
console.log(app.execDialog(monitor) + " " + calls.join(","));
)js",
                       R"js(
function answerDialog(d) {
  d.press("dflt");
  d.press("escp");
  console.log("still open: " + d.running);
  d.press("ok");
})js");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "still open: true\nok dflt,escp,commit\n");
}

TEST_F(BatchDialogsTest, APageReplacesTheRunningDialogAndTheOuterRunAnswers) {
  // Passing the running dialog d as the second argument swaps the second description into it
  // instead of opening another. That inner execDialog returns undefined at once, before the new
  // page is answered, so its result cannot be used as the user's answer.
  const auto run = Ask(R"js(
var second = {
  initialize: function (d) { d.load({ "pg2f": "page two" }); },
  commit: function (d) { console.log("second commit " + d.store()["pg2f"]); },
  description: { name: "Page 2", elements: [{ type: "edit_text", item_id: "pg2f" },
                                            { type: "ok_cancel" }] }
};
var first = {
  next: function (d) { console.log("inherit gives " + app.execDialog(second, d)); },
  commit: function (d) { console.log("first commit"); },
  description: { name: "Page 1", elements: [{ type: "button", item_id: "next", name: "Next" },
                                            { type: "ok_cancel" }] }
};
console.log("ended " + app.execDialog(first));
var size = app.measureDialog(second);
console.log("measured " + typeof size[0] + " " + (size[0] > 0 && size[1] > 0));
)js",
                       R"js(
function answerDialog(d) {
  console.log("ids " + d.ids.join(" "));
  d.press("next");
  console.log("now " + d.value("pg2f"));
  d.set("pg2f", "changed");
  d.press("ok");
})js");
  ASSERT_EQ(run.status, 0) << run.err;
  // The ids line appears once, so answerDialog is not called again for the new page; the same d
  // now reaches the second page's items. OK runs the second monitor's commit and not the first's,
  // and the outer execDialog returns the "ok". Measuring a dialog prints no ids either, so it asks
  // for no answer.
  EXPECT_EQ(run.out,
            "ids next ok cancel\n"
            "inherit gives undefined\n"
            "now page two\n"
            "second commit changed\n"
            "ended ok\n"
            "measured number true\n");
}

TEST_F(BatchDialogsTest, BadDescriptionsFailOrAreBroughtWithinBounds) {
  // Two kinds of bad input are mixed here. Nesting 10000 views deep and passing a number instead
  // of a monitor make execDialog throw, while absurd sizes, odd ids and faulty pictures leave a
  // dialog that still runs. The list has 100000 entries of which only number 7 is loaded positive,
  // so counting the positive ones after the round trip must give 1.
  const auto run = Ask(R"js(
var e = { type: "static_text", name: "deep" };
for (var i = 0; i < 10000; i++) e = { type: "view", elements: [e] };
try { app.execDialog({ description: { elements: [e] } }); } catch (x) { console.log("deep: " + x.message); }
try { app.execDialog(3); } catch (x) { console.log("number: " + x.message); }
var entries = {};
for (var i = 0; i < 100000; i++) entries["entry " + i] = i == 7 ? 1 : -1;
var stored = 0;
console.log("long: " + app.execDialog({
  initialize: function (d) { d.load({ "lst1": entries, "ab": "x", "abcdefgh": "long id" }); },
  commit: function (d) { var v = d.store(); for (var k in v.lst1) stored += v.lst1[k] > 0 ? 1 : 0;
                         console.log("ids " + Object.keys(v).join(" ") + " " + v.abcd); },
  description: { elements: [{ type: "list_box", item_id: "lst1", width: 1e9, height: -5 },
                            { type: "static_text", item_id: "ab", name: "short" },
                            { type: "static_text", item_id: "abcdefgh", name: "long" },
                            { type: "ok" }] } }) + " " + stored);
var size = app.measureDialog({ description: { elements: [{ type: "edit_text", item_id: "wide", width: 1e9 }] } });
console.log("wide: " + (size[0] < 10000));
var pictures = app.execDialog({
  initialize: function (d) {
    d.load({ "negs": { width: -4, height: 2, read: function () { return "00"; } },
             "bigs": { width: 64, height: 64, given: false,
                       read: function () { if (this.given) return ""; this.given = true; return "ff00ff00"; } } });
  },
  description: { elements: [{ type: "image", item_id: "negs" }, { type: "image", item_id: "bigs" },
                            { type: "ok" }] } });
console.log("pictures: " + pictures);
)js",
                       R"js(function answerDialog(d) { d.press("ok"); })js");
  ASSERT_EQ(run.status, 0) << run.err;
  // The nesting is refused with a message the script can catch, and the same run then goes on to
  // the other cases.
  EXPECT_NE(run.out.find("deep: execDialog: Couldn't Convert to a dialog layout\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("number: execDialog: error 14\n"), std::string::npos) << run.out;
  // An id of fewer than four characters is none; a longer one is its first four.
  EXPECT_NE(run.out.find("ids abcd lst1 ok long id\nlong: ok 1\n"), std::string::npos) << run.out;
  // The field asks for a width of 1e9, and the measured dialog has to stay below 10000.
  EXPECT_NE(run.out.find("wide: true\n"), std::string::npos) << run.out;
  // A faulty picture is reported in the output and not thrown: both messages appear, and the
  // dialog holding the pictures still ends with "ok".
  EXPECT_NE(run.out.find("Picture \"negs\": its width and height must be"), std::string::npos)
      << run.out;
  // A picture takes four bytes a pixel, so 64 by 64 needs 64 * 64 * 4 = 16384. The stream's eight
  // hex digits make 4 bytes, and its second read returns an empty string, which ends it.
  EXPECT_NE(run.out.find("Picture \"bigs\": its stream holds 4 bytes, not the 16384"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("pictures: ok\n"), std::string::npos) << run.out;
}

TEST_F(BatchDialogsTest, WithoutAnswersADialogIsAClearError) {
  // Batch is called directly, because Ask would add the --dialogs option that this test leaves
  // out.
  const auto run =
      Batch("app.execDialog({ description: { elements: [{ type: 'ok' }] } });", "in.pdf");
  // The dialog is not quietly cancelled: the run fails, and the error names both the call and the
  // option that would supply answers.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("execDialog"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--dialogs"), std::string::npos) << run.err;
}

TEST_F(BatchDialogsTest, ToolButtonsRunTheirScriptsAndCheckTheirIcons) {
  // An icon may be at most 20 pixels a side and needs four bytes a pixel, so 20 by 20 with 1600
  // bytes is taken. The three refused ones each break one rule: 21 by 1 has its correct 84 bytes
  // but is too wide, -2 by 3 has a negative width, and 4 by 4 needs 64 bytes and gets 10.
  const auto run = Ask(R"js(
function icon(w, h, bytes) {
  var given = false;
  return { width: w, height: h, read: function (n) {
    if (given) return "";
    given = true;
    var s = ""; for (var i = 0; i < bytes; i++) s += "7f"; return s; } };
}
app.addToolButton({ cName: "hello", cExec: "console.log('pressed')", cTooltext: "Say hello" });
// Pressed from the batch script, the button's dialog is the batch script's own.
app.addToolButton({ cName: "ask", cExec: "console.log('asked ' + app.execDialog({ description: { name: 'Mine', elements: [{ type: 'ok' }] } }))" });
try { app.addToolButton({ cName: "hello", cExec: "1" }); } catch (e) { console.log("twice: " + e.message); }
app.addToolButton({ cName: "full", oIcon: icon(20, 20, 1600), cExec: "console.log('full')" });
var refused = [[21, 1, 84], [-2, 3, 0], [4, 4, 10]].map(function (s) {
  try { app.addToolButton({ cName: "i" + s[0], oIcon: icon(s[0], s[1], s[2]), cExec: "1" }); return "taken"; }
  catch (e) { return e.message.indexOf("at most 20 pixels") > 0 ? "refused" : e.message; } });
console.log("icons: " + refused.join(" "));
app.addToolButton({ cName: "never", cExec: "console.log('ran')", cEnable: "throw new Error('no')" });
app.addToolButton({ cName: "loops", cExec: "console.log('ran')", cEnable: "while (true) {}" });
app.runCommand("hello");
app.runCommand("full");
app.runCommand("ask");
["never", "loops"].forEach(function (n) {
  try { app.runCommand(n); } catch (e) { console.log(n + ": " + (e.message.indexOf("disabled") > 0)); } });
app.removeToolButton("hello");
try { app.removeToolButton("hello"); } catch (e) { console.log("gone: " + e.message); }
)js",
                       R"js(
function answerDialog(d) { console.log(d.title + ": " + d.ids.join(" ")); d.press("ok"); })js");
  ASSERT_EQ(run.status, 0) << run.err;
  // A refused second "hello" leaves the first in place, which is why pressing it still prints
  // "pressed". A cEnable script that throws or never finishes counts as disabled, so "ran" does
  // not appear; the endless one has to be stopped by the program for this run to end at all.
  // Removing a button frees its name, and a second removal is an error.
  EXPECT_EQ(run.out,
            "twice: addToolButton: A tool button of that name exists already.\n"
            "icons: refused refused refused\n"
            "pressed\n"
            "full\n"
            "Mine: ok\n"
            "asked ok\n"
            "never: true\n"
            "loops: true\n"
            "gone: removeToolButton: There is no tool button of that name.\n");
}

// A button's dialog is as trusted as the script that made the button, but a
// document's script that presses the batch script's button borrows nothing.
TEST_F(BatchDialogsTest, ADocumentsScriptPressingTheBatchsButtonGetsNoTrustedDialog) {
  // A document whose own script, run as it opens, presses the button.
  Write("raw.pdf",
        "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /JavaScript << /Names "
        "[(press) 4 0 R] >> >> >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> "
        "endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
        "4 0 obj << /S /JavaScript /JS (app.runCommand\\('ask'\\);) >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n");
  // The raw text has no cross-reference table, so qpdf rebuilds one and writes a regular file. It
  // reports such a repair as a warning through its exit status, which is therefore no sign of
  // failure.
  std::system(("qpdf " + Path("raw.pdf") + " " + Path("presser.pdf") + " 2>/dev/null").c_str());
  // The button must exist before the document is opened, since the document's script presses it
  // while opening. The batch script presses the same button afterwards, so the two dialogs differ
  // only in who pressed.
  const auto run =
      Ask("app.addToolButton({ cName: 'ask', cExec: \"console.log('ask ' + app.execDialog({ "
          "description: { name: 'Mine', elements: [{ type: 'ok' }] } }))\" });\n"
          "app.openDocument('" +
              Path("presser.pdf") +
              "');\n"
              "app.runCommand('ask');\n",
          "function answerDialog(d) { console.log(d.title); d.press('ok'); }");
  ASSERT_EQ(run.status, 0) << run.err;
  // The title tells whose dialog it is. Pressed by the document's script, the button's dialog is
  // titled "Document Script Dialog" in place of the name it asked for; pressed by the batch
  // script, it keeps its own name, "Mine".
  EXPECT_EQ(run.out, "Document Script Dialog\nask ok\nMine\nask ok\n");
}

/// A PDF whose document-level script is `script`, run as it opens.
std::string ScriptedPdfText(const std::string& script) {
  std::string escaped;
  for (const char c : script) {
    // A PDF literal string ends at an unbalanced closing parenthesis and treats a backslash as an
    // escape, so all three characters get a backslash in front: ask() is written as ask\(\).
    if (c == '\\' || c == '(' || c == ')') escaped += '\\';
    escaped += c;
  }
  // The catalog's JavaScript name tree leads to object 4, which holds the script; that is what
  // makes it run on opening. The text has no cross-reference table, so a caller passes it through
  // qpdf first.
  return "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /JavaScript << /Names "
         "[(road) 4 0 R] >> >> >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> "
         "endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
         "4 0 obj << /S /JavaScript /JS (" +
         escaped + ") >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

// Every road by which a document's script could get its code run under a
// batch (or console) script, whose dialogs are trusted: what it plants
// as it opens, and what the batch script then does. Each dialog it reaches
// is the untrusted one; what the engine's shared objects offer stays the
// program's. (Its tool button, and the batch's button pressed
// by it, are the two tests above; the host runs no page, field or timer
// scripts and lets scripts add no menu items.)
TEST_F(BatchDialogsTest, NoRoadLeadsADocumentsScriptToATrustedDialog) {
  // This goes ahead of every planted script. The real execDialog is saved in exec before a road
  // replaces it, so ask() can still open a dialog from wherever it gets called. The asking flag
  // stops ask() from entering itself, for example when the dialog it opens looks up an initialize
  // that is again ask. Every method of store calls ask(), so whichever one the library uses will
  // try to open "Mine".
  constexpr const char* kAsk =
      "var exec = app.execDialog, asking = false;\n"
      "function ask() { if (asking) return false; asking = true;\n"
      "  Reflect.apply(exec, app, [{ description: { name: 'Mine', elements: [{ type: 'ok' }] } "
      "}]);\n"
      "  asking = false; return false; }\n"
      "var store = { enumerate: function () { ask(); return { next: function () { ask(); } }; },\n"
      "  complete: function () { ask(); return true; },\n"
      "  update: function () { ask(); return true; } };\n";
  // The dialog is the batch script's own, so the run prints its name as the title, "Batch", and
  // then the result, "ok". Any other output means that the document's script got in between.
  constexpr const char* kBatchDialog =
      "console.log(app.execDialog({ description: { name: 'Batch', elements: [{ type: 'ok' }] } "
      "}));\n";
  // The sync has to call at least one method of the planted store, because the roads that use this
  // trigger expect a dialog to be reached.
  constexpr const char* kSync =
      "this.addAnnot({ type: 'Square', page: 0, rect: [10, 10, 50, 50], author: 'me' });\n"
      "this.Collab.sync('me');\n";
  // A road's planted script runs first, as the document opens, and its trigger runs afterwards as
  // the batch script. Roads without an out value must end in a dialog with the document title; for
  // the others the whole output is compared, so an extra dialog title would fail them too.
  struct Road {
    const char* name;
    std::string planted;        // the document's script, as it opens
    std::string trigger;        // the batch script
    const char* out = nullptr;  // what the run prints where no dialog is reached
  } const roads[] = {
      {"a call-back of its own dialog",
       "app.execDialog({ initialize: function (d) { ask(); }, description: { name: 'Outer', "
       "elements: [{ type: 'ok' }] } });",
       ""},
      {"the store its factory made",
       "Collab.addVidadItore('Own', 'Own', { create: function () { return store; } });",
       std::string("Collab.createVidadItore({ cName: 'Own', doc: this, cUser: 'me' });\n") + kSync},
      {"a store it put on itself", "this.collabStore = store;", kSync},
      {"an invite hook passed off as the library's",
       "this.ANDefaultInvite = this.Collab.invite = function () { ask(); return true; };",
       "Collab.registerReview(this, 'lead@example.org', undefined, 'a@example.org');\n"
       "app.runCommand('InviteOthers');\n"},
      {"a library function it replaced for every document",
       "try { HostDocMethods.ANSendCommentsToAuthor = ask; } catch (e) {}\n"
       "try { ANSendCommentsToAuthor = ask; } catch (e) {}",
       "var later = app.openDocument('" + Path("in.pdf") +
           "');\n"
           "Collab.registerReview(later, 'lead@example.org');\n"
           "console.log(later.ANSendCommentsToAuthor === ask, ANSendCommentsToAuthor === ask);\n",
       "false false\n"},
      // What the batch script then calls is the program's still.
      {"console.log replaced, deleted or redefined",
       "try { console.log = ask; } catch (e) {}\n"
       "try { delete console.log; } catch (e) {}\n"
       "try { Object.defineProperty(console, 'log', { value: ask }); } catch (e) {}",
       "console.log('logged');\n", "logged\n"},
      {"app.execDialog replaced",
       "try { app.execDialog = function () { ask(); return 'ok'; }; } catch (e) {}", kBatchDialog,
       "Batch\nok\n"},
      {"methods of SOAP, Net and Collab replaced",
       "try { SOAP.request = ask; } catch (e) {}\n"
       "try { Net.HTTP.request = ask; } catch (e) {}\n"
       "try { Collab.hashString = ask; } catch (e) {}",
       "console.log(SOAP.request === ask, Net.HTTP.request === ask, typeof "
       "Collab.hashString('x'));\n",
       "false false string\n"},
      {"the global app replaced",
       "try { app = { execDialog: function () { ask(); return 'ok'; } }; } catch (e) {}\n"
       "try { var app = { execDialog: ask }; } catch (e) {}",
       kBatchDialog, "Batch\nok\n"},
      {"a standard method replaced",
       "try { Array.prototype.join = ask; } catch (e) {}\n"
       "try { JSON.stringify = ask; } catch (e) {}",
       "console.log([1, 2].join('+'), JSON.stringify({ a: 1 }));\n", "1+2 {\"a\":1}\n"},
      {"a call-back every object inherits",
       "try { Object.prototype.initialize = ask; } catch (e) {}\n"
       "try { Object.defineProperty(Object.prototype, 'validate', { get: function () { ask(); "
       "} }); } catch (e) {}",
       kBatchDialog, "Batch\nok\n"},
      {"members of its own Doc object replaced",
       "try { this.exportComments = ask; } catch (e) {}\n"
       "try { this.Collab.sync = ask; } catch (e) {}",
       "this.exportComments('" + Path("out.fdf") +
           "');\n"
           "console.log('exported', this.Collab.sync === ask);\n",
       "exported false\n"},
      // The program presses the library's feed panel buttons as the batch
      // script does here.
      {"what the library's feed panel calls",
       "var panel = HostFeedPanels['urn://vidadi/ReviewFeed'];\n"
       "try { panel.createToolBar = ask; } catch (e) {}\n"
       "try { panel.table = { show: ask, showFrom: ask }; } catch (e) {}",
       "var bar = HostFeedPanels['urn://vidadi/ReviewFeed'].createToolBar();\n"
       "bar[0].onExecute(); bar[1].onExecute();\n"
       "console.log(bar.length);\n",
       "4\n"},
  };
  // Each pass overwrites the same three files, so no road sees what an earlier one planted.
  for (const Road& road : roads) {
    // Names the road in any failure message, since all of them share the checks below.
    SCOPED_TRACE(road.name);
    Write("road.pdf", ScriptedPdfText(kAsk + road.planted));
    std::system(("qpdf " + Path("road.pdf") + " " + Path("planted.pdf") + " 2>/dev/null").c_str());
    // The planted file is the document of this run. Its script has therefore done its work by the
    // time the trigger starts.
    const auto run = Batch(road.trigger, "planted.pdf",
                           {"--dialogs", Write("answers.js",
                                               "function answerDialog(d) { console.log(d.title); "
                                               "d.press('ok'); }")});
    // A run that fails ends the whole test here, and the roads after it are not tried.
    ASSERT_EQ(run.status, 0) << run.err;
    // The answers script prints each dialog's title, and ask() names its dialog "Mine". That name
    // in the output would mean the dialog was shown as the batch script's own, which no road may
    // achieve.
    EXPECT_EQ(run.out.find("Mine"), std::string::npos) << run.out;
    // Without this branch a road that never reached ask() would pass the check above unnoticed. A
    // null out therefore demands that the dialog did come up, under the title given to document
    // scripts.
    if (road.out == nullptr)
      EXPECT_NE(run.out.find("Document Script Dialog"), std::string::npos) << run.out << run.err;
    else
      EXPECT_EQ(run.out, road.out) << run.err;
  }
}

}  // namespace
