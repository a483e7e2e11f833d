// A fixed table of N values that starts all zero, its storage taken zeroed
// from the system instead of written: pages mapped anonymous, its own or a
// part of a run shared with other tables, which read as zeros until written.
// The game's tables are sized for the largest game the formats allow
// (140 kB), and most games use a small part of them: the pages of the places
// a game never reaches are then never touched, where writing the zeros (or
// calloc, which clears what it hands out from the heap) would have the
// kernel fault in and clear every page at start-up.
//
// T must be a type whose value with all its bytes zero is its default value
// (the records of a compiled game are: texts empty, numbers 0, flags off);
// the tests hold each table's type to that.
#pragma once

#if !defined(__EMSCRIPTEN__) && (defined(__unix__) || defined(__APPLE__))
#include <sys/mman.h>
#define YOL_ZEROED_PAGES 1
#endif

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace yol {

// Zeroed pages taken from the system at once for several tables (the
// world's four), each table then taking its part: one mapping to make and
// to give back at the end rather than one a table, each a system call and,
// given back, a flush of the processor's address cache.
class ZeroedPages {
 public:
  // Room for tables of these sizes in bytes.
  static constexpr std::size_t Room(std::initializer_list<std::size_t> tables) {
    std::size_t bytes = 0;
    for (const std::size_t table : tables) bytes += Rounded(table);
    return bytes;
  }

  explicit ZeroedPages(std::size_t bytes) : size_(bytes) {
    if (size_ == 0) return;
#ifdef YOL_ZEROED_PAGES
    void* pages = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
#else
    void* pages = std::calloc(size_, 1);
    if (pages == nullptr) throw std::bad_alloc();
#endif
    pages_ = static_cast<char*>(pages);
  }
  // A copy holds no pages: the tables copied along with it take their own.
  ZeroedPages(const ZeroedPages& /*other*/) : ZeroedPages(0) {}
  ZeroedPages& operator=(const ZeroedPages&) = delete;
  ~ZeroedPages() {
    if (pages_ == nullptr) return;
#ifdef YOL_ZEROED_PAGES
    ::munmap(pages_, size_);
#else
    std::free(pages_);
#endif
  }

  // The next `bytes` of the pages, all zero, aligned for any table.
  void* Take(std::size_t bytes) {
    if (Rounded(bytes) > size_ - used_) throw std::bad_alloc();
    void* part = pages_ + used_;
    used_ += Rounded(bytes);
    return part;
  }

 private:
  static constexpr std::size_t Rounded(std::size_t bytes) { return (bytes + 63) / 64 * 64; }

  char* pages_ = nullptr;
  std::size_t size_ = 0;
  std::size_t used_ = 0;
};

template <typename T, std::size_t N>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "the values are made from zeroed bytes and copied as bytes");

 public:
  static constexpr std::size_t kBytes = N * sizeof(T);

  ZeroedArray() : own_(ZeroedPages::Room({kBytes})), values_(static_cast<T*>(own_.Take(kBytes))) {}
  // Its values in a part of the pages, which outlive it.
  explicit ZeroedArray(ZeroedPages& pages) : own_(0), values_(static_cast<T*>(pages.Take(kBytes))) {}
  ZeroedArray(const ZeroedArray& other) : ZeroedArray() { std::copy_n(other.values_, N, values_); }
  ZeroedArray& operator=(const ZeroedArray& other) {
    if (this != &other) std::copy_n(other.values_, N, values_);
    return *this;
  }
  ~ZeroedArray() = default;

  static constexpr std::size_t size() { return N; }
  const T& operator[](std::size_t k) const { return values_[k]; }
  T& operator[](std::size_t k) { return values_[k]; }
  const T* data() const { return values_; }
  T* data() { return values_; }
  const T* begin() const { return values_; }
  const T* end() const { return values_ + N; }
  T* begin() { return values_; }
  T* end() { return values_ + N; }

  bool operator==(const ZeroedArray& other) const { return std::equal(begin(), end(), other.begin()); }

 private:
  ZeroedPages own_;  // none when the values lie in pages shared with other tables
  T* values_;
};

}  // namespace yol
