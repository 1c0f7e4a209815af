#pragma once

#include <QByteArrayView>
#include <cstddef>

namespace base {

// Memory for large blocks filled once: the results store at full capacity,
// a results file read whole or written whole. On a virtual machine the first
// touch of every small page is a costly fault; a block of megabytes taken in
// large pages (aligned at their size, where the system has them) is touched
// at a small part of that cost. Without support the memory comes in small
// pages, as any other.

// Asks the system to back a block of memory, not yet touched, with large
// pages where it can (only the large pages wholly inside the block). Only a
// hint; without support it does nothing.
void preferLargePages(void* data, std::size_t bytes);

// `bytes` of zeroed memory, a large block aligned for large pages; null when
// the system has none left. Given back with freeLarge(), with the same size.
void* allocateLarge(std::size_t bytes);
void freeLarge(void* data, std::size_t bytes);

// A buffer of bytes in memory from allocateLarge(): a file's bytes read
// whole, the bytes of a file to write. Move-only; like the standard
// containers it throws std::bad_alloc when no memory is left.
class LargeBlock {
  public:
    LargeBlock() = default;
    // `size` zero bytes.
    explicit LargeBlock(std::size_t size);
    ~LargeBlock();
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    QByteArrayView view() const { return {data_, static_cast<qsizetype>(size_)}; }

    // Keeps the first `size` bytes (fewer when the block shrinks); bytes
    // added are zero.
    void resize(std::size_t size);

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace base
