#include "pbrain/protocol.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "pbrain/session.h"

namespace quorvel::pbrain {
namespace {

// No command comes near this; the bound keeps an endless line from an
// unruly manager out of memory.
constexpr size_t maxKeptLineLength = 4096;

struct InputLine {
  std::string text;  // without its line end and carriage returns
  bool cut = false;  // longer than maxKeptLineLength; the rest was dropped
};

// The next line up to LF, or nothing at the end of the input. A last line
// without LF still counts.
std::optional<InputLine> readLine(std::streambuf& in) {
  using Traits = std::streambuf::traits_type;
  InputLine line;
  Traits::int_type c = in.sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return std::nullopt;
  for (; !Traits::eq_int_type(c, Traits::eof()); c = in.sbumpc()) {
    char ch = Traits::to_char_type(c);
    if (ch == '\n') break;
    if (ch == '\r') continue;
    if (line.text.size() < maxKeptLineLength) {
      line.text += ch;
    } else {
      line.cut = true;
    }
  }
  return line;
}

}  // namespace

int runProtocol(std::istream& in, std::ostream& out) {
  Session session;
  while (std::optional<InputLine> line = readLine(*in.rdbuf())) {
    Reply reply = session.handleLine(line->text, line->cut);
    if (reply.answer) out << *reply.answer << '\n' << std::flush;
    if (reply.end) break;
  }
  return 0;
}

}  // namespace quorvel::pbrain
