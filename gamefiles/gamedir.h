// Where the game files live and how their names are found.
#pragma once

#include <fcntl.h>

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// A directory descriptor; the engine itself always uses the working directory.
using GameDir = int;
inline constexpr GameDir workingDirectory = AT_FDCWD;

// Fixed names, in the spelling the manager's platform uses. That platform does
// not tell letter cases apart, so neither does the lookup below.
inline constexpr std::string_view moveFileName = "tah.dat";
inline constexpr std::string_view moveFileOutputName = "Tah.dat";
inline constexpr std::string_view boardFileName = "Plocha.dat";
inline constexpr std::string_view logFileName = "quorvel.log";

// Letters compared without regard to case, ASCII only: the manager's
// platform folds file names that way, and the tournament protocol its words.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// Writes all of `bytes` to `fd`, however the system splits the writes; false
// when any part of it fails.
bool writeAll(int fd, std::string_view bytes);

// The entry of `dir` that `name` denotes when letter case is ignored (ASCII
// only): the exact spelling when it exists, otherwise the first match in byte
// order; nothing when there is no match.
std::optional<std::string> findGameFile(GameDir dir, std::string_view name);

// Opens a game file for reading; -1 when it is missing or is a directory.
int openForReading(GameDir dir, std::string_view name);

// Replaces the content of the file `name` denotes (created under `spelling`
// when missing) with `bytes`; false when anything of it fails.
bool replaceFile(GameDir dir, std::string_view name, std::string_view spelling,
                 std::string_view bytes);

}  // namespace quorvel
