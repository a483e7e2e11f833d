#include "frontends/json/json_reader.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdint>

#include "format/cp437.h"

namespace yol::json {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool ReadTop(Object& object) {
    SkipBlanks();
    if (!Peek('{')) return Fail("a message must be a JSON object");
    if (!ReadObjectBody(&object, 1)) return false;
    SkipBlanks();
    if (at_ != text_.size()) return Fail("more after the end of the object");
    return true;
  }

  const std::string& reason() const { return reason_; }
  // Where the first fault was found.
  std::size_t failedAt() const { return failedAt_; }

 private:
  bool Fail(std::string reason) {
    if (reason_.empty()) {
      reason_ = std::move(reason) + " (at byte " + std::to_string(at_ + 1) + ")";
      failedAt_ = at_;
    }
    return false;
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  bool Peek(char c) const { return !AtEnd() && text_[at_] == c; }
  // Must not be called at the end of the text. The cast makes bytes from 0x80 up compare as
  // positive numbers.
  unsigned char Byte() const { return static_cast<unsigned char>(text_[at_]); }

  void SkipBlanks() {
    while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
  }

  bool Expect(char c, const char* what) {
    SkipBlanks();
    if (!Peek(c)) return Fail(std::string("expected ") + what);
    ++at_;
    return true;
  }

  // An object, from its "{", and its fields.
  bool ReadObjectBody(Object* object, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deep");
    ++at_;  // "{"
    SkipBlanks();
    if (Peek('}')) {
      ++at_;
      return true;
    }
    while (true) {
      SkipBlanks();
      if (!Peek('"')) return Fail("expected a field name in quotes");
      std::string name;
      if (!ReadString(name)) return false;
      if (!Expect(':', "\":\" after a field name")) return false;
      Value value;
      if (!ReadValue(value, depth)) return false;
      if (object->Find(name) != nullptr) return Fail("the field \"" + name + "\" is given twice");
      object->fields.emplace_back(std::move(name), std::move(value));
      SkipBlanks();
      if (Peek(',')) {
        ++at_;
        continue;
      }
      if (Peek('}')) {
        ++at_;
        return true;
      }
      return Fail("expected \",\" or \"}\"");
    }
  }

  bool ReadArrayBody(std::vector<Value>& items, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deep");
    ++at_;  // "["
    SkipBlanks();
    if (Peek(']')) {
      ++at_;
      return true;
    }
    while (true) {
      if (!ReadValue(items.emplace_back(), depth)) return false;
      SkipBlanks();
      if (Peek(',')) {
        ++at_;
        continue;
      }
      if (Peek(']')) {
        ++at_;
        return true;
      }
      return Fail("expected \",\" or \"]\"");
    }
  }

  bool ReadWord(std::string_view word) {
    // substr stops at the end of the text, so a message that breaks off in "tru" compares unequal.
    // Letters after the word are left to the caller, which finds no comma or bracket there and
    // fails.
    if (text_.substr(at_, word.size()) != word) return Fail("not a JSON value");
    at_ += word.size();
    return true;
  }

  bool ReadValue(Value& value, int depth) {
    SkipBlanks();
    if (AtEnd()) return Fail("the message ends too soon");
    switch (text_[at_]) {
      case '{': {
        value.kind = Value::Kind::kObject;
        auto object = std::make_shared<Object>();
        value.object = object;
        return ReadObjectBody(object.get(), depth + 1);
      }
      case '[': {
        value.kind = Value::Kind::kArray;
        auto items = std::make_shared<std::vector<Value>>();
        value.items = items;
        return ReadArrayBody(*items, depth + 1);
      }
      case '"':
        value.kind = Value::Kind::kString;
        return ReadString(value.text);
      case 't':
        value.kind = Value::Kind::kBoolean;
        value.boolean = true;
        return ReadWord("true");
      case 'f':
        value.kind = Value::Kind::kBoolean;
        return ReadWord("false");
      case 'n':
        value.kind = Value::Kind::kNull;
        return ReadWord("null");
      default:
        value.kind = Value::Kind::kNumber;
        return ReadNumber(value);
    }
  }

  // Moves past a run of digits; false when there is not even one.
  bool Digits() {
    const std::size_t from = at_;
    while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > from;
  }

  bool ReadNumber(Value& value) {
    const std::size_t from = at_;
    if (Peek('-')) ++at_;
    // A leading 0 stands alone, as JSON demands: 012 ends after the 0, and the caller then fails
    // on the 1.
    if (Peek('0')) {
      ++at_;
    } else if (!Digits()) {
      return Fail("not a JSON value");
    }
    if (Peek('.')) {
      ++at_;
      if (!Digits()) return Fail("a number needs digits after its point");
    }
    if (Peek('e') || Peek('E')) {
      ++at_;
      if (Peek('+') || Peek('-')) ++at_;
      if (!Digits()) return Fail("a number needs digits in its exponent");
    }
    // The span now fits JSON's number grammar, so the conversion below can fail only on its range.
    // The number's spelling stays available in text.
    value.text = std::string(text_.substr(from, at_ - from));
#ifdef __EMSCRIPTEN__
    // The browser build's library reads no floating-point numbers with
    // from_chars; it runs in the C locale, where strtod reads JSON's numbers.
    errno = 0;
    value.number = std::strtod(value.text.c_str(), nullptr);
    const bool out_of_range = errno == ERANGE;
#else
    const bool out_of_range =
        std::from_chars(text_.data() + from, text_.data() + at_, value.number).ec != std::errc();
#endif
    if (out_of_range) value.number = value.text.starts_with('-') ? -1e308 : 1e308;
    return true;
  }

  bool ReadHex4(std::uint32_t& code) {
    // Checked once up front, so that the loop can index four characters without looking for the
    // end.
    if (at_ + 4 > text_.size()) return Fail("a \\u escape needs four hex digits");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      // Each digit shifts the earlier ones up by four bits: 00e9 gives 0xE9, which is 233.
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return Fail("a \\u escape needs four hex digits");
      }
    }
    return true;
  }

  // Starts just after the backslash and appends the character that the escape stands for.
  bool ReadEscape(std::string& out) {
    if (AtEnd()) return Fail("the message ends inside a string");
    const char c = text_[at_++];
    switch (c) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
      case 'u': break;
      default: return Fail("an unknown escape in a string");
    }
    std::uint32_t code = 0;
    if (!ReadHex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone surrogate in a string");
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (text_.substr(at_, 2) != "\\u") return Fail("a lone surrogate in a string");
      at_ += 2;
      if (!ReadHex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate in a string");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, static_cast<char32_t>(code));
    return true;
  }

  // One character of UTF-8 at 128 or above, checked: no overlong forms, no
  // surrogates, nothing past U+10FFFF.
  bool ReadUtf8(std::string& out) {
    const unsigned char lead = Byte();
    int more = 0;
    std::uint32_t code = 0;
    // The smallest code that needs this many bytes; anything lower is an overlong form. E0 80 80
    // decodes to 0, below 0x800, and is refused.
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, code = lead & 0x07u, least = 0x10000;
    } else {
      return Fail("a string that is not UTF-8");
    }
    // at_ + more is the index of the character's last byte, so it must lie below the size: a
    // two-byte character at index 9 needs at least 11 bytes of text.
    if (at_ + static_cast<std::size_t>(more) >= text_.size()) return Fail("a string that is not UTF-8");
    for (int i = 1; i <= more; ++i) {
      const auto b = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(i)]);
      if ((b & 0xC0) != 0x80) return Fail("a string that is not UTF-8");
      code = (code << 6) | (b & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return Fail("a string that is not UTF-8");
    }
    // The bytes are copied as they came; the decoded code served only for the check.
    out.append(text_.substr(at_, static_cast<std::size_t>(more) + 1));
    at_ += static_cast<std::size_t>(more) + 1;
    return true;
  }

  // Expects to stand on the opening quote and ends just past the closing one. It appends to `out`
  // without clearing it.
  bool ReadString(std::string& out) {
    ++at_;  // the opening quote
    while (true) {
      if (AtEnd()) return Fail("the message ends inside a string");
      const unsigned char c = Byte();
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return Fail("a control character inside a string");
      if (c == '\\') {
        ++at_;
        if (!ReadEscape(out)) return false;
      } else if (c >= 0x80) {
        if (!ReadUtf8(out)) return false;
      } else {
        out.push_back(static_cast<char>(c));
        ++at_;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string reason_;
  std::size_t failedAt_ = 0;
};

}  // namespace

// A linear search for the exact name, null when there is none. The result points into `fields`, so
// it should not be held across a change to them.
const Value* Object::Find(std::string_view name) const {
  for (const auto& [field, value] : fields) {
    if (field == name) return &value;
  }
  return nullptr;
}

// A failed read leaves the object without fields, even when some were read before the fault.
// `reason` is written only on failure.
bool ReadObject(std::string_view text, Object& object, std::string& reason) {
  object.fields.clear();
  Reader reader(text);
  if (reader.ReadTop(object)) return true;
  reason = reader.reason();
  object.fields.clear();
  return false;
}

bool IsObjectStart(std::string_view text) {
  Reader reader(text);
  Object object;
  return reader.ReadTop(object) || reader.failedAt() >= text.size();
}

std::string Quote(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size() + 2);
  out.push_back('"');
  for (const char ch : utf8) {
    // Where char is signed, a byte such as 0xC3 would be negative and be taken for a control
    // character below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          // Bytes from 0x80 up pass unchanged, so the output is valid UTF-8 only when the input
          // is.
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace yol::json
