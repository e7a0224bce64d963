// The layout text that script dialog descriptions become: a golden per item
// type, the measures, the records beside the text, the warning of untrusted
// dialogs, and descriptions that try to write layout of their own.
#include <gtest/gtest.h>

#include <string>

#include "core/script/script_aggregate.h"
#include "script/dialogs/dialog_item_ids.h"
#include "script/dialogs/dialog_layout.h"
#include "tests/script/script_test_engine.h"

namespace vidadi {
namespace {

class DialogLayoutTest : public ScriptTestEngine {
 protected:
  CAgg Description(const std::string& script) {
    CAgg description;
    QSValueToCAgg(description, Eval(script).handle(), true);
    return description;
  }
  /// The whole text of a trusted dialog (or "<none>").
  std::string Dialog(const std::string& script, bool untrusted = false) {
    CAgg description = Description(script);
    const auto text = layout_.DialogText(description, untrusted);
    return text ? *text : "<none>";
  }
  /// The text of one element, inside a dialog titled T.
  std::string Element(const std::string& element) {
    // Cuts the fixed head and the closing brace away and keeps the element's own line break. For {
    // type: 'ok' } the whole is 28 characters and the head 21, so 28 - 21 - 1 = 6 remain: "ok();"
    // and its line break. Text of another shape comes back whole, so a failed comparison shows all
    // of it.
    const std::string whole = Dialog("{ name: 'T', elements: [" + element + "] }");
    const std::string head = "dialog(name: 'T' )\n{\n";
    if (!whole.starts_with(head) || !whole.ends_with("}")) return whole;
    return whole.substr(head.size(), whole.size() - head.size() - 1);
  }
  // A member rather than a local, because tests read its pictures and backgrounds after Dialog has
  // returned.
  DialogLayout layout_;
};

TEST_F(DialogLayoutTest, ADialogIsItsHeadAttributesAndElements) {
  EXPECT_EQ(Dialog("{ name: 'Hi', elements: [{ type: 'static_text', name: \"It's\", "
                   "item_id: 'txt1' }] }"),
            "dialog(name: 'Hi' )\n{\nstatic_text(name: 'It\\'s' , item_id: 'txt1' );\n}");
  // Without a name the title falls back to 'Verdant'. The braces are written even when there are
  // no elements, or, as in the next case, no elements list.
  EXPECT_EQ(Dialog("{ elements: [] }"), "dialog(name: 'Verdant' )\n{\n}");
  EXPECT_EQ(Dialog("{ name: 'Hi', target_id: 'name', first_tab: 'name', margin_width: 8, "
                   "char_height: 3, align_children: 'align_row' }"),
            "dialog(name: 'Hi' , target_id: 'name' , first_tab: 'name' , margin_width: 8 , "
            "height: 10 * (3) , align_children: align_row )\n{\n}");
}

TEST_F(DialogLayoutTest, EachItemTypeHasItsGolden) {
  struct Golden {
    const char* element;
    const char* text;
  };
  // Attributes come out in the layout's order, not the description's: check_box is given item_id
  // first but written with wrap_name first. A true flag is written as 'true' and a false one is
  // left out. Character widths become a product, so char_width 12 reads 10 * (12). An edit_text's
  // name is dropped, an image turns into a picture, and bold or italic does not appear beside
  // font_id. Only containers with elements get braces; an empty view ends like a plain item.
  const Golden goldens[] = {
      {"{ type: 'static_text', name: 'M', multiline: true, wrap_name: false }",
       "static_text(name: 'M' , multiline: 'true' );\n"},
      {"{ type: 'edit_text', name: 'never written', item_id: 'edt1', char_width: 12, "
       "readonly: true, password: false, numeric: true, PopupEdit: true, SpinEdit: true }",
       "edit_text(item_id: 'edt1' , width: 10 * (12) , readonly: 'true' , numeric: 'true' , "
       "PopupEdit: 'true' , SpinEdit: 'true' );\n"},
      {"{ type: 'edit_text', item_id: 'pass', password: true, multiline: true }",
       "edit_text(item_id: 'pass' , multiline: 'true' , password: 'true' );\n"},
      {"{ type: 'button', item_id: 'butn', name: 'Go', next_tab: 'edt1' }",
       "button(name: 'Go' , item_id: 'butn' , next_tab: 'edt1' );\n"},
      {"{ type: 'check_box', item_id: 'chk1', name: 'Yes', wrap_name: true }",
       "check_box(wrap_name: 'true' , name: 'Yes' , item_id: 'chk1' );\n"},
      {"{ type: 'radio', item_id: 'rad1', name: 'A', group_id: 'grp' }",
       "radio(name: 'A' , item_id: 'rad1' , group_id: 'grp' );\n"},
      {"{ type: 'list_box', item_id: 'lst1', width: 100, height: 60 }",
       "list_box(item_id: 'lst1' , width: 100 , height: 60 );\n"},
      {"{ type: 'popup', item_id: 'pop1', dwidth: 80 }", "popup(item_id: 'pop1' , dwidth: 80 );\n"},
      {"{ type: 'hier_list_box', item_id: 'hier', alignment: 'align_fill' }",
       "hier_list_box(item_id: 'hier' , alignment: align_fill );\n"},
      {"{ type: 'mclv', item_id: 'mcl1', height: 90 }", "mclv(item_id: 'mcl1' , height: 90 );\n"},
      {"{ type: 'slider', item_id: 'sldr' }", "slider(item_id: 'sldr' );\n"},
      {"{ type: 'scroll_bar', item_id: 'scrl' }", "scroll_bar(item_id: 'scrl' );\n"},
      {"{ type: 'progress_bar', item_id: 'prog' }", "progress_bar(item_id: 'prog' );\n"},
      {"{ type: 'image', item_id: 'img1', width: 20, height: 20 }",
       "picture(item_id: 'img1' , width: 20 , height: 20 );\n"},
      {"{ type: 'link_text', item_id: 'link', name: 'More' }",
       "link_text(name: 'More' , item_id: 'link' );\n"},
      {"{ type: 'gap', width: 8 }", "gap(width: 8 );\n"},
      {"{ type: 'ok_cancel_other', ok_name: 'Go', cancel_name: 'Stop', other_name: 'More' }",
       "ok_cancel_other(ok_name: 'Go' , cancel_name: 'Stop' , other_name: 'More' );\n"},
      {"{ type: 'ok' }", "ok();\n"},
      {"{ type: 'cluster', name: 'C', align_children: 'align_row', elements: "
       "[{ type: 'check_box', name: 'B', item_id: 'chk1' }] }",
       "cluster(name: 'C' , align_children: align_row )\n{\ncheck_box(name: 'B' , item_id: "
       "'chk1' );\n}\n"},
      {"{ type: 'view', elements: [] }", "view();\n"},
      {"{ type: 'static_text', name: 'F', font: 'palette', bold: true, italic: true }",
       "static_text(name: 'F' , font_id: 8 );\n"},
      {"{ type: 'static_text', name: 'F', font: 'title' }",
       "static_text(name: 'F' , font_id: 14 );\n"},
  };
  for (const Golden& golden : goldens) EXPECT_EQ(Element(golden.element), golden.text);
  // Other elements were laid out after the image, so its record has to outlast later DialogText
  // calls on the same object.
  EXPECT_TRUE(layout_.pictures().contains("img1"));
}

TEST_F(DialogLayoutTest, MeasuresAreWrittenAsExpressions) {
  struct Case {
    const char* width;
    const char* text;
  };
  // Each operation brings its own parentheses, so nesting keeps its grouping: the difference of
  // 3*4 and 8/2 is ((3*4)-(8/2)). An unknown measure leaves the value empty, though the attribute
  // is still written. Plain numbers lose their fraction, 12.9 giving 12, and 1e12 is held at the
  // largest signed 32-bit value.
  const Case cases[] = {
      {"{ sum: [10, { string_width: 'OK' }] }", "(10+string_width(string: 'OK'))"},
      {"{ max: [40, 60] }", "max(40,60)"},
      {"{ diff: [{ prod: [3, 4] }, { quot: [8, 2] }] }", "((3*4)-(8/2))"},
      {"{ string_width: { string: 'Hi', font: 'dialog', bold: true } }",
       "string_width(string: 'Hi', font_id: 5)"},
      {"{ zstring_width: 'Z' }", "zstring_width(zstring: 'Z')"},
      {"{ static_text_height: true }", "gStaticTextHeight"},
      {"{ max_digit_width: '0' }", "max_digit_width('0')"},
      {"{ unknown: 1 }", ""},
      {"12.9", "12"},
      {"1e12", "2147483647"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Element(std::string("{ type: 'gap', width: ") + c.width + " }"),
              std::string("gap(width: ") + c.text + " );\n")
        << c.width;
}

TEST_F(DialogLayoutTest, BackgroundsAreRecordedBesideTheText) {
  Dialog(
      "{ back_color: 'white', gradient_direction: 'leftToRight', gradient_type: 'lightToDark', "
      "elements: [{ type: 'view', back_color: 'dialogBackground' }, "
      "{ type: 'cluster', item_id: 'pane', back_color: 'toolTipBackground', "
      "gradient_direction: 'topToBottom', gradient_type: 'normalToLight' }, "
      "{ type: 'view', item_id: 'none', back_color: 'purple' }] }");
  // Four backgrounds are described but two are recorded, the dialog's own first. The view without
  // an item_id and the one coloured 'purple' get no record. The ASSERT guards the two indexed
  // reads below.
  ASSERT_EQ(layout_.backgrounds().size(), 2u);
  const BackgroundRecord& dialog = layout_.backgrounds()[0];
  EXPECT_TRUE(dialog.dialog);
  EXPECT_EQ(dialog.color, 1);
  EXPECT_EQ(dialog.direction, 1);
  EXPECT_EQ(dialog.gradient, 2);  // lightToDark shares darkToLight's code
  const BackgroundRecord& pane = layout_.backgrounds()[1];
  EXPECT_EQ(pane.itemId, "pane");
  EXPECT_EQ(pane.color, 10);
  EXPECT_EQ(pane.direction, 2);
  EXPECT_EQ(pane.gradient, 3);
}

TEST_F(DialogLayoutTest, AnUntrustedDialogGetsTheWarningTitleAndLabel) {
  const std::string text =
      Dialog("{ name: 'Mine', elements: [{ type: 'ok' }] }", /*untrusted=*/true);
  // The script's title 'Mine' is gone, and its elements sit one level down in an inner view, with
  // the warning cluster after them. The label's id '____' reads back as 0 in ItemIdFromText, so a
  // script cannot address the label by that text.
  EXPECT_EQ(text,
            "dialog(name: 'Document Script Dialog' )\n{\n"
            "view(align_children: align_fill )\n{\n"
            "view()\n{\nok();\n}\n"
            "cluster(align_children: align_fill )\n{\n"
            "static_text(name: 'Warning: this dialog was opened by a script in the document, "
            "not by Verdant.' , item_id: '____' , multiline: 'true' );\n}\n"
            "}\n}");
}

// A document's script must not be able to write layout of its own, which
// could drop the warning: raw values are words, types are words, and quoted
// texts escape the backslash too.
TEST_F(DialogLayoutTest, DescriptionsCannotWriteLayoutOfTheirOwn) {
  // align_children and alignment are written without quotes, so nothing could be escaped there. A
  // value that is not a plain word is dropped with its attribute: the first holds punctuation, and
  // '1bad' starts with a digit. The valid alignment beside them stays.
  EXPECT_EQ(Element("{ type: 'view', align_children: \"align_left ); static_text(name: 'x' \", "
                    "alignment: 'align_fill', truncate: '1bad' }"),
            "view(alignment: align_fill );\n");
  // A type that is not a word drops the whole element, leaving an empty dialog body.
  EXPECT_EQ(Element("{ type: \"view(); static_text\", name: 'x' }"), "");
  // The script's text is a, one backslash, then a quote. Both are escaped, giving three
  // backslashes before the quote. Escaping the quote alone would give two, which read as one
  // escaped backslash, and the quote would then end the text and let item_id through as an
  // attribute.
  EXPECT_EQ(Element("{ type: 'static_text', name: \"a\\\\' , item_id: '____\" }"),
            "static_text(name: 'a\\\\\\' , item_id: \\'____' );\n");
}

TEST_F(DialogLayoutTest, TooDeepADescriptionMakesNoLayout) {
  // The loop wraps the element from the inside out, 10000 views deep. The whole dialog is refused
  // rather than cut short. Together with the 40 levels accepted below, this pins the limit only to
  // somewhere between the two.
  EXPECT_EQ(Dialog("(function () { var e = { type: 'ok' };"
                   " for (var i = 0; i < 10000; i++) e = { type: 'view', elements: [e] };"
                   " return { elements: [e] }; })()"),
            "<none>");
  // Shallow enough passes.
  EXPECT_NE(Dialog("(function () { var e = { type: 'ok' };"
                   " for (var i = 0; i < 40; i++) e = { type: 'view', elements: [e] };"
                   " return { elements: [e] }; })()"),
            "<none>");
}

TEST(DialogItemIds, ScriptsNameItemsByText) {
  // The three standard buttons have small fixed numbers instead of packed characters.
  EXPECT_EQ(ItemIdFromText("ok"), 1);
  EXPECT_EQ(ItemIdFromText("cancel"), 2);
  EXPECT_EQ(ItemIdFromText("other"), 3);
  EXPECT_EQ(ItemIdFromText("____"), 0);
  // Four characters are packed into one number, the first in the highest byte: a, b, c, d are 0x61
  // to 0x64. Anything after the fourth is ignored, so "abcdefgh" names the same item as "abcd".
  // Shorter text is not padded, and "ab" gives 0x6162.
  EXPECT_EQ(ItemIdFromText("abcd"), 0x61626364);
  EXPECT_EQ(ItemIdFromText("abcdefgh"), 0x61626364);
  EXPECT_EQ(ItemIdFromText("ab"), 0x6162);
  EXPECT_EQ(ItemIdFromText(""), 0);
  EXPECT_EQ(ItemIdToText(1), "ok");
  EXPECT_EQ(ItemIdToText(0x61626364), "abcd");
  // The way back is therefore not a full inverse: "ab" becomes 0x6162, but 0x6162 becomes empty
  // text.
  EXPECT_EQ(ItemIdToText(0x6162), "");  // short ids name no item a script can reach
  EXPECT_EQ(ItemIdToText(kWarningItemId), "");
  EXPECT_EQ(ScriptValueKindOf("ZDM Hierarchy List Box Type"), ScriptValueKind::kHierarchy);
  EXPECT_EQ(ScriptValueKindOf("ZDM Text Edit Multi Line Type"), ScriptValueKind::kLongText);
  // A type name that is not known gives kNone rather than an error.
  EXPECT_EQ(ScriptValueKindOf("no such type"), ScriptValueKind::kNone);
}

}  // namespace
}  // namespace vidadi
