#include "engine/scene/DistanceTransform.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr double kSqrt2 = 1.4142136;
// Distance of a texel that has not been reached yet.
constexpr double kUnreached = 1000000.0;
// A candidate must be closer by more than this to replace the current distance, so the sweeps
// end instead of trading rounding noise.
constexpr double kImprovement = 1e-3;

// Distance from the centre of a texel of coverage `a` to the edge crossing it, assuming a
// straight edge with the normal (gx, gy).
double edtaa3EdgeDistance(double gx, double gy, double a) {
    if (gx == 0.0 || gy == 0.0) return 0.5 - a;
    const double length = std::sqrt(gx * gx + gy * gy);
    if (length > 0.0) {
        gx /= length;
        gy /= length;
    }
    gx = std::fabs(gx);
    gy = std::fabs(gy);
    if (gx < gy) std::swap(gx, gy);
    const double a1 = 0.5 * gy / gx;
    if (a < a1) return 0.5 * (gx + gy) - std::sqrt(2.0 * gx * gy * a);
    if (a < 1.0 - a1) return (0.5 - a) * gx;
    return -0.5 * (gx + gy) + std::sqrt(2.0 * gx * gy * (1.0 - a));
}

struct Grid {
    const double* coverage;
    const double* gradientX;
    const double* gradientY;
    int width;

    // The distance a texel would get through the nearest edge texel of its neighbour `c`,
    // which lies (cx, cy) before that neighbour; (dx, dy) is the texel's offset from that
    // edge texel.
    double edtaa3Distance(int c, int cx, int cy, int dx, int dy) const {
        const int closest = c - cx - cy * width;
        double a = coverage[closest];
        if (a > 1.0) a = 1.0;
        if (a < 0.0) a = 0.0;
        if (a == 0.0) return kUnreached;
        const double di = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        const double df = di == 0.0 ? edtaa3EdgeDistance(gradientX[closest], gradientY[closest], a)
                                    : edtaa3EdgeDistance(dx, dy, a);
        return di + df;
    }
};

// One texel's state during the sweeps: offers of its neighbours replace the distance when they
// are clearly closer.
struct Sweep {
    const Grid& grid;
    int* nearestX;
    int* nearestY;
    double* distance;
    bool changed = false;

    // Offers texel i the nearest edge of neighbour c, the texel lying (stepX, stepY) from c.
    void offer(int i, int c, int stepX, int stepY) {
        const int cx = nearestX[c];
        const int cy = nearestY[c];
        const int dx = cx + stepX;
        const int dy = cy + stepY;
        const double candidate = grid.edtaa3Distance(c, cx, cy, dx, dy);
        if (candidate < distance[i] - kImprovement) {
            nearestX[i] = dx;
            nearestY[i] = dy;
            distance[i] = candidate;
            changed = true;
        }
    }
};

} // namespace

void edtaa3ComputeGradient(const double* coverage, int width, int height, double* gradientX, double* gradientY) {
    for (int k = 0; k < width * height; ++k) {
        gradientX[k] = 0.0;
        gradientY[k] = 0.0;
    }
    // The border texels lack neighbours and keep no gradient.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const int k = y * width + x;
            if (coverage[k] <= 0.0 || coverage[k] >= 1.0) continue;
            const double* up = coverage + k - width;
            const double* here = coverage + k;
            const double* down = coverage + k + width;
            double gx = -up[-1] - kSqrt2 * here[-1] - down[-1] + up[1] + kSqrt2 * here[1] + down[1];
            double gy = -up[-1] - kSqrt2 * up[0] - up[1] + down[-1] + kSqrt2 * down[0] + down[1];
            const double length = std::sqrt(gx * gx + gy * gy);
            if (length > 0.0) {
                gx /= length;
                gy /= length;
            }
            gradientX[k] = gx;
            gradientY[k] = gy;
        }
    }
}

void edtaa3(const double* coverage, const double* gradientX, const double* gradientY, int width, int height,
            int* nearestX, int* nearestY, double* distance) {
    const int w = width;
    for (int i = 0; i < width * height; ++i) {
        nearestX[i] = 0;
        nearestY[i] = 0;
        if (coverage[i] <= 0.0) {
            distance[i] = kUnreached;
        } else if (coverage[i] < 1.0) {
            distance[i] = edtaa3EdgeDistance(gradientX[i], gradientY[i], coverage[i]);
        } else {
            distance[i] = 0.0;
        }
    }

    const Grid grid{coverage, gradientX, gradientY, width};
    Sweep sweep{grid, nearestX, nearestY, distance};
    // A texel at distance 0 (or an edge texel, below it) cannot improve.
    auto open = [distance](int i) { return distance[i] > 0.0; };
    do {
        sweep.changed = false;
        // Downwards: rows after the first take offers from above and from the left, then
        // from the right on the way back.
        for (int y = 1; y < height; ++y) {
            int i = y * w;
            if (open(i)) {
                sweep.offer(i, i - w, 0, 1);
                if (w > 1) sweep.offer(i, i - w + 1, -1, 1);
            }
            ++i;
            for (int x = 1; x < w - 1; ++x, ++i) {
                if (!open(i)) continue;
                sweep.offer(i, i - 1, 1, 0);
                sweep.offer(i, i - w - 1, 1, 1);
                sweep.offer(i, i - w, 0, 1);
                sweep.offer(i, i - w + 1, -1, 1);
            }
            if (w > 1 && open(i)) {
                sweep.offer(i, i - 1, 1, 0);
                sweep.offer(i, i - w - 1, 1, 1);
                sweep.offer(i, i - w, 0, 1);
            }
            for (int x = w - 2, j = y * w + w - 2; x >= 0; --x, --j) {
                if (open(j)) sweep.offer(j, j + 1, -1, 0);
            }
        }
        // Upwards: rows before the last take offers from below and from the right, then from
        // the left on the way back.
        for (int y = height - 2; y >= 0; --y) {
            int i = y * w + w - 1;
            if (open(i)) {
                sweep.offer(i, i + w, 0, -1);
                if (w > 1) sweep.offer(i, i + w - 1, 1, -1);
            }
            --i;
            for (int x = w - 2; x > 0; --x, --i) {
                if (!open(i)) continue;
                sweep.offer(i, i + 1, -1, 0);
                sweep.offer(i, i + w + 1, -1, -1);
                sweep.offer(i, i + w, 0, -1);
                sweep.offer(i, i + w - 1, 1, -1);
            }
            if (w > 1 && open(i)) {
                sweep.offer(i, i + 1, -1, 0);
                sweep.offer(i, i + w + 1, -1, -1);
                sweep.offer(i, i + w, 0, -1);
            }
            for (int x = 1, j = y * w + 1; x < w; ++x, ++j) {
                if (open(j)) sweep.offer(j, j - 1, 1, 0);
            }
        }
    } while (sweep.changed);
}

} // namespace engine
