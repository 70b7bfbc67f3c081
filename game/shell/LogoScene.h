#pragma once
// LogoScene: the first screen of every start. It writes the first-run values when the store has
// none, registers the store client, preloads the music and the sound effects, shows the logo and
// then a second picture, and after 4 seconds fades through black into the intro. It takes no
// input.

#include "engine/foundation/Geometry.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Layer;
class Scene;
}

class LogoScene : public engine::LayerColor {
public:
    /// Seconds from the screen's building to the fade into the intro, and the fade's length.
    static constexpr float kSecondsToIntro = 4.0f;
    static constexpr float kFadeSeconds = 1.0f;

    /// A new scene holding a new logo screen; autoreleased, null when it cannot be made.
    static engine::Scene* createScene();
    /// Autoreleased; null when the screen cannot be made.
    static LogoScene* create();

    /// The start-up: first-run values (once per store), preloads, the pictures and their timing.
    /// False only when the colour layer cannot be made.
    bool init() override;
    /// Empties the caches (fonts, sprite frames, every texture) so the next screen starts clean,
    /// and stops everything of this screen.
    void onExit() override;

    // The steps of the start-up, in the order `init` runs them.

    /// What the logo sets up for the whole run, which a run started past it needs as well: the
    /// first-run values (once per store), the store client's registration (which delivers the
    /// purchases earlier runs left waiting), then the preloads.
    static void setUpRun();
    /// The values a new store starts with that are not the getters' defaults, then the looks of
    /// the first two figures. Run once per store: "isStart" marks it done.
    static void setFirstRunDefaults();
    /// Draws hair type, skin and hair colour for figures 0 and 1 from the shared random source
    /// and stores them with 99 goals each.
    static void randomizeStarLooks();
    /// Two music files, then the effects, through the audio facade.
    static void preloadSounds();
    /// The logo (gone at 2 s), the second picture (fading in from 2 s, whole from 3 s), and the
    /// fade into the intro at 4 s.
    void showLogo();
    /// Replaces the running scene with a fade through black into the intro.
    void goToIntro();

private:
    LogoScene() = default;

    engine::Size visibleSize_;
    engine::Layer* pictures_ = nullptr;  // the child layer both pictures are in; not retained
};
