/*
 * Hands out component storage from free lists, one per 16-byte size step up to 512 bytes; larger
 * requests go to malloc. An empty list is refilled by carving a chunk of 64 slots, and a deleted
 * component's slot returns to the head of its list. Both operators pick the list from the size
 * alone, so delete must be given the size that new was.
 */
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 512;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kPerChunk = 64;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;  // let AddressSanitizer see every component as its own allocation
#else
constexpr bool kPooling = true;
#endif

// Stored inside the free slot itself, so a free list needs no memory of its own.
struct FreeNode {
    FreeNode* next;
};

struct Pools {
    FreeNode* free[kClasses] = {};
    std::vector<void*> chunks;
    ~Pools() {
        for (void* c : chunks) std::free(c);
    }
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}

// Rounds up to whole granules, counted from zero: 1 to 16 bytes give 0, 17 gives 1 and 512 gives
// 31, the last list.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Component::operator new(std::size_t size) {
    if (!kPooling || size > kMaxPooled) {
        if (void* p = std::malloc(size)) return p;
        throw std::bad_alloc();
    }
    Pools& pools = ThePools();
    const std::size_t cls = ClassOf(size);
    if (!pools.free[cls]) {
        const std::size_t slot = (cls + 1) * kGranule;
        auto* chunk = static_cast<unsigned char*>(std::malloc(slot * kPerChunk));
        if (!chunk) throw std::bad_alloc();
        pools.chunks.push_back(chunk);
        // Pushed from the last slot down, so the list then hands slots out in rising address
        // order.
        for (std::size_t i = kPerChunk; i-- > 0;) {
            auto* node = reinterpret_cast<FreeNode*>(chunk + i * slot);
            node->next = pools.free[cls];
            pools.free[cls] = node;
        }
    }
    FreeNode* node = pools.free[cls];
    pools.free[cls] = node->next;
    return node;
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kPooling || size > kMaxPooled) {
        std::free(p);
        return;
    }
    Pools& pools = ThePools();
    auto* node = static_cast<FreeNode*>(p);
    const std::size_t cls = ClassOf(size);
    node->next = pools.free[cls];
    pools.free[cls] = node;
}

}  // namespace engine
