// The protocol on a pair of file descriptors (standard input and output for
// `yol --json`): one event a line out, one message a line in.
#pragma once

#include <string>

#include "frontends/json/protocol.h"

namespace yol::json {

class StdioPort : public EventPort {
 public:
  StdioPort(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

  // Each event is written whole as it is sent, so that a client always
  // has every event before the player waits. When the client has gone
  // away (the write fails), its input counts as ended.
  void Send(std::string_view event) override;
  // A line longer than kMaxMessageBytes is kept only in part (one byte
  // more, so that it is seen to be too long); the rest up to its line end
  // is read and dropped. A last line without a line end still counts.
  std::optional<std::string> Receive() override;

 private:
  bool Fill();

  int input_fd_;
  int output_fd_;
  bool input_ended_ = false;
  bool output_failed_ = false;
  std::string buffer_;
  std::size_t at_ = 0;
};

}  // namespace yol::json
