// verdant --batch setting review states: a script marks comments in models
// with and without history, the states are kept as hidden replies in the
// saved file, and a second run reads them back.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"

namespace {

class BatchStatesTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchStatesTest() : BatchFolderTest("states", 300) {}

  int Tool(const std::string& command) const {
    return std::system((command + " >/dev/null 2>&1").c_str());
  }
};

constexpr const char* kNote =
    "var n = this.addAnnot({ type: 'Text', page: 0, rect: [40, 200, 60, 220],\n"
    "                        contents: 'please check', name: 'note' });\n";

/// The state replies of the first page by their /State, each with the
/// /State of what it answers ("" for a comment that is no state reply).
struct SavedReply {
  std::string model;
  std::string answers;
  std::string refType;
  long long flags = 0;
};

std::multimap<std::string, SavedReply> SavedStateReplies(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  std::multimap<std::string, SavedReply> replies;
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  for (QPDFObjectHandle annot : page.getKey("/Annots").aitems()) {
    if (!annot.getKey("/State").isString()) continue;
    QPDFObjectHandle parent = annot.getKey("/IRT");
    SavedReply reply{annot.getKey("/StateModel").getUTF8Value(),
                     parent.getKey("/State").isString() ? parent.getKey("/State").getUTF8Value()
                                                        : parent.getKey("/NM").getUTF8Value(),
                     annot.getKey("/RT").isName() ? annot.getKey("/RT").getName() : "",
                     annot.getKey("/F").getIntValue()};
    replies.emplace(annot.getKey("/State").getUTF8Value(), reply);
  }
  return replies;
}

TEST_F(BatchStatesTest, StatesAreKeptAsHiddenRepliesAndReadBack) {
  const auto set = Batch(std::string(kNote) +
                             "n.transitionToState('Marked', 'Marked');\n"
                             "n.transitionToState('Review', 'Accepted');\n"
                             "n.transitionToState('Review', 'Rejected');\n"
                             "n.transitionToState('Marked', 'Unmarked');\n"
                             "var r = n.getStateInModel('Review');\n"
                             "console.log(r.length, r[0].state, r[0].Name, r[0].stateModel,\n"
                             "            r[0].author === n.author, typeof r[0].modDate);\n"
                             "console.log(n.getStateInModel('Marked')[0].state);\n"
                             "console.log(n.getStateInModel('Review', 'nobody').length);\n",
                         "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "1 Rejected Rejected Review true object\nUnmarked\n0\n");
  EXPECT_EQ(Tool("qpdf --check " + Path("out.pdf")), 0);

  // History: Accepted answers the first state reply (the check mark), and
  // Rejected answers Accepted. Without history the mark is updated in place.
  const auto replies = SavedStateReplies(Path("out.pdf"));
  ASSERT_EQ(replies.size(), 3U);
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"Unmarked", {"Marked", "note"}},
      {"Accepted", {"Review", "Unmarked"}},
      {"Rejected", {"Review", "Accepted"}}};
  for (const auto& [state, reply] : replies) {
    SCOPED_TRACE(state);
    ASSERT_EQ(expected.count(state), 1U);
    EXPECT_EQ(reply.model, expected.at(state).first);
    EXPECT_EQ(reply.answers, expected.at(state).second);
    // A plain reply: /RT /R, or no /RT, which means the same.
    EXPECT_TRUE(reply.refType.empty() || reply.refType == "/R") << reply.refType;
    EXPECT_NE(reply.flags & 2, 0) << "a state reply is hidden";
  }

  const auto read = Batch(
      "var n = this.getAnnot(0, 'note');\n"
      "console.log(n.getStateInModel('Review')[0].state, n.getStateInModel('Marked')[0].state);\n"
      "n.transitionToState('Review', 'Completed');\n"
      "console.log(n.getStateInModel('Review')[0].state);\n",
      "out.pdf", {"-o", Path("again.pdf")});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "Rejected Unmarked\nCompleted\n");
  EXPECT_EQ(SavedStateReplies(Path("again.pdf")).size(), 4U);
}

