/*
 * Keeps a CPU array of quads and a matching index array, both sized to the capacity, and mirrors
 * them in two GL buffers: [0] for vertices, [1] for indices. initWithTexture allocates and zeroes
 * the arrays and writes the indices. It then either records the attribute layout and element
 * buffer once in a vertex array object, or only creates and fills the buffers. Quad edits only
 * change CPU memory and set dirty_; the next drawNumberOfQuads uploads the live quads and issues
 * one glDrawElements over a slice of the indices. resizeCapacity reallocates both arrays, rewrites
 * every index and gives the buffers the new size through mapBuffers.
 */
#include "engine/rendering/TextureAtlas.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/VertexBuffers.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// The byte size of one quad's four vertices, used both for memmove lengths and for GL buffer
// sizes.
constexpr std::size_t kQuadBytes = sizeof(V3F_C4B_T2F_Quad);
constexpr int kIndicesPerQuad = 6;
constexpr std::size_t kQuadIndexBytes = kIndicesPerQuad * sizeof(std::uint16_t);
// One bit per attribute index, for GL::enableVertexAttribs on the path without a vertex array
// object.
constexpr std::uint32_t kPositionColorTexCoordFlags = (1u << GLProgram::ATTRIB_POSITION) |
                                                      (1u << GLProgram::ATTRIB_COLOR) |
                                                      (1u << GLProgram::ATTRIB_TEX_COORD);

// Whether `count` elements of T have a byte size that size_t can hold. Checked before every
// allocation, so that an impossible count fails like a refused one.
template <class T>
bool fitsInMemory(std::size_t count) {
    // Dividing the maximum by sizeof(T) tests the limit without forming count * sizeof(T), which
    // could wrap to a small size.
    return count <= std::numeric_limits<std::size_t>::max() / sizeof(T);
}

// `count` zeroed elements, or null.
template <class T>
T* allocateZeroed(std::size_t count) {
    // calloc zeroes the block, so every quad and index starts at 0; for a count of 0 the result
    // may be null, which initWithTexture does not treat as failure.
    return fitsInMemory<T>(count) ? static_cast<T*>(std::calloc(count, sizeof(T))) : nullptr;
}

// realloc that zeroes what it adds. A count of 0 frees the block and counts as success.
template <class T>
bool resizeArray(T** array, std::size_t oldCount, std::size_t newCount) {
    if (newCount == 0) {
        std::free(*array);
        *array = nullptr;
        return true;
    }
    if (!fitsInMemory<T>(newCount)) {
        return false;
    }
    // On failure realloc leaves the old block in place, so *array still owns it and the caller
    // must free it.
    void* grown = std::realloc(*array, newCount * sizeof(T));
    if (grown == nullptr) {
        return false;
    }
    *array = static_cast<T*>(grown);
    if (newCount > oldCount) {
        // realloc leaves the added tail indeterminate; only that tail is zeroed, the kept part is
        // untouched.
        std::fill(*array + oldCount, *array + newCount, T{});
    }
    return true;
}

} // namespace

TextureAtlas::~TextureAtlas() {
    freeArrays();
    // Both buffers come from one glGenBuffers call, so a name in the first slot stands for both.
    if (buffers_[0] != 0) {
        EN_GL_CHECK(gl::glDeleteBuffers(2, buffers_));
    }
    if (vao_ != 0) {
        EN_GL_CHECK(gl::glDeleteVertexArraysOES(1, &vao_));
        // Rebinds 0 through the state cache so that no deleted array name stays recorded as bound.
        GL::bindVAO(0);
    }
    if (texture_ != nullptr) {
        texture_->release();
    }
}

