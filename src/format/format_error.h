// The one error of the compiled-file readers: a game file that is present but
// unusable. It names the file and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

namespace yol {

class FormatError : public std::runtime_error {
 public:
  FormatError(std::string file, const std::string& problem)
      : std::runtime_error(file + ": " + problem), file_(std::move(file)), problem_(problem) {}
  const std::string& file() const { return file_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string problem_;
};

}  // namespace yol
