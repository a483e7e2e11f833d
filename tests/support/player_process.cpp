/*
 * Starts the player as a child process with a pipe as its input and files as its output. Type
 * writes to the pipe, WaitForOutput polls the output file, and Finish closes the pipe and collects
 * the result. The destructor calls Finish if the test has not.
 */
#include "support/player_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/files.h"

namespace yol::testing {
namespace {

// The pointers lead into the strings of `text`, which must outlive them unchanged; execv needs the
// null at the end.
std::vector<char*> Argv(std::vector<std::string>& text) {
  std::vector<char*> argv;
  for (auto& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

PlayerProcess::PlayerProcess(const std::vector<std::string>& args, const std::filesystem::path& directory) {
  std::vector<std::string> argv_text = {YOL_BINARY};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv = Argv(argv_text);
  const auto out_path = io_.path() / "stdout";
  const auto err_path = io_.path() / "stderr";
  int pipe_fds[2];
  // Both ends close at exec, so the player holds no write end that would keep its input from
  // ending. The copy dup2 makes as descriptor 0 stays open.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out_fd < 0 || err_fd < 0 || ::chdir(directory.c_str()) != 0) ::_exit(127);
    ::dup2(pipe_fds[0], 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::close(pipe_fds[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[0]);
  input_fd_ = pipe_fds[1];
}

PlayerProcess::~PlayerProcess() {
  if (pid_ > 0) Finish();
}

bool PlayerProcess::Type(const std::string& keys) {
  if (input_fd_ < 0) return false;
  // A player that stopped reading must fail the test, not end it.
  const auto old = ::signal(SIGPIPE, SIG_IGN);
  std::size_t done = 0;
  while (done < keys.size()) {
    const ssize_t n = ::write(input_fd_, keys.data() + done, keys.size() - done);
    // A write may take only part of the keys, hence the loop; with SIGPIPE ignored, a reader that
    // is gone shows up here as an error.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::signal(SIGPIPE, old);
  return done == keys.size();
}

bool PlayerProcess::WaitForOutput(const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // The whole file is searched each time, so text shown before the call counts too.
    if (ReadBytes(io_.path() / "stdout").find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

RunResult PlayerProcess::Finish() {
  if (input_fd_ >= 0) ::close(input_fd_);
  // Marks the pipe as closed, so that Type now returns false and a second Finish does not close it
  // again.
  input_fd_ = -1;
  if (pid_ <= 0) return {};
  const RunResult result = WaitForPlayer(pid_, io_.path() / "stdout", io_.path() / "stderr");
  pid_ = -1;
  return result;
}

}  // namespace yol::testing
