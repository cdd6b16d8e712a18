// Between the program's narrow texts and the UTF-16 that Windows speaks.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quorvel {

// `text` in the code page `codePage` as UTF-16; a byte that is no character of
// the code page becomes U+FFFD.
inline std::wstring toWide(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  int size = static_cast<int>(text.size());
  int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

// UTF-16 in the code page `codePage`.
inline std::string fromWide(std::wstring_view wide, UINT codePage) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace quorvel
