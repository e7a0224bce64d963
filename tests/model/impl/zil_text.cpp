#include "tests/model/impl/zil_text.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "core/host/host_tables.h"

namespace vidadi::model_tests {

std::string ObjectTextAt(ZilObj object, int depth);

namespace {

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

class Parser {
 public:
  Parser(ZilDoc doc, std::string_view text) : doc_(doc), text_(text) {}

  ZilObj Object() {
    Skip();
    const ZilTable& zil = *gHost.zil.table;
    if (Take("<<")) {
      const ZilObj dict = zil.NewDict(doc_, false, 4);
      while (Skip(), !Take(">>")) {
        Expect('/');
        const std::string key = Token();
        zil.DictPut(dict, gHost.core->InternAtom(key.c_str()), Object());
      }
      return dict;
    }
    if (Take("[")) {
      const ZilObj array = zil.NewArray(doc_, false, 4);
      std::int32_t i = 0;
      while (Skip(), !Take("]")) zil.ArrayPut(array, i++, Object());
      return array;
    }
    if (Take("/")) return zil.NewName(doc_, false, gHost.core->InternAtom(Token().c_str()));
    if (Take("(")) {
      const std::size_t end = text_.find(')', at_);
      const std::string bytes(text_.substr(at_, end - at_));
      at_ = end + 1;
      return zil.NewString(doc_, false, bytes.data(), bytes.size());
    }
    const std::string token = Token();
    if (token == "true" || token == "false") return zil.NewBool(doc_, false, token == "true");
    if (token.find('.') != std::string::npos) return zil.NewReal(doc_, false, std::stod(token));
    return zil.NewInteger(doc_, false, std::stoll(token));
  }

 private:
  void Skip() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool Take(std::string_view what) {
    if (text_.substr(at_, what.size()) != what) return false;
    at_ += what.size();
    return true;
  }
  void Expect(char c) {
    if (!Take(std::string_view(&c, 1))) throw std::runtime_error("bad object text");
  }
  std::string Token() {
    const std::size_t start = at_;
    while (at_ < text_.size() && std::string_view(" []<>/()").find(text_[at_]) == std::string::npos)
      ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  ZilDoc doc_;
  std::string_view text_;
  std::size_t at_ = 0;
};

struct DictWalk {
  std::string text;
  int depth;
};

bool AddEntry(ZilObj key, ZilObj value, void* data) {
  auto* walk = static_cast<DictWalk*>(data);
  walk->text += " " + ObjectText(key) + " " + ObjectTextAt(value, walk->depth);
  return true;
}

}  // namespace

std::string ObjectText(ZilObj object) { return ObjectTextAt(object, 0); }

std::string ObjectTextAt(ZilObj object, int depth) {
  const ZilTable& zil = *gHost.zil.table;
  // Indirect objects inside others are shown as references: pages and
  // parents refer back to what holds them.
  if (depth > 0 && zil.IsIndirect(object)) return "R";
  switch (zil.ObjectType(object)) {
    case kZilNull:
      return "null";
    case kZilInteger:
      return std::to_string(zil.IntegerValue(object));
    case kZilFixed:
      return Number(zil.RealValue(object));
    case kZilBoolean:
      return zil.BoolValue(object) ? "true" : "false";
    case kZilName:
      return std::string("/") + gHost.core->AtomText(zil.NameValue(object));
    case kZilString: {
      std::size_t length = 0;
      char* bytes = zil.CopyStringBytes(object, &length);
      std::string text = "(" + std::string(bytes, length) + ")";
      gHost.support->Free(bytes);
      return text;
    }
    case kZilArray: {
      std::string text = "[";
      for (std::int32_t i = 0; i < zil.ElementCount(object); ++i)
        text += (i == 0 ? "" : " ") + ObjectTextAt(zil.ArrayGet(object, i), depth + 1);
      return text + "]";
    }
    case kZilDict: {
      DictWalk walk{"", depth + 1};
      zil.Enumerate(object, &AddEntry, &walk);
      return "<<" + walk.text + " >>";
    }
    default:
      return "?";
  }
}

std::string EntryText(ZilObj dict, const char* key) {
  const SXAtom atom = gHost.core->InternAtom(key);
  if (!gHost.zil->DictHasKey(dict, atom)) return "(none)";
  return ObjectText(gHost.zil->DictGet(dict, atom));
}

void PutEntry(ZilObj dict, const char* key, const std::string& text) {
  Parser parser(gHost.zil->DocOfObject(dict), text);
  gHost.zil->DictPut(dict, gHost.core->InternAtom(key), parser.Object());
}

}  // namespace vidadi::model_tests
