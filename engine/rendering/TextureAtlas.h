#pragma once
// TextureAtlas: a growable array of textured quads of one texture, mirrored in GL buffers and
// drawn with one indexed draw call.

#include "engine/foundation/Ref.h"
#include "engine/foundation/VertexTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace engine {

class Texture2D;

/// Owned by the nodes that edit its quads (atlas nodes, sprite batches, labels); drawn by them
/// or by a batch command, which first make the program current and set its uniforms and the
/// blend pair. The texture is retained.
///
/// The first `getTotalQuads` entries of the quad array are the live quads. Indices and counts
/// are not checked: an index must lie below the capacity (below the total for removal), and an
/// insertion needs room; owners grow the atlas with `resizeCapacity` first. Changed quads reach
/// GL at the next draw. Main thread only, with the GL context current.
class TextureAtlas : public Ref {
public:
    TextureAtlas() = default;
    ~TextureAtlas() override;

    /// Room for `capacity` quads, none in use, all zero; creates the GL buffers (and the vertex
    /// array object when the GPU shares them). False when the arrays cannot be allocated, with
    /// the texture released.
    bool initWithTexture(Texture2D* texture, ssize_t capacity);

    // Quads.

    ssize_t getTotalQuads() const { return totalQuads_; }
    ssize_t getCapacity() const { return capacity_; }
    /// The writable quad array; marks the atlas dirty, as the caller writes into it directly.
    V3F_C4B_T2F_Quad* getQuads();
    /// Writes the quad at `index`; the quads in use grow to cover it.
    void updateQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index);
    /// Inserts the quad at `index`, moving the quads from there up by one.
    void insertQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index);
    /// Removes the quad at `index`, moving the quads after it down by one.
    void removeQuadAtIndex(ssize_t index);
    /// Forgets every quad in use; the array itself is left as it is.
    void removeAllQuads() { totalQuads_ = 0; }
    /// Counts `amount` more quads in use, which the caller has already written.
    void increaseTotalQuadsWith(ssize_t amount) { totalQuads_ += amount; }
    /// Keeps the first min(total, capacity) quads; new room is zero. False when the arrays
    /// cannot be allocated, leaving the atlas empty with capacity 0.
    bool resizeCapacity(ssize_t capacity);

    // Texture.

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);

    // Drawing. Each draw is one glDrawElements, counted in the director's renderer.

    /// Every quad in use.
    void drawQuads() { drawNumberOfQuads(totalQuads_, 0); }
    /// `count` quads from quad `start`; nothing at all for a count of 0.
    void drawNumberOfQuads(ssize_t count, ssize_t start);

    /// "<TextureAtlas | totalQuads = %d>".
    virtual std::string getDescription() const;

private:
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    void setupIndices();
    void setupVBOandVAO();
    /// Gives both GL buffers the whole arrays (and so the capacity's size).
    void mapBuffers();
    void freeArrays();

    std::uint16_t* indices_ = nullptr;  // 6 per quad of capacity, malloc'd
    GLuint vao_ = 0;
    GLuint buffers_[2] = {0, 0};  // [0] quads, [1] indices
    bool dirty_ = false;
    ssize_t totalQuads_ = 0;
    ssize_t capacity_ = 0;
    Texture2D* texture_ = nullptr;        // retained
    V3F_C4B_T2F_Quad* quads_ = nullptr;  // capacity of them, malloc'd
};

} // namespace engine
