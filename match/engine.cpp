#include "match/engine.h"

#include "common/text.h"
#include "protocol/line.h"

namespace quorvel::match {

bool firstWordIs(std::string_view line, std::string_view word) {
  return equalIgnoringCase(protocol::splitCommand(line).word, word);
}

std::vector<std::string> splitCommand(std::string_view command) {
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    size_t start = command.find_first_not_of(" \t\n\r\v\f", at);
    if (start == std::string_view::npos) return words;
    size_t end = command.find_first_of(" \t\n\r\v\f", start);
    if (end == std::string_view::npos) end = command.size();
    words.emplace_back(command.substr(start, end - start));
    at = end;
  }
}

bool Engine::sendLines(const std::vector<std::string>& lines) {
  // The protocol's manager ends its lines with CR LF.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return process_.send(text);
}

void Engine::tell(const std::vector<std::string>& lines) { sendLines(lines); }

Answer Engine::ask(const std::vector<std::string>& lines, Clock::duration limit) {
  Clock::time_point sent = Clock::now();
  Clock::time_point deadline = sent + limit;
  Answer answer;
  // A failed write means the engine has stopped reading; what it wrote
  // before is still read, and the read then finds its output closed.
  sendLines(lines);
  while (true) {
    LineRead read = process_.readLine(deadline);
    answer.elapsed = Clock::now() - sent;
    switch (read.kind) {
      case LineRead::Kind::timedOut: answer.kind = Answer::Kind::timedOut; return answer;
      case LineRead::Kind::closed: answer.kind = Answer::Kind::exited; return answer;
      case LineRead::Kind::tooLong: answer.kind = Answer::Kind::tooLong; return answer;
      case LineRead::Kind::line: break;
    }
    if (protocol::trimSpaces(read.text).empty() || firstWordIs(read.text, "MESSAGE") ||
        firstWordIs(read.text, "DEBUG")) {
      continue;
    }
    answer.kind = Answer::Kind::line;
    answer.text = std::move(read.text);
    return answer;
  }
}

void Engine::sendEnd() { sendLines({"END"}); }

void Engine::stop(std::chrono::milliseconds grace) { process_.finish(grace); }

}  // namespace quorvel::match
