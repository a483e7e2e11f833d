#include "frontends/plain/plain_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "format/key_sequences.h"
#include "text/words.h"

namespace yol {
namespace {

// Where the run of printable ASCII (32 to 126) that starts at `at` ends:
// eight characters at a time while all eight are, as most of a game's text
// is.
std::size_t PlainRunEnd(std::string_view text, std::size_t at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  while (at + 8 <= text.size()) {
    std::uint64_t x = 0;
    std::memcpy(&x, text.data() + at, 8);
    // A character's high bit in `control`: its low seven bits are below 32;
    // in `high`: it is 127 or above. Neither sum carries into the next.
    const std::uint64_t control = ~((x | kHigh) - 32 * kOnes) & kHigh;
    const std::uint64_t high = (((x & ~kHigh) + kOnes) | x) & kHigh;
    if ((control | high) != 0) break;
    at += 8;
  }
  while (at < text.size() && text[at] >= 32 && text[at] < 127) ++at;
  return at;
}

// The modes to give back when a signal ends the program; one terminal only.
int g_restore_fd = -1;
termios g_restore_modes{};

extern "C" void GiveBackAndDie(int signal_number) {
  if (g_restore_fd >= 0) ::tcsetattr(g_restore_fd, TCSANOW, &g_restore_modes);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Ctrl-C at a terminal: the first says how to leave, on standard error; a
// second within two seconds ends the input, and so the game with its score
// report; one more while the game has not yet read on stops it at once.
constexpr long long kSecondInterruptMilliseconds = 2000;
std::atomic<long long> g_last_interrupt{0};
std::atomic<bool> g_quit_requested{false};
static_assert(std::atomic<long long>::is_always_lock_free);

long long NowMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

extern "C" void OnInterrupt(int) {
  if (g_quit_requested.load()) {
    if (g_restore_fd >= 0) ::tcsetattr(g_restore_fd, TCSANOW, &g_restore_modes);
    ::_exit(130);
  }
  const long long now = NowMilliseconds();
  const long long last = g_last_interrupt.exchange(now);
  if (last != 0 && now - last <= kSecondInterruptMilliseconds) {
    g_quit_requested = true;
    return;
  }
  static constexpr char kHint[] = "\n(Ctrl-C again ends the game)\n";
  const ssize_t written = ::write(STDERR_FILENO, kHint, sizeof kHint - 1);
  static_cast<void>(written);
}

// How long the bytes of one key's escape sequence may lie apart: a terminal
// sends them at once, a person typing Escape and then "[" does not.
constexpr int kSequenceMilliseconds = 50;

}  // namespace

PlainTerminal::PlainTerminal(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {
  TakeTerminal();
}

PlainTerminal::~PlainTerminal() {
  Flush();
  GiveTerminalBack();
}

void PlainTerminal::TakeTerminal() {
  if (::isatty(input_fd_) == 0 || ::tcgetattr(input_fd_, &saved_modes_) != 0) return;
  termios modes = saved_modes_;
  modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  if (::tcsetattr(input_fd_, TCSANOW, &modes) != 0) return;
  took_terminal_ = true;
  g_restore_fd = input_fd_;
  g_restore_modes = saved_modes_;
  // Every signal that ends the program gives the modes back first (a broken
  // pipe on standard output too); one the program ignores stays ignored.
  for (const int s : {SIGHUP, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
                      SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGSYS}) {
    struct sigaction before {};
    if (::sigaction(s, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    std::signal(s, GiveBackAndDie);
  }
  // A read waiting for a key is interrupted by Ctrl-C, so that a second one
  // ends the input at once.
  g_last_interrupt = 0;
  g_quit_requested = false;
  struct sigaction interrupt {};
  interrupt.sa_handler = OnInterrupt;
  sigemptyset(&interrupt.sa_mask);
  ::sigaction(SIGINT, &interrupt, nullptr);
}

void PlainTerminal::GiveTerminalBack() {
  if (!took_terminal_) return;
  ::tcsetattr(input_fd_, TCSANOW, &saved_modes_);
  took_terminal_ = false;
  g_restore_fd = -1;
}

void PlainTerminal::Write(std::string_view text) { Emit(text, false); }

void PlainTerminal::WriteInput(std::string_view echo) { Emit(echo, true); }

void PlainTerminal::Emit(std::string_view text, bool echo) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Runs of printable ASCII are the same bytes in UTF-8: copied whole.
    const std::size_t end = PlainRunEnd(text, i);
    if (end > i) {
      if (pending_cr_) pending_cr_ = false;  // a carriage return on its own is not written
      out_.append(text.substr(i, end - i));
      i = end;
      if (i == text.size()) break;
    }
    const char c = text[i];
    if (pending_cr_) {
      pending_cr_ = false;
      if (c == '\n') {
        out_.push_back('\n');
        continue;
      }
      // A carriage return on its own is not written.
    }
    if (c == '\r') {
      pending_cr_ = true;
    } else if (c == '\n') {
      out_.push_back('\n');
    } else if (c == '\b' && echo) {
      out_.push_back('\b');  // the erase echo's own backspaces
    } else {
      // A control character of the game's text is shown as its picture, as
      // on the PC screen: a game can never send an escape sequence to the
      // player's terminal.
      AppendUtf8(out_, Cp437Picture(static_cast<unsigned char>(c)));
    }
  }
  if (!out_.empty()) at_line_start_ = out_.back() == '\n';
  if (out_.size() > 4096) Flush();
}

void PlainTerminal::ShowStatus(const StatusLine& status, TextColours) {
  if (!status_lines_) return;
  // A move alone is not worth a line: the room or the score must change.
  if (status_written_ && status.room == last_room_ && status.score == last_score_) return;
  status_written_ = true;
  last_room_ = status.room;
  last_score_ = status.score;
  std::string line(status.room);
  if (!line.empty()) line += "  ";
  line += "SCORE: " + std::to_string(status.score) + "  MOVE: " + std::to_string(status.moves);
  if (!at_line_start_) Write("\r\n");
  Write(line);
  Write("\r\n");
}

void PlainTerminal::Flush() {
  std::size_t at = 0;
  while (at < out_.size()) {
    const ssize_t n = ::write(output_fd_, out_.data() + at, out_.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // standard output is gone; nothing more can be shown
    at += static_cast<std::size_t>(n);
  }
  out_.clear();
}

std::optional<unsigned char> PlainTerminal::NextByte() {
  if (in_at_ >= in_buffer_.size()) {
    if (input_ended_) return std::nullopt;
    // Only a read that could wait sends the text written so far: a program
    // driving the player sees the whole prompt before it must answer, and
    // keys already waiting are taken without a write for each.
    Flush();
    in_buffer_.resize(4096);
    ssize_t n;
    do {
      n = g_quit_requested ? 0 : ::read(input_fd_, in_buffer_.data(), in_buffer_.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
      input_ended_ = true;
      in_buffer_.clear();
      in_at_ = 0;
      return std::nullopt;
    }
    in_buffer_.resize(static_cast<std::size_t>(n));
    in_at_ = 0;
  }
  return static_cast<unsigned char>(in_buffer_[in_at_++]);
}

bool PlainTerminal::InputWithin(int milliseconds) {
  if (in_at_ < in_buffer_.size()) return true;
  if (input_ended_) return false;
  pollfd wanted{input_fd_, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&wanted, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

void PlainTerminal::EndInput() {
  input_ended_ = true;
  in_buffer_.clear();
  in_at_ = 0;
}

PlainTerminal::Typed PlainTerminal::TypedByPerson(unsigned char byte, unsigned char& key) {
  const auto is = [&](int index) {
    return saved_modes_.c_cc[index] != _POSIX_VDISABLE && byte == saved_modes_.c_cc[index];
  };
  // Without the terminal's own line editing its editing keys arrive as
  // bytes; they mean what they meant there.
  const auto line_key = [&](LineKey meant) {
    line_key_ = meant;
    key = 0;
    return Typed::kKey;
  };
  if (byte == 8 || byte == 127 || is(VERASE)) {
    key = 8;
    return Typed::kKey;
  }
  if (byte == 4 || is(VEOF)) return line_key(LineKey::kEndOfInput);
  if (is(VKILL)) return line_key(LineKey::kEraseLine);
  if (is(VWERASE)) return line_key(LineKey::kEraseWord);
  if (byte == 16) return line_key(LineKey::kPrevious);  // Ctrl-P and Ctrl-N: the lines typed before
  if (byte == 14) return line_key(LineKey::kNext);
  if (byte != 27) return Typed::kAsItIs;
  // Escape: a key's whole sequence, or the Escape key itself.
  std::string sequence(1, '\x1b');
  SequenceMatch match = MatchKeySequence(sequence);
  while (match.kind == SequenceMatch::kIncomplete && InputWithin(kSequenceMilliseconds)) {
    const auto next = NextByte();
    if (!next) break;
    sequence.push_back(static_cast<char>(*next));
    match = MatchKeySequence(sequence);
  }
  switch (match.kind) {
    case SequenceMatch::kKey:
      extended_ = true;
      key = match.scanCode;
      return Typed::kKey;
    case SequenceMatch::kCharacter:
      key = match.character;
      return Typed::kKey;
    case SequenceMatch::kNoPcKey:
      in_at_ -= sequence.size() - match.length;  // a byte that broke the sequence off is a key of its own
      return Typed::kDropped;
    case SequenceMatch::kNone:
    case SequenceMatch::kIncomplete:
      if (sequence.size() > 2) return Typed::kDropped;
      // The Escape key; at the command prompt the key after it is taken
      // as a scan code, as on the PC.
      if (sequence.size() == 2) --in_at_;
      scan_code_next_ = true;
      key = 27;
      return Typed::kKey;
  }
  return Typed::kAsItIs;
}

std::optional<Key> PlainTerminal::ReadKey() {
  stand_in_ = false;
  extended_ = false;
  line_key_ = LineKey::kNone;
  const std::optional<unsigned char> code = ReadCode();
  if (!code) return std::nullopt;
  return Key{*code, extended_, stand_in_, line_key_};
}

std::optional<unsigned char> PlainTerminal::ReadCode() {
  while (decoded_.empty()) {
    auto byte = NextByte();
    if (!byte) return std::nullopt;
    if (skip_line_feed_) {
      skip_line_feed_ = false;
      if (*byte == '\n') continue;
    }
    if (*byte == '\r' || *byte == '\n') {
      skip_line_feed_ = *byte == '\r';
      decoder_.Finish(decoded_);  // a character cut off belongs to this line
      decoded_.push_back(13);
      break;
    }
    if (scan_code_next_) {
      // 27 then a byte is the extended key with that byte as its scan code.
      scan_code_next_ = false;
      return *byte;
    }
    if (took_terminal_) {
      unsigned char key = 0;
      const Typed typed = TypedByPerson(*byte, key);
      if (typed == Typed::kKey) return key;
      if (typed == Typed::kDropped) continue;
    }
    decoder_.Feed(*byte, decoded_);
  }
  scan_code_next_ = false;
  const char32_t cp = decoded_.front();
  decoded_.erase(decoded_.begin());
  if (cp == 27) scan_code_next_ = true;
  const auto character = CodePointToCp437(cp);
  stand_in_ = !character;
  return character.value_or('?');
}

}  // namespace yol
