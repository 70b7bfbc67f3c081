#pragma once
// Helpers for the tests of the match's stoppages, restarts, clock, pause and result: the match
// harness with ways to put the ball somewhere, to find what the screen shows on its HUD, to give
// figures hit boxes of the test's choosing and to add intruders, to read what was heard, and a
// test player for whole matches.

#include "tests/game/match/MatchHarness.h"

#include "engine/rendering/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/TitleScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace matchtest {

/// The screens a match hands back to.
enum class HandBack { TITLE, HUB, CEREMONY, OTHER };

/// Where the test player of a whole match is: in a drag (its step, from where, by how much) and
/// holding the fast-forward finger or not.
struct TestPlayerHands {
    int dragStep = -1; ///< -1 between drags
    engine::Vec2 dragFrom;
    engine::Vec2 drag;
    bool fastForward = false;
};

class StoppageHarness : public MatchHarness {
protected:
    /// A match of `mode` between the harness's usual teams, opened and run past its kick-off
    /// banner. Effects are on, so sounds are recorded; music only when asked.
    void openAfterKickOff(MatchMode mode, bool music = false) {
        setSound(music, true, false);
        switch (mode) {
        case MatchMode::LEAGUE: presetLeague(); break;
        case MatchMode::PVP: presetPvp(); break;
        default: presetExhibition(mode, 4, 40); break;
        }
        openMatch();
        stepSeconds(1.5f);
    }

    /// The ball's shadow at `ground` and the ball `height` world points over it.
    void putBall(engine::Vec2 ground, float height = 0.0f) {
        const float s = match->screen.pitchScale;
        match->ball.shadow->setPosition(ground);
        const float rest = match->ball.ball->getContentSize().height * 0.5f * s;
        match->ball.ball->setPosition(ground.x, ground.y + rest + height);
    }

    /// The effects played since the `from`-th sound call, by file.
    std::vector<std::string> effectsSince(std::size_t from) const {
        std::vector<std::string> files;
        for (std::size_t k = from; k < audio.calls.size(); ++k) {
            if (audio.calls[k].operation == "playEffect") {
                files.push_back(audio.calls[k].file);
            }
        }
        return files;
    }

    static int countOf(const std::vector<std::string>& files, const std::string& file) {
        int n = 0;
        for (const std::string& f : files) {
            n += f == file ? 1 : 0;
        }
        return n;
    }

    static int savedInt(const SaveKey& key) { return engine::UserDefault::getInstance()->getIntegerForKey(key.name()); }
    static bool savedBool(const SaveKey& key) { return engine::UserDefault::getInstance()->getBoolForKey(key.name()); }

    /// Every figure's body box somewhere of its own far off the pitch, each figure standing, so that
    /// a test's collisions are only those it sets up.
    void standApart() {
        int k = 0;
        const auto apart = [&k](Player* figure) {
            figure->bodyBox = engine::Rect(-100000.0f + 1000.0f * static_cast<float>(k++), -100000.0f, 10, 10);
            figure->state = PlayerState::READY;
        };
        for (Player* figure : match->teams.figures) {
            apart(figure);
        }
        for (const std::vector<Player*>* kind : {&match->teams.drunkards, &match->teams.cyclists, &match->teams.dogs,
                                                 &match->teams.wastebaskets}) {
            for (Player* figure : *kind) {
                apart(figure);
            }
        }
    }

    /// A new intruder of `type`, added to its list and, as the screen adds one, to the pitch (so
    /// that leaving the screen stops its stun mark's loop), running with its box at `box`.
    Player* addIntruder(PlayerType type, const engine::Rect& box) {
        GameScene::TeamsRecord& teams = match->teams;
        teams.owned.push_back(std::make_unique<Player>(type, 0, Player::kNeutralSide, 0, 0));
        Player* figure = teams.owned.back().get();
        match->screen.pitchLayer->addChild(figure->body);
        match->screen.pitchLayer->addChild(figure->shadow);
        switch (type) {
        case PlayerType::DRUNKARD: teams.drunkards.push_back(figure); break;
        case PlayerType::CYCLIST: teams.cyclists.push_back(figure); break;
        case PlayerType::DOG: teams.dogs.push_back(figure); break;
        default: teams.wastebaskets.push_back(figure); break;
        }
        figure->bodyBox = box;
        figure->state = PlayerState::RUNNING;
        return figure;
    }

