/*
 * Produces a figure's hair either by random draws or from the saved keys of a campaign player.
 */
#include "game/screens/FigureHair.h"

#include "game/screens/RandomDraw.h"
#include "game/screens/SaveValueChecks.h"
#include "game/shell/SaveKeys.h"

namespace {

constexpr int kHairPictures = 70;
constexpr int kLowestTint = 1;
constexpr int kHighestTint = 255;

} // namespace

FigureHair drawFigureHair(std::mt19937& random) {
    FigureHair hair;
    // Picture first, then red, green and blue; changing this order changes every hair a given seed
    // produces.
    hair.type = drawInt(random, 1, kHairPictures);
    hair.red = drawInt(random, kLowestTint, kHighestTint);
    hair.green = drawInt(random, kLowestTint, kHighestTint);
    hair.blue = drawInt(random, kLowestTint, kHighestTint);
    return hair;
}

FigureHair readPlayerHair(const SaveStore& save, int player) {
    FigureHair hair;
    // Only the picture goes through range checking; the three tint channels are taken as stored.
    hair.type = readCheckedInt(save, SaveKeys::kHairType.name(player), SaveRanges::kHairType);
    hair.red = save.readInt(SaveKeys::kHairColorR.name(player));
    hair.green = save.readInt(SaveKeys::kHairColorG.name(player));
    hair.blue = save.readInt(SaveKeys::kHairColorB.name(player));
    return hair;
}
