/*
 * Walks a text once and hands each item to a callback, so that splitting and counting share one
 * set of rules and cannot disagree.
 */
#include "CommaText.h"

namespace {

bool IsBlank(char c) {
  // The cast keeps bytes above 127 from comparing as negative, and so as blank, where char is
  // signed.
  return static_cast<unsigned char>(c) <= ' ';
}

// Calls add(item) for each item; add may be a counter that ignores the text.
template <typename Add>
void Split(std::string_view t, Add&& add) {
  std::size_t p = 0;
  const std::size_t n = t.size();
  while (p < n && IsBlank(t[p])) ++p;
  while (p < n) {
    std::string item;
    if (t[p] == '"') {
      ++p;
      while (p < n) {
        if (t[p] == '"') {
          if (p + 1 < n && t[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += t[p++];
      }
    } else {
      const std::size_t start = p;
      while (p < n && !IsBlank(t[p]) && t[p] != ',') ++p;
      // At a comma this item is empty; the comma step below still moves p on, so the loop ends.
      item.assign(t.substr(start, p - start));
    }
    add(std::move(item));
    while (p < n && IsBlank(t[p])) ++p;
    if (p < n && t[p] == ',') {
      ++p;
      while (p < n && IsBlank(t[p])) ++p;
    }
  }
}

}  // namespace

std::vector<std::string> CommaTextSplit(std::string_view text) {
  std::vector<std::string> items;
  Split(text, [&](std::string&& s) { items.push_back(std::move(s)); });
  return items;
}

int CommaTextCount(std::string_view text) {
  int count = 0;
  Split(text, [&](std::string&&) { ++count; });
  return count;
}
