#include "studio/fbd_model/FbdObjectMemory.h"

namespace studio {

std::pmr::memory_resource& FbdObjectMemory() {
#if defined(__SANITIZE_ADDRESS__)
    return *std::pmr::new_delete_resource();
#else
    // Never destroyed: an object that a static holds may be freed after the statics of this file are gone.
    static auto* const pools = new std::pmr::synchronized_pool_resource(std::pmr::pool_options{0, 1024});
    return *pools;
#endif
}

void* FbdPooledObject::operator new(std::size_t size) {
    return FbdObjectMemory().allocate(size);
}

void FbdPooledObject::operator delete(void* memory, std::size_t size) noexcept {
    FbdObjectMemory().deallocate(memory, size);
}

} // namespace studio
