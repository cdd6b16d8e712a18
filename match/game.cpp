#include "match/game.h"

#include <algorithm>
#include <memory>

#include "match/engine.h"
#include "match/referee.h"

namespace quorvel::match {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// What INFO time_left says when there is no match clock: the largest value a
// 32-bit engine reads, as tournament managers send it.
constexpr long long unlimitedTimeLeft = 2147483647;

// How long the engines get to exit after END before they are killed.
constexpr milliseconds endGrace{500};

long long millisecondsOf(Clock::duration duration) {
  return duration_cast<milliseconds>(duration).count();
}

// The answer as quoted in a record: at most a short line's worth.
std::string quoted(std::string_view text) {
  constexpr size_t shown = 40;
  std::string quote(1, '"');
  quote.append(text.substr(0, shown));
  // Control bytes would break the record's line or the terminal.
  for (char& c : quote) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  quote.append(text.size() > shown ? "...\"" : "\"");
  return quote;
}

class Game {
 public:
  Game(const std::array<EngineCommand, 2>& commands, int blackEngine,
       const std::vector<Point>& opening, const GameSettings& settings)
      : commands_(commands), settings_(settings), referee_(settings.size, settings.rule) {
    result_.blackEngine = blackEngine;
    for (Point stone : opening) referee_.placeOpeningStone(stone);
    if (settings.time.match) timeLeft_ = {*settings.time.match, *settings.time.match};
  }

  GameResult play() {
    if (startEngines()) {
      while (!over_) playTurn();
    }
    endEngines();
    result_.moves = referee_.moves();
    return result_;
  }

 private:
  int engineToMove() const {
    return referee_.blackToMove() ? result_.blackEngine : 1 - result_.blackEngine;
  }

  void loses(int engine, Ending ending, std::string detail) {
    result_.winner = 1 - engine;
    result_.ending = ending;
    result_.detail = std::move(detail);
    over_ = true;
  }

  // Black's engine is started and greeted first, so that when both fail the
  // fault is charged alike in every game of a colour.
  bool startEngines() {
    int order[2] = {result_.blackEngine, 1 - result_.blackEngine};
    for (int engine : order) {
      engines_[engine] = std::make_unique<Engine>(commands_[engine]);
      if (!engines_[engine]->startError().empty()) {
        loses(engine, Ending::startFailed, engines_[engine]->startError());
        return false;
      }
    }
    for (int engine : order) {
      Answer answer =
          engines_[engine]->ask({"START " + std::to_string(settings_.size)}, startupLimit);
      if (answer.kind != Answer::Kind::line || answer.text != "OK") {
        loses(engine, Ending::startFailed,
              "START " + std::to_string(settings_.size) + " answered " + describe(answer));
        return false;
      }
      engines_[engine]->tell(informationLines(engine));
    }
    return true;
  }

  std::vector<std::string> informationLines(int engine) const {
    const TimeControl& time = settings_.time;
    return {
        "INFO timeout_turn " + std::to_string(time.turn.count()),
        "INFO timeout_match " + std::to_string(time.match ? time.match->count() : 0),
        "INFO time_left " + std::to_string(timeLeftToTell(engine)),
        "INFO max_memory " + std::to_string(settings_.maxMemory),
        "INFO rule " + std::to_string(bitsOfRule(settings_.rule)),
    };
  }

  long long timeLeftToTell(int engine) const {
    if (!timeLeft_) return unlimitedTimeLeft;
    return std::max<long long>(0, millisecondsOf((*timeLeft_)[engine]));
  }

  static std::string describe(const Answer& answer) {
    switch (answer.kind) {
      case Answer::Kind::line: return quoted(answer.text);
      case Answer::Kind::timedOut: return "nothing in time";
      case Answer::Kind::exited: return "nothing: the engine exited";
      case Answer::Kind::tooLong: return "a line too long";
    }
    return "nothing";
  }

  // The command that asks the engine for its move: BEGIN on an empty board,
  // the whole board the first time it is asked with stones on it, the
  // opponent's last move after that.
  std::vector<std::string> request(int engine) {
    const std::vector<Point>& moves = referee_.moves();
    if (told_[engine]) return {"TURN " + protocol::formatPoint(moves.back())};
    told_[engine] = true;
    if (moves.empty()) return {"BEGIN"};
    std::vector<std::string> lines = {"BOARD"};
    // The stones in the order they were laid; the side to move laid the
    // stones of even distance from the end.
    for (size_t i = 0; i < moves.size(); ++i) {
      bool own = (moves.size() - i) % 2 == 0;
      lines.push_back(protocol::formatPoint(moves[i]) + "," + (own ? "1" : "2"));
    }
    lines.push_back("DONE");
    return lines;
  }

