// The protocol for programs: the game played as events, one JSON object a
// line each way. The player sends game text, the status line as fields, the
// kind of answer it waits for, clears, tones and the end; the client answers
// with a typed line or a single key. The protocol knows nothing of standard
// input and output: it talks to an EventPort, which the program's --json
// mode puts on its pipes and another front end (a web page) can feed from
// elsewhere. docs/protocol.md describes the events.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/cp437.h"
#include "platform/services.h"
#include "platform/terminal.h"

namespace yol::json {

inline constexpr int kProtocolVersion = 1;

// The longest message line a client may send, in bytes.
inline constexpr std::size_t kMaxMessageBytes = 4096;

// Where the events go and the client's messages come from.
class EventPort {
 public:
  virtual ~EventPort() = default;
  // Sends one event: a JSON object on one line, without the line end.
  virtual void Send(std::string_view event) = 0;
  // Waits for the client's next message line, without its line end; nothing
  // once the client's input has ended. A port may cut a line it cannot keep
  // whole, as long as what it gives is still longer than kMaxMessageBytes.
  virtual std::optional<std::string> Receive() = 0;
};

// The console as events. Text is gathered and sent as one event per run of
// the same colours, before any other event and before every wait.
class JsonTerminal : public Terminal {
 public:
  explicit JsonTerminal(EventPort& port) : port_(port) {}

  // The first event: the protocol's version, the name of the game the
  // command line's words give, and the player's version.
  void Hello(const std::vector<std::string>& words, std::string_view player_version);
  // The last event: the exit code, and the reason when the game could not
  // be played (as the program writes it on standard error: its line ends
  // are left off).
  void End(int code, std::string_view message);
  // A tone of the speaker.
  void Tone(int hz, int milliseconds);

  void Write(std::string_view text) override;
  void WriteInput(std::string_view echo) override;
  void WriteSoftLineEnd() override;
  // The client sends whole lines (or single keys): the game reads answers.
  bool EditsLines() const override { return true; }
  std::optional<Answer> ReadAnswer(InputKind kind) override;
  // The keys of the answers, one by one, for a caller that wants keys.
  std::optional<Key> ReadKey() override;
  void BeginInput(InputKind kind) override;
  void ShowStatus(const StatusLine& status, TextColours colours) override;
  void ClearWindow() override;
  void ClearScreen() override;
  void SetColours(TextColours colours) override { colours_ = colours; }
  void SetCursorShape(CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  void Flush() override { SendText(); }

 private:
  void SendText(bool soft_end = false);
  void SendEvent(const std::string& event);
  void Error(const std::string& message);
  // Asks for the client's next message until one answers the read in
  // progress; nothing once the input has ended.
  std::optional<Answer> Ask(bool key_allowed);
  static bool TakeLine(std::string_view text, Answer& answer, std::string& reason);

  EventPort& port_;
  std::string text_;  // code page 437 text not yet sent
  TextColours textColours_;
  TextColours colours_;
  bool pendingCr_ = false;
  InputKind kind_ = InputKind::kCommand;
  std::deque<Key> keys_;  // what is left of the answer ReadKey took apart
  bool ended_ = false;
  std::string lastStatus_;  // the last status event sent
};

// The speaker as tone events, each lasting its duration on the clock.
class JsonSpeaker : public Speaker {
 public:
  JsonSpeaker(JsonTerminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}
  void Tone(int frequency, int milliseconds) override {
    terminal_.Tone(frequency, milliseconds);
    clock_.Sleep(milliseconds);
  }

 private:
  JsonTerminal& terminal_;
  Clock& clock_;
};

// A clock that sends the text written so far before it waits, so that a
// client sees the credits or a message while the game pauses.
class JsonClock : public Clock {
 public:
  JsonClock(JsonTerminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}
  std::uint32_t Seed() override { return clock_.Seed(); }
  void Sleep(int milliseconds) override {
    terminal_.Flush();
    clock_.Sleep(milliseconds);
  }

 private:
  JsonTerminal& terminal_;
  Clock& clock_;
};

// The name of an input kind in the protocol.
std::string_view KindName(InputKind kind);

// The keys of a typed line (UTF-8, without its line end): a character that
// code page 437 lacks is a "?" stand-in. False with a reason when the line
// holds a control character.
bool LineKeys(std::string_view utf8, std::vector<Key>& keys, std::string& reason);

}  // namespace yol::json
