#pragma once
// Data: an owning buffer of bytes (file contents, decoded pictures, rendered text bitmaps).

#include <sys/types.h>

namespace engine {

/// Owns a buffer obtained from malloc and frees it with free. An empty Data has no buffer and size 0.
class Data {
public:
    /// An empty Data, usable even while other files are statically initialised; the file
    /// utilities return it when a file cannot be read.
    static const Data Null;

    constexpr Data() : bytes_(nullptr), size_(0) {}
    /// Copies the other's bytes.
    Data(const Data& other);
    /// Takes the other's buffer, leaving it empty.
    Data(Data&& other) noexcept;
    ~Data();

    /// Frees the buffer held, then takes the other's buffer and leaves it empty.
    Data& operator=(Data&& other) noexcept;
    Data& operator=(const Data& other) = delete;

    /// Replaces the content with a copy of `size` bytes; a size of 0 or below leaves the Data
    /// empty, and so does running out of memory (with a log line). The source may be this
    /// Data's own buffer.
    void copy(const unsigned char* bytes, ssize_t size);
    /// Adopts a buffer obtained from malloc, without copying. Use it on an empty Data only:
    /// a buffer held before is not freed.
    void fastSet(unsigned char* bytes, ssize_t size);

    /// True when there are no bytes or the size is 0.
    bool isNull() const { return bytes_ == nullptr || size_ == 0; }
    unsigned char* getBytes() const { return bytes_; }
    ssize_t getSize() const { return size_; }

private:
    void freeBytes();

    unsigned char* bytes_;
    ssize_t size_;
};

} // namespace engine
