#pragma once
// ASCII upper and lower case of names (language codes, help topics, field
// identifiers): the letters A to Z only, whatever the locale.

#include <string>

namespace kvt {

inline std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

inline std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace kvt
