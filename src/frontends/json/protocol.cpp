#include "frontends/json/protocol.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "frontends/json/json_reader.h"
#include "text/words.h"

namespace yol::json {
namespace {

constexpr std::array<std::string_view, 16> kColourNames = {
    "black",    "blue",      "green",      "cyan",      "red",      "magenta",      "brown",  "lightgray",
    "darkgray", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white",
};

std::string_view ColourName(int colour) { return kColourNames[static_cast<std::size_t>(colour) & 15]; }

// Game text as the client reads it: UTF-8, a line end as "\n", a carriage
// return on its own left out, other control bytes as their pictures.
void AppendText(std::string& out, std::string_view cp437, bool& pending_cr) {
  for (const char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    if (pending_cr) {
      pending_cr = false;
      if (c == '\n') {
        out.push_back('\n');
        continue;
      }
    }
    if (c == '\r') {
      pending_cr = true;
    } else if (c == '\n' || c == 0) {
      if (c == '\n') out.push_back('\n');
    } else {
      AppendUtf8(out, Cp437Picture(c));
    }
  }
}

struct NamedKey {
  std::string_view name;
  int scanCode;
};

constexpr std::array<NamedKey, 20> kNamedKeys = {{
    {"F1", 59},   {"F2", 60},    {"F3", 61},   {"F4", 62},  {"F5", 63},   {"F6", 64},   {"F7", 65},
    {"F8", 66},   {"F9", 67},    {"F10", 68},  {"Home", 71}, {"Up", 72},  {"PgUp", 73}, {"Left", 75},
    {"Right", 77}, {"End", 79},  {"Down", 80}, {"PgDn", 81}, {"Ins", 82}, {"Del", 83},
}};

bool OnlyFields(const Object& message, std::initializer_list<std::string_view> allowed, std::string& reason) {
  for (const auto& field : message.fields) {
    bool known = false;
    for (const std::string_view name : allowed) known = known || field.first == name;
    if (!known) {
      reason = "unknown field " + Quote(field.first);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view KindName(InputKind kind) {
  switch (kind) {
    case InputKind::kCommand: return "command";
    case InputKind::kWhich: return "which";
    case InputKind::kYesNo: return "yesno";
    case InputKind::kNumber: return "number";
    case InputKind::kAnswer: return "answer";
    case InputKind::kFileName: return "filename";
    case InputKind::kReturn: return "return";
  }
  return "command";
}

void JsonTerminal::SendEvent(const std::string& event) { port_.Send(event); }

void JsonTerminal::SendText(bool soft_end) {
  if (text_.empty()) return;
  SendEvent(std::string(R"({"type":"text","text":)") + Quote(text_) + R"(,"fg":")" +
            std::string(ColourName(textColours_.foreground)) + R"(","bg":")" +
            std::string(ColourName(textColours_.background)) + (soft_end ? R"(","soft":true})" : "\"}"));
  text_.clear();
}

namespace {

// The game's name as the command line gives it: the first word that is not
// a switch, without its directory, in upper case; empty when the words ask
// for the usage text.
std::string GameName(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word.size() == 2 && word[0] == '/') continue;  // the switches /L and /B
    const std::size_t cut = word.find_last_of("/\\:");
    const std::string name = UpperCase(word.substr(cut == std::string::npos ? 0 : cut + 1));
    return name == "?" || name == "HELP" ? std::string() : name;
  }
  return {};
}

}  // namespace

void JsonTerminal::Hello(const std::vector<std::string>& words, std::string_view player_version) {
  // The command line's words are UTF-8; the name goes out as the code page
  // can show it, as the game's own texts do, so that it is UTF-8 whatever
  // bytes were typed.
  SendEvent(R"({"type":"hello","protocol":)" + std::to_string(kProtocolVersion) + R"(,"game":)" +
            Quote(Cp437ToUtf8(Utf8ToCp437(GameName(words)))) + R"(,"player":"yol","version":)" +
            Quote(player_version) + "}");
}

void JsonTerminal::End(int code, std::string_view message) {
  while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  SendText();
  std::string event = R"({"type":"end","code":)" + std::to_string(code);
  if (!message.empty()) event += R"(,"message":)" + Quote(message);
  SendEvent(event + "}");
}

void JsonTerminal::Tone(int hz, int milliseconds) {
  SendText();
  SendEvent(R"({"type":"tone","hz":)" + std::to_string(hz) + R"(,"ms":)" + std::to_string(milliseconds) + "}");
}

void JsonTerminal::Write(std::string_view text) {
  if (text.empty()) return;
  if (!text_.empty() && (colours_.foreground != textColours_.foreground ||
                         colours_.background != textColours_.background)) {
    SendText();
  }
  if (text_.empty()) textColours_ = colours_;
  AppendText(text_, text, pendingCr_);
}

void JsonTerminal::WriteSoftLineEnd() {
  // The text event ends with the line end, marked as one a client of
  // another width may join.
  Write("\r\n");
  SendText(true);
}

void JsonTerminal::WriteInput(std::string_view echo) {
  // Typed lines are the client's own, and the game shows them no echo;
  // only the text a key put into the line is news to it.
  std::string text;
  bool pending_cr = false;
  AppendText(text, echo, pending_cr);
  if (text.empty()) return;
  SendText();
  SendEvent(R"({"type":"echo","text":)" + Quote(text) + "}");
}

