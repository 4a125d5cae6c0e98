// FixedText<N>: a NUL-terminated single-byte text in a buffer of N bytes,
// so it holds at most N - 1 characters. Every way of writing it stops at
// its capacity, so a value never runs on into whatever lies next to it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace qrz {

template <std::size_t N>
class FixedText {
  static_assert(N >= 1, "a text needs room for its NUL");

 public:
  static constexpr std::size_t capacity = N;        // bytes, with the NUL
  static constexpr std::size_t maxLength = N - 1;   // characters

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }

  // Replaces the text; true when all of `text` fit, false when it was cut.
  bool assign(std::string_view text) {
    length_ = 0;
    return append(text);
  }

  // Adds to the end; true when all of `text` fit, false when it was cut.
  bool append(std::string_view text) {
    const std::size_t room = maxLength - length_;
    const std::size_t taken = text.size() < room ? text.size() : room;
    if (taken != 0) std::memmove(data_ + length_, text.data(), taken);
    length_ += taken;
    data_[length_] = '\0';
    return taken == text.size();
  }

  // Formats as snprintf does, cut to the capacity; true when it all fit.
  __attribute__((format(printf, 2, 3))) bool format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const int needed = std::vsnprintf(data_, N, pattern, args);
    va_end(args);
    syncLength();
    return needed >= 0 && static_cast<std::size_t>(needed) <= maxLength;
  }

  // Keeps the first `count` characters.
  void truncate(std::size_t count) {
    if (count < length_) {
      length_ = count;
      data_[length_] = '\0';
    }
  }

  void clear() { truncate(0); }

  // Replaces one character; a NUL ends the text there. Outside the text
  // (beyond its end) nothing changes, so no gap of NULs is left behind.
  void set(std::size_t index, char c) {
    if (index > length_ || index >= maxLength) return;
    if (c == '\0') {
      truncate(index);
      return;
    }
    data_[index] = c;
    if (index == length_) data_[++length_] = '\0';
  }

  const char* c_str() const { return data_; }
  std::string_view view() const { return {data_, length_}; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char operator[](std::size_t index) const { return index < length_ ? data_[index] : '\0'; }

  // The raw buffer for a call that fills it (GetDlgItemText and the like,
  // given `capacity`); the caller then calls syncLength().
  char* buffer() { return data_; }
  void syncLength() {
    data_[maxLength] = '\0';
    length_ = std::strlen(data_);
  }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  char data_[N] = {};
  std::size_t length_ = 0;
};

}  // namespace qrz
