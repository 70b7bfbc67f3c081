/*
 * Implements the owning byte buffer: copies allocate with malloc, moves hand the pointer over and
 * leave the source empty, and fastSet adopts a buffer as it is. freeBytes is the one release path,
 * used by the destructor, move assignment and copy.
 */
#include "engine/foundation/Data.h"

#include "engine/foundation/Log.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace engine {

const Data Data::Null;

Data::Data(const Data& other) : Data() {
    // Delegating to the default constructor first leaves bytes_ null, so the freeBytes inside copy
    // frees nothing.
    copy(other.bytes_, other.size_);
}

Data::Data(Data&& other) noexcept : bytes_(other.bytes_), size_(other.size_) {
    other.bytes_ = nullptr;
    other.size_ = 0;
}

Data::~Data() {
    freeBytes();
}

Data& Data::operator=(Data&& other) noexcept {
    // Without this check a self-move would free the buffer and then keep the freed pointer.
    if (this != &other) {
        freeBytes();
        bytes_ = other.bytes_;
        size_ = other.size_;
        other.bytes_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

void Data::copy(const unsigned char* bytes, ssize_t size) {
    // The new buffer is filled before the old one is freed, as the source may be the old one.
    unsigned char* copied = nullptr;
    if (size > 0) {
        copied = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
        if (copied == nullptr) {
            logError("Data: cannot allocate %zd bytes", size);
        } else {
            std::memcpy(copied, bytes, static_cast<size_t>(size));
        }
    }
    freeBytes();
    // size_ changes only together with a new buffer, so a failed copy leaves bytes_ null and size_
    // 0.
    if (copied != nullptr) {
        bytes_ = copied;
        size_ = size;
    }
}

void Data::fastSet(unsigned char* bytes, ssize_t size) {
    assert(bytes_ == nullptr && "fastSet on a Data that holds bytes leaks them");
    bytes_ = bytes;
    size_ = size;
}

void Data::freeBytes() {
    std::free(bytes_);
    bytes_ = nullptr;
    size_ = 0;
}

} // namespace engine