  void playTurn() {
    int engine = engineToMove();
    const TimeControl& time = settings_.time;
    // The answer keeps within the turn limit and within the clock, each with
    // the tolerance: a clock already a little over (within the tolerance)
    // leaves less than the tolerance for this answer.
    Clock::duration allowed = time.turn;
    if (timeLeft_) {
      allowed = std::min(allowed, (*timeLeft_)[engine]);
      engines_[engine]->tell({"INFO time_left " + std::to_string(timeLeftToTell(engine))});
    }
    Clock::duration limit = allowed + time.tolerance;
    Answer answer = engines_[engine]->ask(request(engine), limit);
    result_.thinking[engine] += answer.elapsed;
    ++result_.answers[engine];
    result_.longest[engine] = std::max(result_.longest[engine], answer.elapsed);
    if (timeLeft_) (*timeLeft_)[engine] -= answer.elapsed;

    if (answer.kind == Answer::Kind::timedOut || answer.elapsed > limit) {
      loses(engine, Ending::time,
            (answer.kind == Answer::Kind::timedOut
                 ? "no answer in " + std::to_string(millisecondsOf(answer.elapsed)) + " ms"
                 : "answered after " + std::to_string(millisecondsOf(answer.elapsed)) + " ms") +
                ", allowed " + std::to_string(millisecondsOf(allowed)) + " ms + " +
                std::to_string(time.tolerance.count()) + " ms tolerance");
      return;
    }
    if (answer.kind == Answer::Kind::exited) {
      loses(engine, Ending::exited, "the engine exited instead of answering");
      return;
    }
    if (answer.kind == Answer::Kind::tooLong) {
      loses(engine, Ending::malformed, "an answer line too long");
      return;
    }
    if (firstWordIs(answer.text, "ERROR")) {
      loses(engine, Ending::error, "answered " + quoted(answer.text));
      return;
    }
    judge(engine, answer.text);
  }

  void judge(int engine, const std::string& text) {
    Judgement judgement = referee_.playAnswer(text);
    std::string named = "answered " + quoted(text);
    switch (judgement.verdict) {
      case Verdict::move: return;
      case Verdict::five:
        result_.winner = engine;
        result_.ending = Ending::five;
        result_.detail = "five at " + protocol::formatPoint(judgement.point);
        over_ = true;
        return;
      case Verdict::fullBoard:
        result_.winner.reset();
        result_.ending = Ending::fullBoard;
        result_.detail = "the board is full";
        over_ = true;
        return;
      case Verdict::malformed: loses(engine, Ending::malformed, named); return;
      case Verdict::offBoard: loses(engine, Ending::offBoard, named + ", off the board"); return;
      case Verdict::occupied: loses(engine, Ending::occupied, named + ", an occupied cell"); return;
      case Verdict::forbidden:
        loses(engine, Ending::forbidden,
              named + ", forbidden for black: " + std::string(forbiddenName(judgement.forbidden)));
        return;
    }
  }

  void endEngines() {
    for (auto& engine : engines_) {
      if (engine) engine->sendEnd();
    }
    Clock::time_point deadline = Clock::now() + endGrace;
    for (auto& engine : engines_) {
      if (!engine) continue;
      auto left = duration_cast<milliseconds>(deadline - Clock::now());
      engine->stop(std::max(left, milliseconds::zero()));
    }
  }

  const std::array<EngineCommand, 2>& commands_;
  const GameSettings& settings_;
  Referee referee_;
  GameResult result_;
  std::array<std::unique_ptr<Engine>, 2> engines_;
  std::array<bool, 2> told_{};
  std::optional<std::array<Clock::duration, 2>> timeLeft_;
  bool over_ = false;
};

}  // namespace

std::string_view endingName(Ending ending) {
  switch (ending) {
    case Ending::five: return "five";
    case Ending::fullBoard: return "full board";
    case Ending::time: return "time";
    case Ending::malformed: return "malformed answer";
    case Ending::offBoard: return "off the board";
    case Ending::occupied: return "occupied cell";
    case Ending::forbidden: return "forbidden point";
    case Ending::error: return "error";
    case Ending::exited: return "exited";
    case Ending::startFailed: return "start failed";
  }
  return "unknown";
}

GameResult playGame(const std::array<EngineCommand, 2>& engines, int blackEngine,
                    const std::vector<Point>& opening, const GameSettings& settings) {
  return Game(engines, blackEngine, opening, settings).play();
}

}  // namespace quorvel::match
