#pragma once
// The anti-aliased Euclidean distance transform (edtaa3) that turns glyph coverage into
// distances to the glyph's edge, for distance-field fonts.

namespace engine {

/// Estimates the edge normal of every partly covered texel of the `width` x `height` grid
/// `coverage` (values 0 to 1) into `gradientX` / `gradientY`, unit length where known; every
/// other texel gets (0, 0).
void edtaa3ComputeGradient(const double* coverage, int width, int height, double* gradientX, double* gradientY);

/// Writes into `distance` each texel's distance in texels to the nearest edge of the covered
/// area, 0 inside it (edge texels may come out slightly negative). `nearestX` / `nearestY`
/// are work grids of the same size that end up holding each texel's offset from its nearest
/// edge texel.
void edtaa3(const double* coverage, const double* gradientX, const double* gradientY, int width, int height,
            int* nearestX, int* nearestY, double* distance);

} // namespace engine
