#include "frontends/web/web_port.h"

#include <emscripten.h>

#include <cstdlib>

namespace yol {
namespace {

// clang-format off
EM_JS(void, HostEvent, (const char* event, int length), {
  Module.yolHost.event(UTF8ToString(event, length));
});
// The client's next message line, or nothing (0) once its input has ended;
// the caller frees it.
EM_ASYNC_JS(char*, HostReceive, (), {
  const line = await Module.yolHost.receive();
  return line === null || line === undefined ? 0 : allocateUTF8(String(line));
});
// clang-format on

}  // namespace

void WebPort::Send(std::string_view event) { HostEvent(event.data(), static_cast<int>(event.size())); }

std::optional<std::string> WebPort::Receive() {
  char* line = HostReceive();
  if (line == nullptr) return std::nullopt;
  std::string text(line);
  std::free(line);
  return text;
}

}  // namespace yol
