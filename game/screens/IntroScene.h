#pragma once
// IntroScene: the animated title picture between the logo screen and the title. Clouds, a city
// and the ground scroll left at three speeds over the sky, a ball spins under the localised game
// title, a runner animates on the spot, three more drift left and dash right across the right
// half, and a prompt blinks. A tap anywhere fades (1 s) to the title. The intro also starts the
// menu music (while the sound setting is on) and the Game Center service.
//
// A plain screen of the common frame: its creation and its clean-up on exit, but no main bar, no
// tiled background, no pop-ups and no keyboard.

#include "engine/scene/Layer.h"
#include "game/screens/IntroRunners.h"
#include "game/screens/ScreenFrame.h"

#include <array>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class IntroScene : public engine::Layer {
public:
    /// Seconds of the fade to the title.
    static constexpr float kFadeSeconds = 1.0f;
    /// How far a strip scrolls before it jumps back, in points: the design width.
    static constexpr float kStripLength = 1280.0f;

    // Creation, as every screen.

    /// A new scene holding a new intro; autoreleased.
    static engine::Scene* createScene();
    /// Autoreleased; null when the layer cannot be made.
    static IntroScene* create();

    /// What the intro sets up for the rest of the run, which a run started past it needs as
    /// well: the menu music (while the sound setting is on), then the Game Center service.
    static void setUpRun();

    /// The run's set-up, the picture, and the runners' per-frame update. False only when the
    /// layer cannot be made.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void buildTitlePicture();
    /// Each strip moves one length left in its own time, then starts again from home.
    void scrollClouds();
    void scrollCity();
    void scrollGround();
    /// Every frame: the copies follow their strips, and the three runners move and change their
    /// pictures.
    void animateRunners(float deltaSeconds);
    /// The tap on the picture: the fade to the title.
    void goToTitle();

    engine::Layer* layerPicture = nullptr;
    ScreenFrame frame; ///< the visible size and the clean-up
    float cloudSeconds = 64;
    float citySeconds = 32;
    float groundSeconds = 4;
    float ballSeconds = 4;
    engine::Sprite* cloudStrip = nullptr;
    engine::Sprite* cityStrip = nullptr;
    engine::Sprite* groundStrip = nullptr;
    engine::Sprite* cloudCopy = nullptr;
    engine::Sprite* cityCopy = nullptr;
    engine::Sprite* groundCopy = nullptr;
    std::array<engine::Sprite*, 3> runners{};
    /// Place, pace, speed, state and turn point of runners 0, 1, 2.
    std::array<IntroRunner, 3> runnerStates{};
    /// Grows by 8 every frame; a runner changes its picture on the multiples of its divisor.
    int frameCounter = 0;

private:
    friend class ScreenFrame;
    IntroScene() = default;

    /// Puts the strip home and moves it one length left in `seconds`, then calls `again`.
    void scrollStrip(engine::Sprite* strip, float seconds, void (IntroScene::*again)());
    /// The y of the strips' and the runners' lower edge.
    float groundLine() const;
};
