#pragma once
// The hair of a figure drawn on a screen: a picture "char/hair%d.png" and a tint. Team cards,
// the match list's team tables and the league opponent's featured players draw it at random,
// always picture first, then red, green and blue.

#include <array>
#include <random>

class SaveStore;

struct FigureHair {
    int type = 1; ///< picture 1..70
    int red = 1;  ///< tint channels 1..255
    int green = 1;
    int blue = 1;

    bool operator==(const FigureHair& other) const {
        return type == other.type && red == other.red && green == other.green && blue == other.blue;
    }
};

/// The three figures drawn on a team's card; a pick gives them to the team's players.
using CardHair = std::array<FigureHair, 3>;

/// A random hair: picture 1..70, then each tint channel 1..255.
FigureHair drawFigureHair(std::mt19937& random);

/// Campaign player 0..10's hair as stored ("HairType%d", "HairColor_R%d", "HairColor_G%d",
/// "HairColor_B%d"), the picture checked to 1..70.
FigureHair readPlayerHair(const SaveStore& save, int player);
