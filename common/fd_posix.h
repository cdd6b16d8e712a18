// Writing to a POSIX file descriptor, for the platform's own files.
#pragma once

#include <string_view>

namespace quorvel {

// Writes all of `bytes` to `fd`, however the system splits the writes; false
// when any part of it fails.
bool writeAllTo(int fd, std::string_view bytes);

}  // namespace quorvel
