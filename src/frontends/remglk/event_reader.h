// The client's events as JSON objects: separated by any whitespace, several
// on a line or one spread over several lines, as the clients of the RemGlk
// protocol send them. What is not an object is noted and skipped.
#pragma once

#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "frontends/json/json_reader.h"
#include "frontends/json/protocol.h"

namespace yol::remglk {

// The longest object spread over lines that is kept waiting for its end.
inline constexpr std::size_t kMaxEventBytes = 64 * 1024;

class EventReader {
 public:
  // `errors` takes the notes of what is ignored; none are written without it.
  EventReader(json::EventPort& port, std::FILE* errors) : port_(port), errors_(errors) {}

  // The next event; nothing once the client's input has ended.
  std::optional<json::Object> Next();

  // One line on standard error for something the game does not act on.
  void Note(const std::string& why);

 private:
  void Take(const std::string& line);
  void Split(const std::string& text);

  json::EventPort& port_;
  std::FILE* errors_;
  std::deque<json::Object> ready_;
  std::string unfinished_;  // the start of an object that goes on in the next line
};

}  // namespace yol::remglk