    /// Whether a sprite of `picture` is on the HUD layer (not below its children).
    bool hudShows(const std::string& picture) const {
        engine::Texture2D* texture = director->getTextureCache()->addImage(picture);
        for (engine::Node* child : match->screen.hudLayer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr && sprite->getTexture() == texture) {
                return true;
            }
        }
        return false;
    }

    /// The menu items under `node` (any depth), in the order the tree holds them.
    static std::vector<engine::MenuItemSprite*> menuItemsUnder(engine::Node* node) {
        std::vector<engine::MenuItemSprite*> items;
        if (node == nullptr) {
            return items;
        }
        for (engine::Node* child : node->getChildren()) {
            if (auto* item = dynamic_cast<engine::MenuItemSprite*>(child)) {
                items.push_back(item);
            }
            for (engine::MenuItemSprite* inner : menuItemsUnder(child)) {
                items.push_back(inner);
            }
        }
        return items;
    }

    /// Presses a menu item with a touch at its middle.
    void tapItem(engine::MenuItemSprite* item, std::intptr_t id = 7) {
        const engine::Size size = item->getContentSize();
        const engine::Vec2 middle = item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        touchBegan(id, middle);
        touchEnded(id, middle);
    }

    /// One frame of the test player of a whole match, then the frame: whenever a human side may
    /// aim it touches the ball and drags by `nextDrag()` (design points; the ball flies the other
    /// way), holding still a few frames at each step, and while the ball is in play it holds the
    /// fast-forward finger.
    void playFrame(TestPlayerHands& hands, const std::function<engine::Vec2()>& nextDrag) {
        constexpr int kDragFrames = 3;
        constexpr std::intptr_t kAimTouch = 1;
        constexpr std::intptr_t kFastForwardTouch = 2;
        // Away from the HUD's buttons.
        const engine::Vec2 fastForwardPoint(200, 300);
        const MatchState state = match->flow.state;
        const bool mayAim = match->aim.humanMayAim && (state == MatchState::READY || state == MatchState::THROW_IN ||
                                                       state == MatchState::GOAL_KICK ||
                                                       state == MatchState::CORNER_KICK);
        if (hands.fastForward && state != MatchState::BALL_IN_PLAY) {
            touchEnded(kFastForwardTouch, fastForwardPoint);
            hands.fastForward = false;
        }
        if (hands.dragStep < 0 && mayAim) {
            engine::Node* ball = match->ball.ball;
            hands.dragFrom = ball->getParent()->convertToWorldSpace(ball->getPosition());
            hands.drag = nextDrag();
            touchBegan(kAimTouch, hands.dragFrom);
            hands.dragStep = 0;
        } else if (hands.dragStep >= 0 && ++hands.dragStep == kDragFrames) {
            touchMoved(kAimTouch, hands.dragFrom + hands.drag);
        } else if (hands.dragStep == 2 * kDragFrames) {
            touchEnded(kAimTouch, hands.dragFrom + hands.drag);
            hands.dragStep = -1;
        } else if (hands.dragStep < 0 && !hands.fastForward && state == MatchState::BALL_IN_PLAY) {
            touchBegan(kFastForwardTouch, fastForwardPoint);
            hands.fastForward = true;
        }
        stepFrame();
    }

    /// The match is over and its result pop-up is up: the game set emptied the HUD and the
    /// pop-up's button is there.
    bool showsResult() const {
        return match->flow.state == MatchState::MATCH_OVER && match->hud.scoreBar == nullptr &&
               !menuItemsUnder(match->screen.hudLayer).empty();
    }

    /// Which of them runs now; OTHER for anything else.
    HandBack runningScreen() const {
        engine::Scene* scene = director->getRunningScene();
        for (engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<TitleScene*>(child) != nullptr) {
                return HandBack::TITLE;
            }
            if (dynamic_cast<ManagerScene*>(child) != nullptr) {
                return HandBack::HUB;
            }
            if (dynamic_cast<GameAfterScene*>(child) != nullptr) {
                return HandBack::CEREMONY;
            }
        }
        return HandBack::OTHER;
    }
};

} // namespace matchtest
