#include "frontends/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>

#include "format/cp437.h"

namespace yol {
namespace {

// A key from the page: a Unicode code point, kExtendedKey plus the PC scan
// code for a function or cursor key, kLineEditorKey plus a LineKey for the
// line editor's keys, or a negative number once the page has no more input
// for this game.
constexpr int kExtendedKey = 0x10000;
constexpr int kLineEditorKey = 0x20000;
// The page's answers instead of a key when it wants the game's state kept,
// and when it wants its uploaded files checked.
constexpr int kAutosaveNow = -2;
constexpr int kCheckUploads = -3;

// The largest file whose earlier contents a refused store puts back.
constexpr std::size_t kMaxKeptBytes = 1 << 20;

// clang-format off
EM_JS(void, HostWrite, (const char* text, int length), {
  Module.yolHost.write(UTF8ToString(text, length));
});
// The page's terminal tells apart the echo of typing (not announced to
// screen readers; the text field shows the line) and the line ends that a
// narrow screen may join.
EM_JS(void, HostEcho, (const char* text, int length), {
  Module.yolHost.echo(UTF8ToString(text, length));
});
EM_JS(void, HostSoftLineEnd, (), {
  Module.yolHost.softLineEnd();
});
EM_ASYNC_JS(int, HostReadKey, (), {
  return await Module.yolHost.readKey();
});
EM_JS(void, HostStatus, (const char* text, int length, int foreground, int background, const char* room,
                         int room_length, int score, int moves), {
  Module.yolHost.status(UTF8ToString(text, length), foreground, background,
                        room ? {room: UTF8ToString(room, room_length), score, moves} : null);
});
EM_JS(void, HostInput, (int kind), {
  Module.yolHost.input(kind);
});
EM_JS(void, HostClear, (int whole_screen), {
  Module.yolHost.clear(whole_screen !== 0);
});
EM_JS(void, HostColours, (int foreground, int background), {
  Module.yolHost.colours(foreground, background);
});
EM_JS(void, HostCursor, (int shape), {
  Module.yolHost.cursor(shape);
});
EM_JS(int, HostMonochrome, (), {
  return Module.yolHost.monochrome() ? 1 : 0;
});
EM_JS(double, HostSeed, (), {
  return Module.yolHost.seed();
});
EM_ASYNC_JS(void, HostSleep, (int milliseconds), {
  await Module.yolHost.sleep(milliseconds);
});
EM_JS(void, HostTone, (int frequency, int milliseconds), {
  Module.yolHost.tone(frequency, milliseconds);
});
// Stores the game's directory in the browser; an empty text when it was
// stored, else the reason the browser gave (the caller frees it).
EM_ASYNC_JS(char*, HostPersist, (), {
  const reason = await Module.yolHost.persist();
  return reason ? allocateUTF8(String(reason)) : 0;
});
// clang-format on

}  // namespace

void WebTerminal::Write(std::string_view text) {
  out_.append(text);
  if (out_.size() > 4096) Flush();
}

void WebTerminal::Flush() {
  if (out_.empty()) return;
  const std::string text = Cp437ToUtf8(out_);
  out_.clear();
  HostWrite(text.data(), static_cast<int>(text.size()));
}

void WebTerminal::WriteSoftLineEnd() {
  Flush();
  HostSoftLineEnd();
}

void WebTerminal::WriteInput(std::string_view echo) {
  Flush();
  const std::string text = Cp437ToUtf8(echo);
  HostEcho(text.data(), static_cast<int>(text.size()));
}

std::optional<Key> WebTerminal::ReadKey() {
  if (ended_) return std::nullopt;
  Flush();
  int key = HostReadKey();
  while (key == kAutosaveNow || key == kCheckUploads) {
    const std::function<void()>& asked = key == kAutosaveNow ? onAutosave : onCheckUploads;
    if (asked) asked();
    key = HostReadKey();
  }
  if (key < 0) {
    ended_ = true;
    return std::nullopt;
  }
  if (key >= kLineEditorKey) {
    Key edit_key;  // no character of the keyboard's
    const int edit = key - kLineEditorKey;
    if (edit >= static_cast<int>(LineKey::kEraseLine) && edit <= static_cast<int>(LineKey::kEndOfInput)) {
      edit_key.edit = static_cast<LineKey>(edit);
    }
    return edit_key;
  }
  if (key >= kExtendedKey) return Key{static_cast<unsigned char>((key - kExtendedKey) & 0xFF), true};
  if (const auto byte = CodePointToCp437(static_cast<char32_t>(key))) return Key{*byte};
  return Key{static_cast<unsigned char>('?'), false, true};
}

void WebTerminal::ShowStatus(const StatusLine& status, TextColours colours) {
  Flush();
  const std::string text = Cp437ToUtf8(status.text);
  const std::string room = Cp437ToUtf8(status.room);
  HostStatus(text.data(), static_cast<int>(text.size()), colours.foreground, colours.background, room.c_str(),
             static_cast<int>(room.size()), status.score, status.moves);
}

void WebTerminal::BeginInput(InputKind kind) {
  Flush();
  HostInput(static_cast<int>(kind));
}

void WebTerminal::ClearWindow() {
  Flush();
  HostClear(0);
}

void WebTerminal::ClearScreen() {
  Flush();
  HostClear(1);
}

void WebTerminal::SetColours(TextColours colours) {
  Flush();
  HostColours(colours.foreground, colours.background);
}

void WebTerminal::SetCursorShape(CursorShape shape) {
  Flush();
  HostCursor(static_cast<int>(shape));
}

bool WebTerminal::IsMonochrome() const { return HostMonochrome() != 0; }

std::uint32_t WebClock::Seed() { return static_cast<std::uint32_t>(HostSeed()); }

void WebClock::Sleep(int milliseconds) {
  if (noDelay_ || milliseconds <= 0) return;
  HostSleep(milliseconds);
}

void WebSpeaker::Tone(int frequency, int milliseconds) {
  if (frequency > 0) HostTone(frequency, milliseconds);
  clock_.Sleep(milliseconds);
}

bool WebDisk::ReplaceFile(const std::filesystem::path& target, std::string_view contents, std::string& reason) {
  std::string before;
  std::string unreadable;
  const bool had_file = ReadFile(target, kMaxKeptBytes, before, unreadable);
  if (!PosixDisk::ReplaceFile(target, contents, reason)) return false;
  char* refusal = HostPersist();
  if (refusal == nullptr) return true;
  reason = refusal;
  std::free(refusal);
  // The browser kept the file as it was: so does the game's folder.
  std::string ignored;
  if (had_file) {
    PosixDisk::ReplaceFile(target, before, ignored);
  } else {
    std::error_code error;
    std::filesystem::remove(target, error);
  }
  return false;
}

}  // namespace yol