// The texture is retained before allocation and released again on failure, so a failed call leaves
// its reference count as it was.
bool TextureAtlas::initWithTexture(Texture2D* texture, ssize_t capacity) {
    totalQuads_ = 0;
    capacity_ = capacity;
    texture_ = texture;
    if (texture_ != nullptr) {
        texture_->retain();
    }

    const std::size_t count = static_cast<std::size_t>(capacity);
    quads_ = allocateZeroed<V3F_C4B_T2F_Quad>(count);
    // A quad takes more bytes than its indices, so the index count cannot overflow once the quads fit.
    indices_ = quads_ != nullptr ? allocateZeroed<std::uint16_t>(count * kIndicesPerQuad) : nullptr;
    // A capacity of 0 passes even with null arrays: setupIndices then writes nothing and the GL
    // buffers get zero bytes.
    if ((quads_ == nullptr || indices_ == nullptr) && capacity > 0) {
        logError("TextureAtlas: cannot allocate room for %ld quads", static_cast<long>(capacity));
        freeArrays();
        if (texture_ != nullptr) {
            texture_->release();
            texture_ = nullptr;
        }
        return false;
    }
    // The indices depend only on the capacity, so they are written here and on resize, never on
    // quad edits.
    setupIndices();

    // With a shareable vertex array the layout is recorded once here; otherwise drawNumberOfQuads
    // sets it on every draw.
    if (Configuration::getInstance()->supportsShareableVAO()) {
        setupVBOandVAO();
    } else {
        EN_GL_CHECK(gl::glGenBuffers(2, buffers_));
        mapBuffers();
    }
    // Set so that the first draw uploads the quads, even though the buffer already holds zeros.
    dirty_ = true;
    return true;
}

void TextureAtlas::freeArrays() {
    std::free(quads_);
    std::free(indices_);
    quads_ = nullptr;
    indices_ = nullptr;
}

void TextureAtlas::setupIndices() {
    // Two triangles per quad over its corners tl, bl, tr, br: (tl, bl, tr) and (br, tr, bl).
    for (ssize_t i = 0; i < capacity_; ++i) {
        // Example: quad i = 2 gives first = 8 and indices 8, 9, 10, 11, 10, 9.
        const auto first = static_cast<std::uint16_t>(i * 4);
        std::uint16_t* quad = indices_ + i * kIndicesPerQuad;
        quad[0] = first;
        quad[1] = static_cast<std::uint16_t>(first + 1);
        quad[2] = static_cast<std::uint16_t>(first + 2);
        quad[3] = static_cast<std::uint16_t>(first + 3);
        quad[4] = static_cast<std::uint16_t>(first + 2);
        quad[5] = static_cast<std::uint16_t>(first + 1);
    }
}

void TextureAtlas::setupVBOandVAO() {
    // The array object is bound before the attributes and the element buffer are set, so that it
    // records them.
    EN_GL_CHECK(gl::glGenVertexArraysOES(1, &vao_));
    GL::bindVAO(vao_);
    EN_GL_CHECK(gl::glGenBuffers(2, buffers_));

    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]));
    // Storage is sized to the whole capacity, so later draws only have to write the live part into
    // it.
    EN_GL_CHECK(gl::glBufferData(GL_ARRAY_BUFFER, capacity_ * kQuadBytes, quads_, GL_DYNAMIC_DRAW));
    EN_GL_CHECK(gl::glEnableVertexAttribArray(GLProgram::ATTRIB_POSITION));
    EN_GL_CHECK(gl::glEnableVertexAttribArray(GLProgram::ATTRIB_COLOR));
    EN_GL_CHECK(gl::glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD));
    setVertexAttribPointersV3F_C4B_T2F();

    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]));
    EN_GL_CHECK(gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, capacity_ * kQuadIndexBytes, indices_, GL_STATIC_DRAW));

    // The array object is unbound before the element buffer binding is cleared; clearing it while
    // the object is bound would remove the buffer from the object.
    GL::bindVAO(0);
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
}

void TextureAtlas::mapBuffers() {
    // Unbinding any array object first keeps the element buffer binding below from changing it.
    GL::bindVAO(0);
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]));
    // glBufferData replaces the storage at the new size under the same buffer names, so an
    // existing array object still refers to valid buffers.
    EN_GL_CHECK(gl::glBufferData(GL_ARRAY_BUFFER, capacity_ * kQuadBytes, quads_, GL_DYNAMIC_DRAW));
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]));
    EN_GL_CHECK(gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, capacity_ * kQuadIndexBytes, indices_, GL_STATIC_DRAW));
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
}

V3F_C4B_T2F_Quad* TextureAtlas::getQuads() {
    // Marked dirty on every call, since the caller may write into any quad.
    dirty_ = true;
    return quads_;
}

void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index) {
    // Example: with 3 quads in use, writing index 5 makes 6 in use, and quads 3 and 4 count with
    // whatever they held.
    if (index + 1 > totalQuads_) {
        totalQuads_ = index + 1;
    }
    quads_[index] = *quad;
    dirty_ = true;
}

