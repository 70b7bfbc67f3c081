#pragma once
// EndingScene: the end of a career with all nine leagues won. An ending picture fades in over a
// background; after a second a tap swaps it for the second picture while the credits slide up,
// and two seconds later OK shows. OK (pressable from the start, even while transparent) returns
// to the title. Creating the screen reports the achievement of the whole career. The credits are
// a picture with words, so each language has its own.

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class MenuItemImage;
class Scene;
class Sprite;
class Touch;
} // namespace engine

class EndingScene : public engine::Layer {
public:
    /// The achievement reported on creation.
    static constexpr int kAchievement = 12;

    enum class Step : int {
        FADING_IN = 0,
        WAITING_FOR_TAP = 1,
        CREDITS = 2,
    };

    static engine::Scene* createScene();
    static EndingScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Claims every touch; only the first one while waiting starts the credits.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onOk();

    // Nodes and state, open to the tests. The nodes belong to the node tree.
    engine::Layer* layer = nullptr;
    engine::Sprite* endingPicture = nullptr;
    engine::Sprite* credits = nullptr;
    engine::MenuItemImage* okItem = nullptr;
    Step step = Step::FADING_IN;

private:
    EndingScene() = default;

    void showEnding();
    /// The timed step: arms the tap after the fade-in, shows OK after the credits.
    void advanceEnding();
};
