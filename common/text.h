// Small text helpers that every front end uses.
#pragma once

#include <string_view>

namespace quorvel {

// Letters compared without regard to case, ASCII only: the manager's
// platform folds file names that way, and the tournament protocol its words.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace quorvel
