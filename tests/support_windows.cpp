// The test support's scratch directories and program runs, on Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "common/wide_windows.h"
#include "support.h"

namespace quorvel::testing {
namespace {

// Paths go as the programs under test take them: in the ANSI code page, which
// their manifest and the tests' own make UTF-8.
std::wstring wide(std::string_view path) { return toWide(path, CP_ACP); }
std::string narrow(std::wstring_view path) { return fromWide(path, CP_ACP); }

std::filesystem::path fsPath(std::string_view path) { return std::filesystem::path(wide(path)); }

// One argument as the C runtime of the program started splits its command
// line again: quoted when it holds blanks or quotes, backslashes doubled only
// where they stand before a quote.
std::wstring asArgument(std::wstring_view argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
    return std::wstring(argument);
  }
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    out += c;
    backslashes = 0;
  }
  out.append(2 * backslashes, L'\\');
  out += L'"';
  return out;
}

// A pipe whose one end goes to the child; the test's end is not inherited.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;

  bool open(bool childReads) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inherited, 0)) return false;
    return SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0) != 0;
  }
  static void close(HANDLE& handle) {
    if (handle != nullptr) CloseHandle(handle);
    handle = nullptr;
  }
  ~Pipe() {
    close(read);
    close(write);
  }
};

void drain(HANDLE from, std::string& into) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

}  // namespace

ScratchDir::ScratchDir() {
  wchar_t temp[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::wstring candidate = std::wstring(temp, length) + L"quorvel-test-" +
                             std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(counter++);
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      path_ = narrow(candidate);
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot make a scratch directory");
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Tests may leave read-only files behind; a read-only file cannot be deleted.
  for (auto& entry : std::filesystem::recursive_directory_iterator(fsPath(path_), ignored)) {
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(fsPath(path_), ignored);
}

std::string ScratchDir::pathOf(std::string_view name) const {
  return path_ + "\\" + std::string(name);
}

void ScratchDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(fsPath(pathOf(name)), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << name;
}

std::string ScratchDir::read(std::string_view name) const {
  std::ifstream in(fsPath(pathOf(name)), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << name;
    return {};
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool ScratchDir::exists(std::string_view name) const {
  return GetFileAttributesW(wide(pathOf(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ScratchDir::names() const {
  std::vector<std::string> found;
  for (auto& entry : std::filesystem::directory_iterator(fsPath(path_))) {
    found.push_back(narrow(entry.path().filename().wstring()));
  }
  std::sort(found.begin(), found.end());
  return found;
}

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& directory, std::string_view input,
                         std::chrono::milliseconds limit) {
  Pipe in, out, err;
  if (!in.open(true) || !out.open(false) || !err.open(false)) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  std::wstring commandLine = asArgument(wide(program));
  for (const std::string& arg : args) commandLine += L" " + asArgument(wide(arg));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read;
  startup.hStdOutput = out.write;
  startup.hStdError = err.write;
  PROCESS_INFORMATION process{};
  // Detached from any console, as under a manager: a program that would wait
  // for a key finds no console to wait on.
  // Wine on a busy machine now and then fails a start with an internal error
  // before the program runs at all; that says nothing about the program, so
  // the start is tried again a few times.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started =
        CreateProcessW(wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       DETACHED_PROCESS, nullptr, wide(directory).c_str(), &startup, &process);
    if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  // The child holds its own ends now; with ours closed, its exit ends the pipes.
  Pipe::close(in.read);
  Pipe::close(out.write);
  Pipe::close(err.write);
  if (!started) {
    ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
    return {};
  }

  // Feed the input while reading, so neither side can fill a pipe and stall.
  ProcessResult result;
  std::thread feeder([&in, input]() mutable {
    while (!input.empty()) {
      DWORD put = 0;
      auto size = static_cast<DWORD>(std::min<std::size_t>(input.size(), 1 << 16));
      if (!WriteFile(in.write, input.data(), size, &put, nullptr) || put == 0) break;
      input.remove_prefix(put);
    }
    Pipe::close(in.write);
  });
  std::thread outReader(drain, out.read, std::ref(result.out));
  std::thread errReader(drain, err.read, std::ref(result.err));

  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) == WAIT_TIMEOUT) {
    result.timedOut = true;
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  feeder.join();
  outReader.join();
  errReader.join();
  DWORD status = 0;
  if (!result.timedOut && GetExitCodeProcess(process.hProcess, &status)) {
    result.exitStatus = static_cast<int>(status);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

// The programs are built into the folder of the tests themselves.
std::string programPath(std::string_view name) {
  std::wstring self(MAX_PATH, L'\0');
  DWORD length;
  while ((length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()))) ==
         self.size()) {
    self.resize(self.size() * 2);
  }
  self.resize(length);
  std::wstring folder = self.substr(0, self.find_last_of(L"\\/") + 1);
  return narrow(folder) + std::string(name) + ".exe";
}

}  // namespace quorvel::testing