void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index) {
    // Example: 4 in use, index 1 moves quads 1..3 to 2..4, leaving 5 in use; an index equal to the
    // total moves nothing and appends.
    const ssize_t moved = totalQuads_ - index;
    ++totalQuads_;
    if (moved > 0) {
        std::memmove(quads_ + index + 1, quads_ + index, moved * kQuadBytes);
    }
    quads_[index] = *quad;
    dirty_ = true;
}

void TextureAtlas::removeQuadAtIndex(ssize_t index) {
    // Example: 5 in use, index 1 moves quads 2..4 to 1..3; the old copy of quad 4 stays beyond the
    // total.
    const ssize_t moved = totalQuads_ - index - 1;
    if (moved > 0) {
        std::memmove(quads_ + index, quads_ + index + 1, moved * kQuadBytes);
    }
    --totalQuads_;
    dirty_ = true;
}

bool TextureAtlas::resizeCapacity(ssize_t capacity) {
    // An unchanged capacity skips reallocation and the GL re-upload.
    if (capacity == capacity_) {
        return true;
    }
    const auto oldCount = static_cast<std::size_t>(capacity_);
    const auto newCount = static_cast<std::size_t>(capacity);
    // The total is cut before the arrays shrink, so it never exceeds the new capacity.
    if (totalQuads_ > capacity) {
        totalQuads_ = capacity;
    }
    capacity_ = capacity;

    // The indices are resized only once the quads fit, which keeps their count from overflowing.
    if (!resizeArray(&quads_, oldCount, newCount) ||
        !resizeArray(&indices_, oldCount * kIndicesPerQuad, newCount * kIndicesPerQuad)) {
        logError("TextureAtlas: cannot resize to %ld quads", static_cast<long>(capacity));
        freeArrays();
        totalQuads_ = 0;
        capacity_ = 0;
        return false;
    }
    // The whole index array is rewritten, and the GL buffers are re-sized, because the draw-time
    // upload assumes buffers of the current capacity.
    setupIndices();
    mapBuffers();
    dirty_ = true;
    return true;
}

void TextureAtlas::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
}

void TextureAtlas::drawNumberOfQuads(ssize_t count, ssize_t start) {
    // Returns before any binding, so an empty draw binds nothing and adds nothing to the
    // renderer's counts.
    if (count == 0) {
        return;
    }
    GL::bindTexture2D(texture_ != nullptr ? texture_->getName() : 0);

    // Example: count 3 and start 2 give 18 indices starting at byte 24 of the element buffer,
    // which is index 12, the first index of quad 2.
    const GLsizei indexCount = static_cast<GLsizei>(count * kIndicesPerQuad);
    // GL ES takes an offset into the bound element buffer in the place of a pointer.
    const void* firstIndex = reinterpret_cast<const void*>(start * kQuadIndexBytes);
    if (Configuration::getInstance()->supportsShareableVAO()) {
        if (dirty_) {
            EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]));
            // Only the live quads' bytes are passed as data, together with the buffer's full size.
            uploadVertexBufferMapped(quads_, totalQuads_ * kQuadBytes, capacity_ * kQuadBytes);
            EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
            dirty_ = false;
        }
        GL::bindVAO(vao_);
        EN_GL_CHECK(gl::glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, firstIndex));
        GL::bindVAO(0);
    } else {
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]));
        if (dirty_) {
            // Only the live quads are written, so a draw reaching past the total reads whatever
            // the buffer held before.
            EN_GL_CHECK(gl::glBufferSubData(GL_ARRAY_BUFFER, 0, totalQuads_ * kQuadBytes, quads_));
            dirty_ = false;
        }
        // Without an array object the attribute state is shared with other draws, so it is set
        // again here each time.
        GL::enableVertexAttribs(kPositionColorTexCoordFlags);
        setVertexAttribPointersV3F_C4B_T2F();
        EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]));
        EN_GL_CHECK(gl::glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, firstIndex));
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
        EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    }

    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->addDrawnBatches(1);
    // Counts the indices as vertices: 3 quads give 18.
    renderer->addDrawnVertices(static_cast<std::uint64_t>(indexCount));
}

std::string TextureAtlas::getDescription() const {
    return StringUtils::format("<TextureAtlas | totalQuads = %d>", static_cast<int>(totalQuads_));
}

} // namespace engine
