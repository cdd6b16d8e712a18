// A cell as the protocol and the page's links name it: the protocol's own,
// which the engine's front end reads and writes too.
#pragma once

#include "protocol/line.h"

namespace quorvel::match {

using protocol::Point;

}  // namespace quorvel::match
