// The protocol for programs inside the page: its events go to the page's
// script and its messages come from there (Module.yolHost.event and
// receive), so that a program in the browser drives the game as `yol
// --json` is driven through its pipes.
#pragma once

#include "frontends/json/protocol.h"

namespace yol {

class WebPort : public json::EventPort {
 public:
  void Send(std::string_view event) override;
  std::optional<std::string> Receive() override;
};

}  // namespace yol
