#pragma once
// OpeningScene: the story screen. Two figures stand on a picture and talk, one speech bubble
// each, a line per tap. "EventType" picks the story: 0 the first opening (players 0 and 1 of the
// stored team in random uniforms), 1 the opening of a later campaign and 2 the season's end (the
// last campaign's two top scorers in the team's colours). The openings lead to the team
// selection, the season's end to the title; reaching the season's end counts a finished season
// ("YearEnd") as the screen is built.
//
// Every tap is taken by the screen. A tap pops the speaker's bubble up; 0.15 s later the line
// shows and the next tap is taken (StorySteps holds the step rules). The definitions are split
// by job: OpeningScene.cpp (life cycle, looks) and OpeningSceneDialogue.cpp (taps and lines).

#include "engine/scene/Layer.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/TeamFigure.h"

#include <array>

namespace engine {
class Label;
class Scene;
class Sprite;
} // namespace engine

class OpeningScene : public engine::Layer {
public:
    /// The season's end story ("EventType" 2); the others are openings.
    static constexpr int kSeasonOverStory = 2;
    /// Seconds from a tap to its line: the bubble's pop (0.1 s up to 2.2, 0.05 s back to 2).
    static constexpr float kBubblePopSeconds = 0.15f;

    // Creation.

    /// A new scene holding a new screen; the story is "EventType" as stored now.
    static engine::Scene* createScene();
    /// The screen, autoreleased; null when it cannot be made.
    static OpeningScene* create();
    bool init() override;

    /// The picture, figures, bubbles and the first two lines of an opening or of the season's end.
    void showOpening();
    void showFailEnding();

    // Dialogue (OpeningSceneDialogue.cpp).

    void onEnter() override;
    /// Takes every touch; a tap on a waiting step pops the next bubble or leaves the screen.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The line of the bubble that has just popped up.
    void advanceDialogue();
    void onExit() override;

    // What the screen shows; tests read it.

    int story() const { return eventType; }
    int step() const { return dialogueStep; }
    /// 0 speaker A (left), 1 speaker B (right).
    const TeamFigure& figure(int speaker) const { return figures[speaker]; }
    engine::Sprite* bubble(int speaker) const { return bubbles[speaker]; }
    engine::Label* line(int speaker) const { return lines[speaker]; }

private:
    OpeningScene() = default;

    /// The two figures' looks: the top scorers in the team's colours for stories 1 and 2, players
    /// 0 and 1 in random uniforms for story 0.
    static std::array<FigureLook, 2> scorerLooks();
    static std::array<FigureLook, 2> firstOpeningLooks();
    void showStory(const char* background, const std::array<FigureLook, 2>& looks);

    ScreenFrame frame;
    engine::Layer* layer = nullptr;
    int eventType = 0;
    int dialogueStep = 0;
    /// Stories 1 and 2: the top scorers' looks, read at init.
    std::array<FigureLook, 2> scorers{};
    std::array<TeamFigure, 2> figures{};
    std::array<engine::Sprite*, 2> bubbles{};
    std::array<engine::Label*, 2> lines{};
};
