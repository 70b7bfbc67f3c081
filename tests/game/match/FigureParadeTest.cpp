// The figure test screen drawn headless and checked pixel by pixel: the tinted shirt and trunks
// layers over the body, the half-transparent black shadow at the feet, the first team mirrored,
// and the striped variant apart from the plain one. The frames are kept as PNG files under
// build/test-home/frames/ for a person to look at.

#include "engine/rendering/Image.h"
#include "engine/scene/Sprite.h"
#include "tests/game/match/FigureFixture.h"
#include "tests/game/match/FigureParade.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using figuretest::FigureTest;
using spritetest::colourNear;
using spritetest::Rgba;

constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 42;
constexpr int kFootMargin = 6; // clear rows under the feet in every figure picture

/// Where a frame for people to look at goes.
std::string keptFrame(const std::string& name) {
    const std::string folder = std::string(TURNKICK_TEST_HOME) + "/frames";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

/// A picture's texels, rows top-first.
struct Texels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgba at(int column, int row) const {
        const std::uint8_t* p = &rgba[(std::size_t(row) * width + column) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    }
};

Texels loadTexels(const std::string& name) {
    Texels texels;
    auto* image = new engine::Image();
    EXPECT_TRUE(image->initWithImageFile(name)) << name;
    texels.width = image->getWidth();
    texels.height = image->getHeight();
    texels.rgba.assign(image->getData(), image->getData() + image->getDataLen());
    image->release();
    EXPECT_EQ(texels.rgba.size(), std::size_t(texels.width) * texels.height * 4) << name << " is not RGBA";
    return texels;
}

/// A rectangle of frame points, [x0, x1) x [y0, y1).
struct Area {
    float x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// How a figure of the parade lies on the frame: one texel per point.
struct Placement {
    int left;   // frame x of the body picture's left edge
    int bottom; // frame y of the feet, kFootMargin rows above the picture's bottom row
    bool mirrored;
    std::vector<Area> covered; // hair and gauge, drawn over the layers

    int frameX(int column) const { return left + (mirrored ? kPictureWidth - 1 - column : column); }
    int frameY(int row) const { return bottom - kFootMargin + kPictureHeight - 1 - row; }
};

Placement placementOf(const figureparade::Slot& slot, const Player& figure, bool mirrored) {
    Placement placement{static_cast<int>(figureparade::kColumnX[slot.column]) - kPictureWidth / 2,
                        static_cast<int>(figureparade::kRowFootY[slot.row]), mirrored, {}};
    // Children of the body sit at unflipped body coordinates, from the picture's lower edge; the
    // hair picture keeps the same clear rows under it as the body.
    const float pictureBottom = static_cast<float>(placement.bottom - kFootMargin);
    const struct {
        const engine::Sprite* sprite;
        float clearRows;
    } children[] = {{figure.hair, kFootMargin}, {figure.gaugeFrame, 0}};
    for (const auto& child : children) {
        if (child.sprite == nullptr) {
            continue;
        }
        const engine::Vec2 at = child.sprite->getPosition();
        const engine::Size size = child.sprite->getContentSize();
        placement.covered.push_back({placement.left + at.x, pictureBottom + at.y + child.clearRows,
                                     placement.left + at.x + size.width, pictureBottom + at.y + size.height});
    }
    return placement;
}

struct LayerMatch {
    int opaque = 0;  // opaque texels checked
    int matched = 0; // shown as texel x tint
};

class FigureParadeTest : public FigureTest {
protected:
    /// The picture each figure shows first (idle 1; the wastebasket's one picture).
    const Texels& bodyPicture(PlayerType type) {
        const auto [entry, added] = bodyPictures_.try_emplace(type);
        if (added) {
            const char* names[] = {"char/char_idle1.png",         "char/referee_idle1.png",
                                   "hooligan/drunkard_idle1.png", "hooligan/cycle_idle1.png",
                                   "hooligan/dog_idle1.png",      "hooligan/wastebasket.png"};
            const int row = std::max(0, static_cast<int>(type) - static_cast<int>(PlayerType::GOALKEEPER));
            entry->second = loadTexels(names[row]);
        }
        return entry->second;
    }

    /// Compares every opaque texel of a layer picture (not hidden by `above` or the covered areas)
    /// with the frame pixel where the placement puts it, expecting texel x tint.
    static LayerMatch matchLayer(const host::FramePixels& frame, const Placement& placement, const Texels& layer,
                                 engine::Color3B tint, const Texels* above) {
        LayerMatch match;
        for (int row = 0; row < layer.height; ++row) {
            for (int column = 0; column < layer.width; ++column) {
                const Rgba texel = layer.at(column, row);
                const int x = placement.frameX(column);
                const int y = placement.frameY(row);
                bool hidden = above != nullptr && above->at(column, row).a != 0;
                for (const Area& area : placement.covered) {
                    hidden = hidden || area.contains(x, y);
                }
                if (texel.a != 255 || hidden) {
                    continue;
                }
                ++match.opaque;
                const Rgba expected{std::uint8_t(texel.r * tint.r / 255), std::uint8_t(texel.g * tint.g / 255),
                                    std::uint8_t(texel.b * tint.b / 255), 255};
                match.matched += bool(colourNear(pixelAt(frame, x, y), expected));
            }
        }
        return match;
    }

    std::map<PlayerType, Texels> bodyPictures_;
};

TEST_F(FigureParadeTest, EveryTypeOnBothSidesWithTintedLayersShadowsAndTheFirstTeamMirrored) {
    figureparade::writeParadeKeys();
    figureparade::Parade parade = figureparade::buildParade(scene);
    ASSERT_EQ(parade.figures.size(), std::size_t(figureparade::kSlotCount));
    figureparade::animateParade(parade, figuretest::kNormalStep); // everyone shows idle 1
    const host::FramePixels frame = drawFrame(scene);
    ASSERT_TRUE(host::writeFramePNG(frame, keptFrame("figure-parade.png")));

    const Texels shirts[2] = {loadTexels("char/shirt_idle1.png"), loadTexels("char/shirt2_idle1.png")};
    const Texels trunks[2] = {loadTexels("char/pants_idle1.png"), loadTexels("char/pants2_idle1.png")};
    for (int i = 0; i < figureparade::kSlotCount; ++i) {
        const figureparade::Slot& slot = figureparade::kSlots[i];
        const Player& figure = *parade.figures[i];
        SCOPED_TRACE(testing::Message() << "column " << slot.column << ", row " << slot.row);
        const bool first = slot.side == Player::kFirstSide;

        if (figure.isTeamPlayer()) {
            const Placement placement = placementOf(slot, figure, first);
            const engine::Color3B shirtTint = first ? figureparade::kFirstShirt : figureparade::kSecondShirt;
            const engine::Color3B trunksTint = first ? figureparade::kFirstTrunks : figureparade::kSecondTrunks;
            const Texels& trunksShown = trunks[slot.stripe];
            const LayerMatch shirt = matchLayer(frame, placement, shirts[slot.stripe], shirtTint, &trunksShown);
            const LayerMatch pants = matchLayer(frame, placement, trunksShown, trunksTint, nullptr);
            EXPECT_GT(shirt.opaque, 40);
            EXPECT_EQ(shirt.matched, shirt.opaque) << "the shirt's tint over the body";
            EXPECT_GT(pants.opaque, 40);
            EXPECT_EQ(pants.matched, pants.opaque) << "the trunks' tint over the body";

            // The other variant and the other mirroring do not fit what is drawn.
            const LayerMatch otherVariant = matchLayer(frame, placement, shirts[1 - slot.stripe], shirtTint, nullptr);
            EXPECT_LT(otherVariant.matched, otherVariant.opaque * 9 / 10) << "striped and plain differ";
            const LayerMatch otherMirror = matchLayer(frame, placementOf(slot, figure, !first), trunksShown,
                                                      trunksTint, nullptr);
            EXPECT_LT(otherMirror.matched, otherMirror.opaque * 3 / 4) << (first ? "mirrored" : "not mirrored");
        }

        // The shadow: the body picture upside down, a quarter as high, black at half opacity,
        // standing on the feet behind the body. Where the body leaves the grass uncovered, each
        // pixel shows half-shaded grass exactly where the shadow's picture is opaque.
        const Placement placement = placementOf(slot, figure, first);
        const Texels& picture = bodyPicture(slot.type);
        const Rgba grass{figureparade::kGrass.r, figureparade::kGrass.g, figureparade::kGrass.b, 255};
        const Rgba halfGrass{25, 65, 30, 255}; // grass x (1 - 127 / 255)
        const int shadowHeight = kPictureHeight / figure.scale;
        int shaded = 0;
        for (int column = 0; column < kPictureWidth; ++column) {
            const int x = placement.frameX(column);
            for (int h = 0; h < shadowHeight; ++h) {
                const int y = placement.bottom + h;
                // Each pixel row shows one of `scale` picture rows (counted from the top, as the
                // shadow is upside down); only rows that all agree are checked.
                int opaqueRows = 0;
                int clearRows = 0;
                for (int row = h * figure.scale; row < (h + 1) * figure.scale; ++row) {
                    opaqueRows += picture.at(column, row).a == 255;
                    clearRows += picture.at(column, row).a == 0;
                }
                const int bodyRow = kPictureHeight - 1 - kFootMargin - h; // the body picture's row at y
                bool covered = bodyRow >= 0 && picture.at(column, bodyRow).a != 0;
                for (const Area& area : placement.covered) {
                    covered = covered || area.contains(x, y);
                }
                if (covered || (opaqueRows != figure.scale && clearRows != figure.scale)) {
                    continue;
                }
                const bool shadowed = opaqueRows == figure.scale;
                shaded += shadowed;
                EXPECT_TRUE(colourNear(pixelAt(frame, x, y), shadowed ? halfGrass : grass, 3))
                    << "at " << x << ", " << y;
            }
            EXPECT_TRUE(colourNear(pixelAt(frame, x, placement.bottom - 1), grass)) << "below the feet at x " << x;
        }
        if (slot.type != PlayerType::WASTEBASKET) { // its upside-down shadow hides behind its own body
            EXPECT_GT(shaded, 0) << "the shadow shows beside the feet";
        }
    }
}

TEST_F(FigureParadeTest, TheFiguresAnimate) {
    figureparade::writeParadeKeys();
    figureparade::Parade parade = figureparade::buildParade(scene);
    figureparade::animateParade(parade, figuretest::kNormalStep);
    const host::FramePixels idle = drawFrame(scene);
    for (const auto& figure : parade.figures) {
        figure->setState(PlayerState::RUNNING);
    }
    // Half a second of running, stepped as the match steps it.
    for (int update = 0; update < 30; ++update) {
        director->getScheduler()->update(figuretest::kUpdateSeconds);
        figureparade::animateParade(parade, figuretest::kNormalStep);
    }
    const host::FramePixels running = drawFrame(scene);
    ASSERT_TRUE(host::writeFramePNG(running, keptFrame("figure-parade-running.png")));
    for (int i = 0; i < figureparade::kSlotCount; ++i) {
        const figureparade::Slot& slot = figureparade::kSlots[i];
        const int left = static_cast<int>(figureparade::kColumnX[slot.column]) - kPictureWidth / 2;
        const int feet = static_cast<int>(figureparade::kRowFootY[slot.row]);
        int changed = 0;
        for (int x = left; x < left + kPictureWidth; ++x) {
            for (int y = feet; y < feet + kPictureHeight; ++y) {
                changed += !colourNear(pixelAt(idle, x, y), pixelAt(running, x, y), 0);
            }
        }
        const bool still = parade.figures[i]->type == PlayerType::WASTEBASKET;
        EXPECT_EQ(changed > 0, !still) << "column " << slot.column << ", row " << slot.row;
    }
}

} // namespace