void JsonTerminal::BeginInput(InputKind kind) {
  // A message answers one read: what a line left over (the rest after a
  // "-" or a "?" that finished it) is not carried into the next.
  kind_ = kind;
  keys_.clear();
}

void JsonTerminal::ShowStatus(const StatusLine& status, TextColours) {
  // The room's name as the consoles show it: a control byte in it (a title
  // or colour sequence in a hostile game) is its picture, as in text.
  std::string room;
  for (const char ch : status.room) {
    if (ch != 0) AppendUtf8(room, Cp437Picture(static_cast<unsigned char>(ch)));
  }
  while (!room.empty() && room.back() == ' ') room.pop_back();
  std::string event = R"({"type":"status","room":)" + Quote(room) + R"(,"score":)" + std::to_string(status.score) +
                      R"(,"moves":)" + std::to_string(status.moves) + "}";
  if (event == lastStatus_) return;  // sent only when it changed
  SendText();
  SendEvent(event);
  lastStatus_ = std::move(event);
}

void JsonTerminal::ClearWindow() {
  SendText();
  SendEvent(R"({"type":"clear","target":"window"})");
}

void JsonTerminal::ClearScreen() {
  SendText();
  SendEvent(R"({"type":"clear","target":"screen"})");
}

void JsonTerminal::Error(const std::string& message) {
  SendEvent(R"({"type":"error","message":)" + Quote(message) + "}");
}

bool LineKeys(std::string_view utf8, std::vector<Key>& keys, std::string& reason) {
  std::u32string characters;
  Utf8Decoder decoder;
  for (const char c : utf8) decoder.Feed(static_cast<unsigned char>(c), characters);
  decoder.Finish(characters);
  keys.clear();
  for (const char32_t c : characters) {
    if (c < 32 || c == 127) {
      reason = "a line may not hold control characters";
      return false;
    }
    const auto byte = CodePointToCp437(c);
    keys.push_back(byte ? Key{*byte} : Key{'?', false, true});
  }
  return true;
}

bool JsonTerminal::TakeLine(std::string_view text, Answer& answer, std::string& reason) {
  if (!LineKeys(text, answer.keys, reason)) return false;
  answer.keys.push_back(Key{13});
  answer.typedLine = true;
  return true;
}

std::optional<Answer> JsonTerminal::Ask(bool key_allowed) {
  SendText();
  while (true) {
    SendEvent(R"({"type":"input","kind":")" + std::string(KindName(kind_)) + "\"}");
    const std::optional<std::string> line = port_.Receive();
    if (!line) {
      ended_ = true;
      return std::nullopt;
    }
    if (line->size() > kMaxMessageBytes) {
      Error("the message is longer than " + std::to_string(kMaxMessageBytes) + " bytes");
      continue;
    }
    Object message;
    std::string reason;
    if (!ReadObject(*line, message, reason)) {
      Error("not a JSON object: " + reason);
      continue;
    }
    const Value* type = message.Find("type");
    if (type == nullptr || type->kind != Value::Kind::kString) {
      Error(R"(a message needs a "type" string)");
      continue;
    }
    if (type->text == "line") {
      const Value* text = message.Find("text");
      if (!OnlyFields(message, {"type", "text"}, reason)) {
        Error(reason);
        continue;
      }
      if (text == nullptr || text->kind != Value::Kind::kString) {
        Error(R"(a "line" message needs a "text" string)");
        continue;
      }
      if (Answer answer; TakeLine(text->text, answer, reason)) return answer;
      Error(reason);
      continue;
    }
    if (type->text == "key") {
      const Value* name = message.Find("key");
      const Value* scan = message.Find("scan");
      int code = -1;
      if (!OnlyFields(message, {"type", "key", "scan"}, reason)) {
        Error(reason);
        continue;
      }
      if (!key_allowed) {
        Error(R"(a pause for RETURN takes a "line" message, not a key)");
        continue;
      }
      if ((name == nullptr) == (scan == nullptr)) {
        Error(R"(a "key" message needs either a "key" name or a "scan" code)");
        continue;
      }
      if (name != nullptr) {
        if (name->kind == Value::Kind::kString) {
          for (const auto& k : kNamedKeys) {
            if (k.name == name->text) code = k.scanCode;
          }
        }
        if (code < 0) {
          Error("unknown key " + (name->kind == Value::Kind::kString ? Quote(name->text) : std::string("name")));
          continue;
        }
      } else {
        if (scan->kind != Value::Kind::kNumber || scan->number < 0 || scan->number > 255 ||
            std::floor(scan->number) != scan->number) {
          Error(R"(a "scan" code is a whole number from 0 to 255)");
          continue;
        }
        code = static_cast<int>(scan->number);
      }
      Answer answer;
      answer.keys.push_back(Key{static_cast<unsigned char>(code), true});
      answer.typedLine = false;
      return answer;
    }
    Error("unknown message type " + Quote(type->text));
  }
}

std::optional<Answer> JsonTerminal::ReadAnswer(InputKind kind) {
  kind_ = kind;
  if (ended_) return std::nullopt;
  return Ask(kind != InputKind::kReturn);
}

std::optional<Key> JsonTerminal::ReadKey() {
  while (keys_.empty()) {
    std::optional<Answer> answer = ReadAnswer(kind_);
    if (!answer) return std::nullopt;
    keys_.assign(answer->keys.begin(), answer->keys.end());
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace yol::json
