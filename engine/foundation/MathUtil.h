#pragma once
// The matrix and vector kernels under Mat4 and Vec3, on plain float arrays.
//
// Matrices are 16 floats in column-major order (as Mat4::m). Every destination may be the same
// array as a source. Sums are accumulated column by column, in the order the loops show; the
// results are pinned to that order, so it must not be rearranged.

namespace engine {

class MathUtil {
public:
    MathUtil() = delete;

    /// dst = every element of m times scalar.
    static void multiplyMatrixScalar(const float* m, float scalar, float* dst);
    /// dst = m1 * m2.
    static void multiplyMatrix(const float* m1, const float* m2, float* dst);
    /// dst = the transpose of m.
    static void transposeMatrix(const float* m, float* dst);
    /// dst (3 floats) = the first three components of m * (x, y, z, w).
    static void transformVec4(const float* m, float x, float y, float z, float w, float* dst);
    /// dst (4 floats) = m * v (4 floats).
    static void transformVec4(const float* m, const float* v, float* dst);
    /// dst (3 floats) = p x q.
    static void crossVec3(const float* p, const float* q, float* dst);
};

} // namespace engine
