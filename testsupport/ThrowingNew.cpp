// Preloaded by the process runner (ProcessRun.h) into a program it runs within a memory limit
// under AddressSanitizer, which reserves terabytes of address space, so that no limit of the
// address space can apply. Here the heap keeps the limit (QX_HEAP_LIMIT_MB) instead: an
// allocation that would take the memory in use beyond it fails, as it would at the limit of
// the address space: malloc and its kin return nothing, and new throws std::bad_alloc (the
// sanitizer's own new would end the program). The memory still comes from the sanitizer's
// allocator, which goes on watching every access.
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// The sanitizer's count of the heap bytes in use and its own allocation functions (which the
// ones here stand in front of).
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
void* __interceptor_malloc(std::size_t size);
void* __interceptor_calloc(std::size_t count, std::size_t size);
void* __interceptor_realloc(void* block, std::size_t size);
int __interceptor_posix_memalign(void** block, std::size_t alignment, std::size_t size);
}

namespace {

// Read once the program starts: the first allocations come before its environment can be.
std::size_t gHeapLimit = 0;

[[gnu::constructor]] void ReadHeapLimit() {
  if (const char* text = std::getenv("QX_HEAP_LIMIT_MB"))
    gHeapLimit = std::size_t(std::strtoull(text, nullptr, 10)) << 20;
}

// Whether `size` more bytes keep the heap within its limit.
bool Fits(std::size_t size) {
  const std::size_t limit = gHeapLimit;
  return limit == 0 || (size <= limit && __sanitizer_get_current_allocated_bytes() <= limit - size);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return Fits(size) ? __interceptor_malloc(size) : nullptr; }

void* calloc(std::size_t count, std::size_t size) {
  if (count != 0 && size > std::size_t(-1) / count) return nullptr;
  return Fits(count * size) ? __interceptor_calloc(count, size) : nullptr;
}

void* realloc(void* block, std::size_t size) {
  return Fits(size) ? __interceptor_realloc(block, size) : nullptr;
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  return Fits(size) ? __interceptor_posix_memalign(block, alignment, size) : ENOMEM;
}

}  // extern "C"

namespace {

void* Allocate(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  void* p = nullptr;
  if (posix_memalign(&p, static_cast<std::size_t>(alignment), size == 0 ? 1 : size) == 0) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  void* p = nullptr;
  return posix_memalign(&p, static_cast<std::size_t>(alignment), size == 0 ? 1 : size) == 0 ? p : nullptr;
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
