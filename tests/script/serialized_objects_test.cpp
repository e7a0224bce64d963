// Low-level objects carried through serialised object files: saved from
// one document, read back into another, through a file and through a
// script-written Stream object.
#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/objects/zil_obj_shadow_ref.h"
#include "core/script/hex_text.h"
#include "core/script/qs_held_object.h"
#include "core/script/script_aggregate.h"
#include "core/script/stream_object.h"
#include "script/serialized_objects.h"
#include "tests/script/script_test_engine.h"

namespace vidadi {
namespace {

// Builds a small object tree in one document, serialises it to a script Stream object, closes that
// document and checks the tree read back elsewhere. One trip hands the file straight to
// DeserializeObjectFromStream; the other lets a script copy it as hexadecimal text and call
// getZilObj. MakeTree and ExpectTree are the two ends of both trips, so a change to one needs the
// same change in the other. The last test gives both readers bytes that the serialiser did not
// write.
constexpr char kStreamData[] = "BT /F1 12 Tf (hello) Tj ET";

class SerializedObjectsTest : public ScriptTestEngine {
 protected:
  const ZilTable& zil() const { return *gHost.zil.table; }
  SXAtom Atom(const char* name) const { return gHost.core->InternAtom(name); }

  /// << /Kind /Note /Nested << /List [1 (two) <stream>] >> /Data <stream> >>
  /// with the stream indirect, reached twice.
  ZilObj MakeTree(ZilDoc doc) {
    // The length leaves out the literal's terminating zero, which would otherwise become a 27th
    // byte and break the comparison with StreamText's result.
    const SXStream source = gHost.support->OpenMemoryStream(kStreamData, sizeof kStreamData - 1);
    const ZilObj data =
        zil().NewStream(doc, source, 0, false, zil().NewNull(), zil().NewNull(), -1);
    gHost.support->CloseStream(source);
    const ZilObj list = zil().NewArray(doc, false, 3);
    zil().ArrayPut(list, 0, zil().NewInteger(doc, false, 1));
    zil().ArrayPut(list, 1, zil().NewString(doc, false, "two", 3));
    zil().ArrayPut(list, 2, data);
    const ZilObj nested = zil().NewDict(doc, true, 1);
    zil().DictPut(nested, Atom("List"), list);
    const ZilObj top = zil().NewDict(doc, false, 3);
    zil().DictPut(top, Atom("Kind"), zil().NewName(doc, false, Atom("Note")));
    zil().DictPut(top, Atom("Nested"), nested);
    // The same handle that went into the list, not a second stream, so the serialiser meets one
    // object by two paths.
    zil().DictPut(top, Atom("Data"), data);
    return top;
  }

  std::string StreamText(ZilObj stream) {
    const SXStream read = zil().OpenStream(stream, kZilStreamDecoded);
    // One read of at most 256 bytes is enough for the 26 of kStreamData; longer test data would be
    // cut off here.
    std::vector<char> buffer(256);
    const std::size_t got = gHost.support->ReadFile(buffer.data(), 1, buffer.size(), read);
    gHost.support->CloseStream(read);
    return {buffer.data(), got};
  }

  /// The tree as MakeTree made it, found in its own document.
  void ExpectTree(ZilObj top, ZilDoc doc) {
    EXPECT_EQ(zil().DocOfObject(top), doc);
    EXPECT_EQ(zil().NameValue(zil().DictGet(top, Atom("Kind"))), Atom("Note"));
    const ZilObj list = zil().DictGet(zil().DictGet(top, Atom("Nested")), Atom("List"));
    // A failed ASSERT leaves only this helper, not the calling test. It stops the element reads
    // below from running on a list of the wrong length.
    ASSERT_EQ(zil().ElementCount(list), 3);
    EXPECT_EQ(zil().IntegerValue(zil().ArrayGet(list, 0)), 1);
    char two[4] = {};
    EXPECT_EQ(zil().StringValue(zil().ArrayGet(list, 1), two, sizeof two), 3u);
    EXPECT_STREQ(two, "two");
    const ZilObj data = zil().DictGet(top, Atom("Data"));
    EXPECT_EQ(zil().ObjectType(data), kZilStream);
    EXPECT_EQ(StreamText(data), kStreamData);
    // Equal bytes would not be enough: a reader that made a separate stream for each reference
    // would pass the text check above and fail here.
    EXPECT_EQ(zil().CompareObjects(data, zil().ArrayGet(list, 2)), 0) << "shared once";
  }

