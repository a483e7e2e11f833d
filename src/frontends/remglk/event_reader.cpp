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

void EventReader::Note(const std::string& why) { errors_ << "yol: --remglk: ignored " << why << '\n'; }

void EventReader::Take(std::string line) {
  if (line.size() > json::kMaxMessageBytes) {
    Note("a line longer than " + std::to_string(json::kMaxMessageBytes) + " bytes");
    unfinished_.clear();
    return;
  }
  std::string text;
  if (!unfinished_.empty()) {
    // A line of whole objects is never taken for the rest of one left
    // unfinished (a client that sent half an object, then a good one).
    if (WholeObjects(line)) {
      Note("an object that was never finished");
    } else {
      text = std::move(unfinished_) + "\n";
    }
    unfinished_.clear();
  }
  text += line;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && Blank(text[at])) ++at;
    if (at == text.size()) return;
    std::size_t end = 0;
    const Extent extent = text[at] == '{' ? ObjectExtent(text, at, end) : Extent::kBroken;
    if (extent == Extent::kUnfinished) {
      unfinished_ = text.substr(at);
      if (unfinished_.size() > kMaxEventBytes) {
        Note("an object longer than " + std::to_string(kMaxEventBytes) + " bytes");
        unfinished_.clear();
      }
      return;
    }
    json::Object object;
    std::string reason;
    const std::string_view piece = std::string_view(text).substr(at, extent == Extent::kWhole ? end - at : std::string::npos);
    if (json::ReadObject(piece, object, reason)) {
      ready_.push_back(std::move(object));
    } else {
      Note("input that is not a JSON object: " + reason);
    }
    if (extent == Extent::kBroken) return;  // the rest of the line is lost with it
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
    Take(std::move(*line));
  }
  json::Object object = std::move(ready_.front());
  ready_.pop_front();
  return object;
}

}  // namespace yol::remglk
