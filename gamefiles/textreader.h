// Reading a game file the way the manager's platform reads text: carriage
// returns vanish wherever they stand and a 0x1A byte ends the input.
#pragma once

#include <cstddef>
#include <string_view>

#include "gamefiles/gamedir.h"

namespace quorvel {

class TextReader {
 public:
  static constexpr int end = -1;

  // Reads an open game file, which the caller keeps.
  explicit TextReader(InputFile& file) : file_(&file) {}
  // Reads bytes already in memory.
  explicit TextReader(std::string_view bytes) : buffer_(bytes) {}

  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The next character as an unsigned byte value, or `end`.
  int next();

  // True once reading the file failed (it names a directory, say): what was
  // read before is not to be trusted as the whole file.
  bool failed() const { return failed_; }

  // A game file is a few hundred bytes. An endless or huge source (a link to a
  // device, a file of nothing but carriage returns) ends after this many raw
  // bytes, so no input can keep the engine reading.
  static constexpr std::size_t byteBudget = std::size_t{1} << 20;

 private:
  bool refill();

  InputFile* file_ = nullptr;
  std::string_view buffer_;
  std::size_t position_ = 0;
  std::size_t consumed_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  char storage_[4096];
};

}  // namespace quorvel
