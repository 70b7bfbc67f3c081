/*
 * Column-major matrix and vector kernels on raw float arrays. Each kernel computes its full result
 * into locals or a temporary before writing, and that is what lets a destination alias a source.
 */
#include "engine/foundation/MathUtil.h"

namespace engine {

namespace {

// One component of m * (x, y, z, w), accumulated column by column.
float transformedRow(const float* m, int row, float x, float y, float z, float w)
{
    // Element (row, c) sits at 4*c + row, so the four terms walk along one row across the columns.
    return m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
}

} // namespace

void MathUtil::multiplyMatrixScalar(const float* m, float scalar, float* dst)
{
    for (int i = 0; i < 16; ++i) {
        dst[i] = m[i] * scalar;
    }
}

void MathUtil::multiplyMatrix(const float* m1, const float* m2, float* dst)
{
    // Built aside first: dst may be m1 or m2.
    float product[16];
    // Column c of the product is m1 applied to column c of m2, so m1 * m2 applies m2 to a vector
    // first.
    for (int column = 0; column < 4; ++column) {
        const float* factors = m2 + 4 * column;
        for (int row = 0; row < 4; ++row) {
            product[4 * column + row] = m1[row] * factors[0] + m1[4 + row] * factors[1] +
                                        m1[8 + row] * factors[2] + m1[12 + row] * factors[3];
        }
    }
    for (int i = 0; i < 16; ++i) {
        dst[i] = product[i];
    }
}

void MathUtil::transposeMatrix(const float* m, float* dst)
{
    float transposed[16];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Element (row, column) moves to (column, row); the temporary keeps an in-place
            // transpose from overwriting values not yet read.
            transposed[4 * column + row] = m[4 * row + column];
        }
    }
    for (int i = 0; i < 16; ++i) {
        dst[i] = transposed[i];
    }
}

void MathUtil::transformVec4(const float* m, float x, float y, float z, float w, float* dst)
{
    // The w row is not computed in this three-component form.
    const float rx = transformedRow(m, 0, x, y, z, w);
    const float ry = transformedRow(m, 1, x, y, z, w);
    const float rz = transformedRow(m, 2, x, y, z, w);
    dst[0] = rx;
    dst[1] = ry;
    dst[2] = rz;
}

void MathUtil::transformVec4(const float* m, const float* v, float* dst)
{
    // The vector is copied into locals first, so dst may be v itself.
    const float x = v[0];
    const float y = v[1];
    const float z = v[2];
    const float w = v[3];
    const float rx = transformedRow(m, 0, x, y, z, w);
    const float ry = transformedRow(m, 1, x, y, z, w);
    const float rz = transformedRow(m, 2, x, y, z, w);
    const float rw = transformedRow(m, 3, x, y, z, w);
    dst[0] = rx;
    dst[1] = ry;
    dst[2] = rz;
    dst[3] = rw;
}

void MathUtil::crossVec3(const float* p, const float* q, float* dst)
{
    // The temporaries let dst be p or q.
    const float x = p[1] * q[2] - p[2] * q[1];
    const float y = p[2] * q[0] - p[0] * q[2];
    const float z = p[0] * q[1] - p[1] * q[0];
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
}

} // namespace engine
