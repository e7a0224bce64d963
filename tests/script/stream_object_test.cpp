// Stream objects read and written by scripts, and streams over a script
// object's own "read" method.
#include <string>
#include <vector>

#include "core/script/hex_text.h"
#include "core/script/qs_held_object.h"
#include "core/script/stream_object.h"
#include "tests/script/script_test_engine.h"

namespace vidadi {
namespace {

// Checks both directions between host streams and scripts: a script reading and writing a host
// stream as hexadecimal text, and the host reading bytes from whatever a script's "read" method
// returns. ExposeStream puts a stream in the global "s" for the scripts run through Text. The
// tests pass false for finalise, so they keep the streams and close them themselves once the
// scripts are done.
class StreamObjectTest : public ScriptTestEngine {
 protected:
  /// A global "s": a Stream object over the stream.
  void ExposeStream(SXStream stream, bool finalise) {
    const QSHeldObject object =
        QSHeldObject::Adopt(MakeScriptStreamObject(engine(), stream, finalise));
    SetGlobal("s", CQS::Val(engine(), object.get()));
  }
  std::string Text(const char* expression) { return Eval(expression).GetStdString(); }
};

TEST_F(StreamObjectTest, WritesAndReadsHexadecimalText) {
  ASSERT_EQ(CatchHostError([&] {
              const SXStream stream = gHost.support->OpenMemoryStream(nullptr, 0);
              ExposeStream(stream, false);
              // Non-digits are skipped and the unpaired last digit is dropped.
              EXPECT_EQ(Text("String(s.write('0A 1b-2C3'))"), "3");
              // The digits may also come in an object with the property cHex; one pair counts as
              // one byte.
              EXPECT_EQ(Text("String(s.write({ cHex: 'ff' }))"), "1");
              EXPECT_EQ(Text("(() => { try { s.write(); } catch (e) { return 'refused'; } })()"),
                        "refused");
              const QSHeldObject object = Eval("s").GetObject();
              // Detaching hands back the very stream that was put in and leaves it open, so the
              // test still closes it below.
              EXPECT_EQ(DetachScriptStream(object.get()), stream);
              EXPECT_TRUE(ScriptStreamIsDetached(object.get()));
              EXPECT_EQ(Text("String(s.write('00'))"), "0");
              EXPECT_EQ(Text("s.read()"), "");

              const unsigned char bytes[] = {0x0A, 0x1B, 0x2C};
              const SXStream source = gHost.support->OpenMemoryStream(bytes, sizeof bytes);
              ExposeStream(source, false);
              // The count is in bytes, so 2 gives four digits and leaves one byte for the next
              // read.
              EXPECT_EQ(Text("s.read(2)"), "0a1b");
              EXPECT_EQ(Text("s.read()"), "2c");
              EXPECT_EQ(Text("s.read()"), "");
              EXPECT_EQ(Text("s.read(-5)"), "");
              gHost.support->CloseStream(stream);
              gHost.support->CloseStream(source);
            }),
            0);
}

TEST_F(StreamObjectTest, OtherObjectsAreReadThroughTheirReadMethod) {
  ASSERT_EQ(CatchHostError([&] {
              const QSHeldObject reader =
                  Eval("{ parts: ['0a', 'ff zz 10', ''], read(n) { return this.parts.shift(); } }")
                      .GetObject();
              bool needsClose = false;
              const SXStream stream = GetStreamFromScriptObject(reader.get(), &needsClose);
              EXPECT_TRUE(needsClose);
              std::vector<unsigned char> buffer(16);
              // A single host read of 16 bytes is filled by several script calls: '0a' gives one
              // byte, 'ff zz 10' gives two because zz is skipped, and the empty text ends the
              // data.
              const std::size_t got =
                  gHost.support->ReadFile(buffer.data(), 1, buffer.size(), stream);
              EXPECT_EQ(HexFromBytes(buffer.data(), got), "0aff10");
              gHost.support->CloseStream(stream);

              const unsigned char bytes[] = {7};
              const SXStream own = gHost.support->OpenMemoryStream(bytes, 1);
              ExposeStream(own, false);
              // A Stream object already has a host stream, which comes back as it is, and the flag
              // left true above must turn false: closing stays with the owner.
              EXPECT_EQ(GetStreamFromScriptObject(Eval("s").GetObject().get(), &needsClose), own);
              EXPECT_FALSE(needsClose);
              gHost.support->CloseStream(own);
            }),
            0);
  // A "read" that answers no text fails the host's read.
  const QSHeldObject bad = Eval("{ read() { return 5; } }").GetObject();
  // Declared outside the call so that the handle survives the failed read and can still be closed.
  SXStream stream = nullptr;
  EXPECT_EQ(CatchHostError([&] {
              stream = GetStreamFromScriptObject(bad.get(), nullptr);
              unsigned char byte = 0;
              gHost.support->ReadFile(&byte, 1, 1, stream);
            }),
            kErrGeneral);
  EXPECT_EQ(CatchHostError([&] { gHost.support->CloseStream(stream); }), 0);
}

TEST(HexText, DecodesPairsOfEitherCase) {
  // The parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(BytesFromHex("0A 1b-2C3"), (std::vector<unsigned char>{0x0A, 0x1B, 0x2C}));
  EXPECT_EQ(BytesFromHex(""), std::vector<unsigned char>{});
  const unsigned char bytes[] = {0x00, 0x9F, 0xFF};
  // Each byte gives two lower-case digits, so 0x00 keeps both of its zeros.
  EXPECT_EQ(HexFromBytes(bytes, 3), "009fff");
}

}  // namespace
}  // namespace vidadi
