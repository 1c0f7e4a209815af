#include "base/LargePages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace base {

namespace {

// The size of a large page on the systems that have them (x86-64, ARM64 with
// 4 KiB pages): below it a block is taken as any other.
constexpr std::size_t kLargePage = 2 * 1024 * 1024;

#if defined(__linux__) && defined(MADV_HUGEPAGE)
std::size_t pageSize() {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

// A block is mapped in whole large pages: a stretch at its end shorter than
// one would come in small pages, each a fault of its own.
std::size_t wholeLargePages(std::size_t bytes) {
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}
#endif

}  // namespace

void preferLargePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!data || bytes < kLargePage) return;
    const std::size_t page = pageSize();
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Whole pages inside the block only: the hint never reaches memory
    // outside it.
    const std::uintptr_t from = (start + page - 1) & ~(page - 1);
    const std::uintptr_t to = (start + bytes) & ~(page - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

void* allocateLarge(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kLargePage) {
        // A mapping one large page longer than needed holds a stretch that
        // starts at a large page's boundary; the rest is given back.
        const std::size_t length = wholeLargePages(bytes);
        void* mapped = ::mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return nullptr;
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
        if (aligned > start) ::munmap(mapped, aligned - start);
        const std::uintptr_t end = start + length + kLargePage;
        if (end > aligned + length)
            ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
        ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }
#endif
    return std::calloc(bytes ? bytes : 1, 1);
}

void freeLarge(void* data, std::size_t bytes) {
    if (!data) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kLargePage) {
        ::munmap(data, wholeLargePages(bytes));
        return;
    }
#endif
    std::free(data);
}

LargeBlock::LargeBlock(std::size_t size) {
    resize(size);
}

LargeBlock::~LargeBlock() {
    freeLarge(data_, capacity_);
}

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
    if (this != &other) {
        freeLarge(data_, capacity_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void LargeBlock::resize(std::size_t size) {
    if (size <= capacity_ && data_) {
        if (size > size_) std::memset(data_ + size_, 0, size - size_);
        size_ = size;
        return;
    }
    auto* bigger = static_cast<char*>(allocateLarge(size));
    if (!bigger) throw std::bad_alloc();
    if (size_) std::memcpy(bigger, data_, size_);
    freeLarge(data_, capacity_);
    data_ = bigger;
    size_ = size;
    capacity_ = size;
}

}  // namespace base
