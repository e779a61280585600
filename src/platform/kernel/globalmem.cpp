// Global memory blocks: plain heap blocks behind a handle.
#include "platform/kernel/kernel.h"

#include <cstring>
#include <new>

// Keeps each global block as a small heap record that owns a separate byte buffer, the handle
// being the record's address. Locks are only counted: the buffer never moves, and freeing ignores
// the count.
struct KynGlobal {
    unsigned char* bytes = nullptr;
    DWORD size = 0;
    int locks = 0;
};

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    auto* block = new (std::nothrow) KynGlobal;
    if (!block) return nullptr;
    // Zero bytes still get a one-byte buffer, while `size` stays 0.
    block->bytes = new (std::nothrow) unsigned char[bytes ? bytes : 1];
    if (!block->bytes) {
        delete block;
        return nullptr;
    }
    block->size = bytes;
    if (flags & GMEM_ZEROINIT) std::memset(block->bytes, 0, bytes ? bytes : 1);
    return block;
}

void* GlobalLock(HGLOBAL block) {
    if (!block) return nullptr;
    ++block->locks;
    return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL block) {
    if (!block || block->locks == 0) return FALSE;
    --block->locks;
    // After two locks, the first unlock gives TRUE, the second FALSE.
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    if (!block) return nullptr;
    delete[] block->bytes;
    delete block;
    return nullptr;
}
