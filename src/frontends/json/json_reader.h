// A small, strict reader for the one-line JSON messages a client sends, and
// the quoting of texts for the events the player writes. The reader takes
// any bytes and never fails other than by saying why: nesting is bounded,
// strings must be valid UTF-8, and a message is one object. Nested objects
// and arrays are kept too (a RemGlk client's metrics and its list of what it
// supports); the messages of --json have none that mean anything.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yol::json {

inline constexpr int kMaxDepth = 32;

struct Object;

struct Value {
  enum class Kind { kNull, kBoolean, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  std::string text;     // a string's UTF-8 text; a number as written
  double number = 0;    // a number's value
  bool boolean = false;
  std::shared_ptr<const Object> object;             // an object's fields
  std::shared_ptr<const std::vector<Value>> items;  // an array's values
};

struct Object {
  std::vector<std::pair<std::string, Value>> fields;  // in the order written
  // The field of that name, or nothing.
  const Value* Find(std::string_view name) const;
};

// Reads one JSON object that fills the whole text (blanks around it
// allowed). False with a one-line reason when the text is anything else: not
// JSON, not an object, a field named twice, nested too deep.
bool ReadObject(std::string_view text, Object& object, std::string& reason);

// True when the text is one JSON object, or the start of one that more text
// could finish (it breaks off where a value or a separator would follow).
bool IsObjectStart(std::string_view text);

// The text as a JSON string, quotes included; the text is UTF-8 and control
// characters are escaped.
std::string Quote(std::string_view utf8);

}  // namespace yol::json