  /// A Stream object over a copy of the bytes, owning its stream.
  QSHeldObject BytesObject(const std::string& bytes) {
    return QSHeldObject::Adopt(MakeScriptStreamObject(
        engine(), gHost.support->OpenMemoryStream(bytes.data(), bytes.size()), true));
  }
};

TEST_F(SerializedObjectsTest, RoundTripThroughAFile) {
  ASSERT_EQ(
      CatchHostError([&] {
        const ZilDoc source = zil().NewDoc(0);
        const ZilObj tree = MakeTree(source);
        const QSHeldObject file = QSHeldObject::Adopt(SerializeObjectToStream(engine(), tree));
        // A second file of the same tree, because the script's read moves the position; the first
        // file stays at its start for the reader below.
        const QSHeldObject peek = QSHeldObject::Adopt(SerializeObjectToStream(engine(), tree));
        zil().CloseDoc(source);  // the files hold everything
        // The count given to read is in bytes, so read(9) answers 18 digits: the eight characters
        // of the header and the line feed, 0a.
        SetGlobal("f", CQS::Val(engine(), peek.get()));
        // The header line in place of the PDF one: "%QRV-1.0" as hex.
        EXPECT_EQ(Eval("f.read(9)").GetStdString(), "255152562d312e300a");

        const ZilDoc target = zil().NewDoc(0);
        const ZilObj copy = DeserializeObjectFromStream(file.get(), target);
        // Has to come before the close, since the copy belongs to the target document.
        ExpectTree(copy, target);
        zil().CloseDoc(target);
      }),
      0);
}

TEST_F(SerializedObjectsTest, RoundTripThroughAScriptWrittenStream) {
  ASSERT_EQ(CatchHostError([&] {
              const ZilDoc source = zil().NewDoc(0);
              const QSHeldObject file =
                  QSHeldObject::Adopt(SerializeObjectToStream(engine(), MakeTree(source)));
              zil().CloseDoc(source);
              const QSHeldObject writable = QSHeldObject::Adopt(NewWritableObjectStream(engine()));
              SetGlobal("f", CQS::Val(engine(), file.get()));
              SetGlobal("w", CQS::Val(engine(), writable.get()));
              // Each read gives up to 100 bytes as 200 digits, and empty text marks the end. The
              // file therefore arrives in pieces, and nothing is parsed until getZilObj is called.
              const CQS::Val shadow = Eval(
                  "(() => { for (let h = f.read(100); h !== ''; h = f.read(100)) w.write(h);"
                  " return w.getZilObj(); })()");
              CAgg value;
              QSValueToCAgg(value, shadow.handle(), true);
              ASSERT_EQ(value.GetKind(), kAggZilShadow);
              // The shadow's object outlives the file's document.
              const ZilObj top = value.AsZilObjShadow()->GetObject();
              // The test chose no target document here, so the document is taken from the object
              // itself and the contents are what this call checks.
              ExpectTree(top, zil().DocOfObject(top));
              // After getZilObj the object has neither stream nor file.
              EXPECT_TRUE(ScriptStreamIsDetached(writable.get()));
              // Writing to the detached object answers a count of 0 instead of throwing.
              EXPECT_EQ(Eval("String(w.write('00'))").GetStdString(), "0");
            }),
            0);
}

TEST_F(SerializedObjectsTest, OtherFilesAreRefused) {
  // One document serves all the refused reads, and the close at the end checks that it can still
  // be closed without a host error.
  const ZilDoc target = zil().NewDoc(0);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"a PDF file",
       "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n"},
      {"an empty file", ""},
      {"text", "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QSHeldObject source = BytesObject(c.bytes);
    EXPECT_EQ(CatchHostError([&] { DeserializeObjectFromStream(source.get(), target); }),
              kErrBadParameter);
    // getZilObj swallows the failure and answers no value.
    const QSHeldObject writable = QSHeldObject::Adopt(NewWritableObjectStream(engine()));
    // Each case needs a new writable object, because getZilObj leaves the old one without a
    // stream.
    SetGlobal("w", CQS::Val(engine(), writable.get()));
    // The script's write takes hexadecimal text, not raw bytes. The empty file becomes empty text,
    // so getZilObj then works on a stream with nothing in it.
    SetGlobal("hex", CQS::Val(engine(),
                              HexFromBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                           c.bytes.size())
                                  .c_str()));
    EXPECT_EQ(Eval("(() => { w.write(hex); return typeof w.getZilObj(); })()").GetStdString(),
              "undefined");
  }
  EXPECT_EQ(CatchHostError([&] { zil().CloseDoc(target); }), 0);
}

}  // namespace
}  // namespace vidadi