TEST_F(BatchStatesTest, ACommentWithoutStatesAndWrongCallsChangeNothing) {
  const auto run = Batch(std::string(kNote) +
                             "console.log(n.getStateInModel('Review').length);\n"
                             "n.transitionToState('Review');\n"
                             "n.transitionToState();\n"
                             "try { n.transitionToState('Nope', 'x'); }\n"
                             "catch (e) { console.log(e.message); }\n"
                             "try { n.getStateInModel('Nope'); }\n"
                             "catch (e) { console.log(e.message); }\n"
                             "console.log(this.getVidadi().length);\n",
                         "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "0\n"
            "transitionToState: This state model is not registered.\n"
            "getStateInModel: This state model is not registered.\n"
            "1\n");
}

TEST_F(BatchStatesTest, AnUpdateRewritesTheReplyThatReadersTake) {
  // Two marks of one author under one comment, as merging documents leaves
  // them: the later one counts, so setting the mark must change that one.
  const auto run = Batch(
      std::string(kNote) +
          "function mark(name, parent, state) {\n"
          "  return this.addAnnot({ type: 'Text', page: 0, rect: [0, 0, 10, 10], name: name,\n"
          "    inReplyTo: parent, hidden: true, state: state, stateModel: 'Marked',\n"
          "    author: n.author });\n"
          "}\n"
          "var first = mark.call(this, 'first', 'note', 'Unmarked');\n"
          "var later = mark.call(this, 'later', 'note', 'Marked');\n"
          "console.log(n.getStateInModel('Marked')[0].state);\n"
          "n.transitionToState('Marked', 'Unmarked');\n"
          "console.log(n.getStateInModel('Marked')[0].state, first.state, later.state);\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Marked\nUnmarked Unmarked Unmarked\n");
}

TEST_F(BatchStatesTest, RepliesThatAnswerEachOtherInARingAreReadOnce) {
  const auto run = Batch(
      "function reply(name, parent, state) {\n"
      "  return this.addAnnot({ type: 'Text', page: 0, rect: [0, 0, 10, 10], name: name,\n"
      "    inReplyTo: parent, hidden: true, state: state, stateModel: 'Review' });\n"
      "}\n"
      "var a = reply.call(this, 'a', '', 'Accepted');\n"
      "var b = reply.call(this, 'b', 'a', 'Rejected');\n"
      "a.inReplyTo = 'b';\n"
      "var s = a.getStateInModel('Review');\n"
      "console.log(s.length, s[0].state);\n"
      "a.transitionToState('Review', 'Completed');\n"
      "console.log(a.getStateInModel('Review')[0].state, b.getStateInModel('Review')[0].state);\n",
      "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  // From a, the walk goes to b and stops where the ring closes on a; from b,
  // a and the new state reply under b are found.
  EXPECT_EQ(run.out, "1 Rejected\nCompleted Completed\n");
  EXPECT_EQ(Tool("qpdf --check " + Path("out.pdf")), 0);
}

TEST_F(BatchStatesTest, ASavedFileWithStatesDrawsOnlyTheComment) {
  const auto plain = Batch(kNote, "in.pdf", {"-o", Path("plain.pdf")});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const auto marked = Batch(std::string(kNote) +
                                "n.transitionToState('Review', 'Accepted');\n"
                                "n.transitionToState('Marked', 'Marked');\n",
                            "in.pdf", {"-o", Path("marked.pdf")});
  ASSERT_EQ(marked.status, 0) << marked.err;
  // Both renderers draw the file with states as the one without.
  for (const char* name : {"plain", "marked"}) {
    const std::string pdf = Path(std::string(name) + ".pdf");
    ASSERT_EQ(Tool("pdftoppm -r 72 -f 1 -l 1 -singlefile " + pdf + " " + Path(name)), 0);
    ASSERT_EQ(
        Tool("mutool draw -q -r 72 -o " + Path(std::string(name) + "-mu.ppm") + " " + pdf + " 1"),
        0);
  }
  EXPECT_EQ(Read("plain.ppm"), Read("marked.ppm"));
  EXPECT_EQ(Read("plain-mu.ppm"), Read("marked-mu.ppm"));
  EXPECT_FALSE(Read("plain.ppm").empty());
}

}  // namespace
