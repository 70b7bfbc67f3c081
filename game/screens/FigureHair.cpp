#include "game/screens/FigureHair.h"

#include "game/screens/RandomDraw.h"

namespace {

constexpr int kHairPictures = 70;
constexpr int kLowestTint = 1;
constexpr int kHighestTint = 255;

} // namespace

FigureHair drawFigureHair(std::mt19937& random) {
    FigureHair hair;
    hair.type = drawInt(random, 1, kHairPictures);
    hair.red = drawInt(random, kLowestTint, kHighestTint);
    hair.green = drawInt(random, kLowestTint, kHighestTint);
    hair.blue = drawInt(random, kLowestTint, kHighestTint);
    return hair;
}
