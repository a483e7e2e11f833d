// Fixed-capacity texts of the game files: a word of at most 22 characters, a
// line of at most 80. A literal or a smaller fixed text goes in as it is;
// anything else only through Cut (or CutFrom), which cuts it at the capacity
// exactly as the length-prefixed string fields of the compiled records cut
// it. Any other conversion into a fixed text does not compile, so that no
// text is cut where no cut is meant.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace yol {

template <std::size_t Capacity>
class FixedText {
  static_assert(Capacity > 0 && Capacity < 256, "length byte holds the size");

 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr FixedText() = default;
  // A literal fits, or the program does not compile.
  template <std::size_t N>
  constexpr FixedText(const char (&text)[N]) {  // NOLINT: a literal that fits is never cut
    static_assert(N - 1 <= Capacity, "the literal is longer than the text holds");
    Assign(std::string_view(text, N - 1));
  }
  // A text that fits whatever it holds.
  template <std::size_t Other>
    requires(Other <= Capacity)
  constexpr FixedText(const FixedText<Other>& other) {  // NOLINT: never cuts
    Assign(other.view());
  }
  // Any other text is taken only through Cut, which says that what does not
  // fit is dropped, as the length-prefixed fields of the files drop it.
  static constexpr FixedText Cut(std::string_view text) {
    FixedText cut;
    cut.Assign(text);
    return cut;
  }
  // Takes the text in place, cut as Cut cuts it.
  constexpr void CutFrom(std::string_view text) { Assign(text); }

  template <std::size_t N>
  constexpr FixedText& operator=(const char (&text)[N]) {
    static_assert(N - 1 <= Capacity, "the literal is longer than the text holds");
    Assign(std::string_view(text, N - 1));
    return *this;
  }
  template <std::size_t Other>
    requires(Other <= Capacity)
  constexpr FixedText& operator=(const FixedText<Other>& other) {
    Assign(other.view());
    return *this;
  }

  constexpr std::string_view view() const { return {data_.data(), size_}; }
  std::string str() const { return std::string(view()); }
  constexpr operator std::string_view() const { return view(); }  // NOLINT

  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr char operator[](std::size_t i) const { return data_[i]; }
  constexpr const char* begin() const { return data_.data(); }
  constexpr const char* end() const { return data_.data() + size_; }

  // Appends as much of the text as still fits.
  constexpr void Append(std::string_view text) {
    const std::size_t room = Capacity - size_;
    const std::size_t n = std::min(room, text.size());
    std::copy_n(text.data(), n, data_.data() + size_);
    size_ = static_cast<std::uint8_t>(size_ + n);
  }

  friend constexpr bool operator==(const FixedText& a, const FixedText& b) {
    return a.view() == b.view();
  }
  friend constexpr bool operator==(const FixedText& a, std::string_view b) {
    return a.view() == b;
  }
  friend constexpr bool operator==(const FixedText& a, const char* b) {
    return a.view() == std::string_view(b);
  }
  friend bool operator==(const FixedText& a, const std::string& b) { return a.view() == std::string_view(b); }

  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) { return out << text.view(); }

 private:
  constexpr void Assign(std::string_view text) {
    const std::size_t n = std::min(Capacity, text.size());
    std::copy_n(text.data(), n, data_.data());
    size_ = static_cast<std::uint8_t>(n);
  }

  std::array<char, Capacity> data_{};
  std::uint8_t size_ = 0;
};

using WordText = FixedText<22>;
using LineText = FixedText<80>;
using RoomNameText = FixedText<30>;

template <std::size_t N>
std::string operator+(const std::string& a, const FixedText<N>& b) {
  return a + b.str();
}
template <std::size_t N>
std::string operator+(const FixedText<N>& a, std::string_view b) {
  return a.str() + std::string(b);
}

// 16-bit game integers wrap, as the compiled games expect.
using Int16 = std::int16_t;
constexpr Int16 Wrap16(long long value) {
  return static_cast<Int16>(static_cast<std::uint16_t>(static_cast<unsigned long long>(value) & 0xFFFFu));
}

}  // namespace yol
