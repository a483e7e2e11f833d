#include "frontends/remglk/event_reader.h"

namespace yol::remglk {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

enum class Extent { kWhole, kUnfinished, kBroken };

// How far the object that begins at `from` reaches: `end` is just past its
// closing brace. A string may not go on past a line end.
Extent ObjectExtent(const std::string& text, std::size_t from, std::size_t& end) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (in_string) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        in_string = false;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        return Extent::kBroken;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      end = at + 1;
      return Extent::kWhole;
    }
  }
  return Extent::kUnfinished;
}

// True when the line holds only whole objects and blanks.
bool WholeObjects(const std::string& line) {
  std::size_t at = 0;
  bool any = false;
  while (true) {
    while (at < line.size() && Blank(line[at])) ++at;
    if (at == line.size()) return any;
    std::size_t end = 0;
    if (line[at] != '{' || ObjectExtent(line, at, end) != Extent::kWhole) return false;
    at = end;
    any = true;
  }
}

}  // namespace

void EventReader::Note(const std::string& why) {
  if (errors_ == nullptr) return;
  const std::string line = "yol: --remglk: ignored " + why + "\n";
  std::fwrite(line.data(), 1, line.size(), errors_);
}

void EventReader::Take(const std::string& line) {
  if (line.size() > json::kMaxMessageBytes) {
    Note("a line longer than " + std::to_string(json::kMaxMessageBytes) + " bytes");
    unfinished_.clear();
    return;
  }
  if (!unfinished_.empty()) {
    // The line goes on with the object left unfinished, unless it is whole
    // objects itself or cannot be the rest of it (a client that sent half
    // an object, then good ones).
    std::string joined = std::move(unfinished_) + "\n" + line;
    unfinished_.clear();
    std::size_t end = 0;
    if (!WholeObjects(line) && (ObjectExtent(joined, 0, end) == Extent::kWhole || json::IsObjectStart(joined))) {
      Split(joined);
      return;
    }
    Note("an object that was never finished");
  }
  Split(line);
}

void EventReader::Split(const std::string& text) {
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && Blank(text[at])) ++at;
    if (at == text.size()) return;
    std::size_t end = 0;
    const Extent extent = text[at] == '{' ? ObjectExtent(text, at, end) : Extent::kBroken;
    const std::string_view rest = std::string_view(text).substr(at);
    if (extent == Extent::kUnfinished && json::IsObjectStart(rest)) {
      if (rest.size() > kMaxEventBytes) {
        Note("an object longer than " + std::to_string(kMaxEventBytes) + " bytes");
      } else {
        unfinished_ = rest;
      }
      return;
    }
    json::Object object;
    std::string reason;
    if (json::ReadObject(extent == Extent::kWhole ? rest.substr(0, end - at) : rest, object, reason)) {
      ready_.push_back(std::move(object));
    } else {
      Note("input that is not a JSON object: " + reason);
    }
    if (extent != Extent::kWhole) return;  // the rest of the line is lost with it
    at = end;
  }
}

std::optional<json::Object> EventReader::Next() {
  while (ready_.empty()) {
    std::optional<std::string> line = port_.Receive();
    if (!line) {
      if (!unfinished_.empty()) Note("an object that was never finished");
      unfinished_.clear();
      return std::nullopt;
    }
    Take(*line);
  }
  json::Object object = std::move(ready_.front());
  ready_.pop_front();
  return object;
}

}  // namespace yol::remglk
