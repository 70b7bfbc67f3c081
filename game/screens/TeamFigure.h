#pragma once
// TeamFigure: a team's figure drawn outside the match, standing still: the body tinted with the
// skin tone, a shirt and a trunks layer (striped or plain) tinted with the uniform, and the hair
// on the head, all four with nearest-neighbour filtering so the pixel art stays sharp at any
// scale. The team cards of the selection and the story's two speakers are made of these.

#include "engine/foundation/Color.h"
#include "game/screens/FigureHair.h"

namespace engine {
class Sprite;
}

/// How one figure looks. Colours are whole channel values; the skin tone follows from the skin
/// slider value through the skin curves (skinToneFromSlider).
struct FigureLook {
    engine::Color3B skin;
    engine::Color3B shirt;
    engine::Color3B trunks;
    bool stripedShirt = false;
    bool stripedTrunks = false;
    FigureHair hair;
};

/// The figure's sprites: the body holds the other three as children. The node tree owns them.
struct TeamFigure {
    engine::Sprite* body = nullptr;
    engine::Sprite* shirt = nullptr;
    engine::Sprite* trunks = nullptr;
    engine::Sprite* hair = nullptr;

    /// Mirrors the body and each of its layers left to right.
    void setFlippedX(bool flipped);
};

/// A new figure with its body anchored at the middle of its picture's lower edge (0.5, 0), which
/// lies a few empty pixel rows below the feet (so a label placed just under that point stays
/// clear of them); the caller places, scales and adds the body, re-anchoring it with
/// Player::feetAnchor where the feet stand on the point. A missing picture leaves an empty
/// sprite in its place.
TeamFigure buildTeamFigure(const FigureLook& look);

