// The game played for the clients of the RemGlk protocol (`yol --remglk`):
// the client speaks first with its metrics, and the player answers every
// event it acts on with one update: the windows (the status row, a grid
// window, above the play, a buffer window), what changed in them, and the
// input it waits for. The play's paragraphs are the game's texts joined at
// their soft line ends. docs/remglk.md describes it for players.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/json/protocol.h"
#include "frontends/remglk/event_reader.h"
#include "frontends/remglk/layout.h"
#include "platform/services.h"
#include "platform/terminal.h"

namespace yol::remglk {

inline constexpr int kStatusWindow = 1;
inline constexpr int kPlayWindow = 2;
// The play's paragraphs kept for a client that asks for the whole display
// again; the clients keep fewer themselves.
inline constexpr std::size_t kKeptParagraphs = 1000;

class RemglkTerminal : public Terminal {
 public:
  // Updates go out through the port, each followed by an empty line; the
  // events come in through it. What the game does not act on is said on
  // `errors`, one line each.
  RemglkTerminal(json::EventPort& port, std::FILE* errors) : port_(port), events_(port, errors) {}

  // The last update: the text not yet shown, the reason in the alert style
  // when the game could not be played, no input, and "exit". Waits for the
  // client's init first, as every update does.
  void End(int code, std::string_view reason);

  // A timed wait of the game, as the client's timer: an update with the
  // text so far, no input and the timer, then the timer's event. False for
  // a client without a timer, which the caller waits out itself.
  bool WaitForTimer(int milliseconds);

  void Write(std::string_view text) override;
  void WriteSoftLineEnd() override;
  void WriteInput(std::string_view echo) override;
  void BeginInput(InputKind kind) override;
  std::optional<Key> ReadKey() override { return std::nullopt; }
  bool EditsLines() const override { return true; }
  std::optional<Answer> ReadAnswer(InputKind kind) override;
  void ShowStatus(const StatusLine& status, TextColours colours) override;
  void ClearWindow() override { Clear(); }
  void ClearScreen() override;
  void SetColours(TextColours colours) override { colours_ = colours; }
  void SetCursorShape(CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  void Flush() override {}

 private:
  enum class RunKind { kText, kEcho, kAlert };
  struct Run {
    std::string text;  // UTF-8
    TextColours colours;
    RunKind kind = RunKind::kText;
  };
  using Paragraph = std::vector<Run>;
  // The input an update asks for.
  struct Request {
    bool open = false;
    InputKind kind = InputKind::kCommand;
    int gen = 0;
    std::string initial;  // UTF-8
  };
  enum class Timer { kUnchanged, kStart, kStop };

  bool Start();
  // Waits for the event that answers the open request (or the timer's when
  // `timer`), answering arrange and refresh on the way; nothing once the
  // input has ended.
  std::optional<Answer> Await(bool timer);
  bool TakeInput(const json::Object& event, Answer& answer, std::string& reason) const;
  void Send(bool new_gen, bool everything, Timer timer = Timer::kUnchanged, int milliseconds = 0, bool exit = false);

  void Append(std::string_view utf8, RunKind kind, TextColours colours);
  void NewParagraph();
  void LineEnd();
  void FlushEcho();
  void Clear();
  std::string StatusRow() const;
  std::string_view Style(const Run& run) const;
  std::string RunJson(const Run& run, std::string_view style) const;
  std::string ParagraphJson(const Paragraph& paragraph, std::size_t from_run, bool append) const;

  json::EventPort& port_;
  EventReader events_;
  bool started_ = false;
  bool ended_ = false;
  bool hasTimer_ = false;  // the client supports the timer event
  bool timerRunning_ = false;
  Layout layout_;
  bool windowsChanged_ = true;
  int gen_ = 0;  // the gen of the last update written
  Request request_;

  // The play window since it was last cleared.
  std::deque<Paragraph> paragraphs_;
  bool open_ = false;               // the last paragraph goes on (no line end yet)
  bool cleared_ = false;            // the client is still to clear the window
  std::size_t sentParagraphs_ = 0;  // how many of them the client has (the last perhaps in part)
  std::size_t sentRuns_ = 0;        // how many runs of the last of those it has
  bool pendingCr_ = false;
  std::string echo_;  // code page 437: the echo of the line being typed, not yet shown

  TextColours colours_;
  std::optional<TextColours> inputPair_;  // the colours typing is shown in
  std::optional<TextColours> textPair_;   // the colours of the game's text, as the prompt shows them
  bool hasStatus_ = false;
  std::string statusText_;  // code page 437, the game's 80 columns
  std::string statusRoom_;
  int statusScore_ = 0;
  int statusMoves_ = 0;
  TextColours statusColours_;
  std::string sentStatus_;  // the row as the client was last sent it
  bool statusChanged_ = false;
};

// The game's clock, with its timed waits as the client's timer.
class RemglkClock : public Clock {
 public:
  RemglkClock(RemglkTerminal& terminal, Clock& clock, bool no_delay)
      : terminal_(terminal), clock_(clock), noDelay_(no_delay) {}
  std::uint32_t Seed() override { return clock_.Seed(); }
  void Sleep(int milliseconds) override {
    if (noDelay_ || milliseconds <= 0) return;
    if (!terminal_.WaitForTimer(milliseconds)) clock_.Sleep(milliseconds);
  }

 private:
  RemglkTerminal& terminal_;
  Clock& clock_;
  bool noDelay_;
};

}  // namespace yol::remglk
