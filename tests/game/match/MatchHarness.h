#pragma once
// The match test harness: the match screen run headless, frame by frame and reproducibly.
//
// A fixture gives each test a fresh data folder, a seeded random engine, a director drawing the
// design space (1280 x 960 points, fixed width) into an offscreen frame of its own, and recording
// stand-ins for sound and Game Center. A test writes the saved values a match reads, opens the
// match, steps whole frames of exactly one match step (1/60 s), and drives it the way a player
// would: touches in design points through the GL view (with chosen ids, several at once), the
// back key, the mark the application leaves when it goes to the background. It reads back the
// frame's pixels, writes frames for a person to look at ("<build>/test-home/frames/match"), and
// sees every sound and score the match asked for.
//
//   class MyMatchTest : public matchtest::MatchHarness {};
//   TEST_F(MyMatchTest, ...) {
//       presetExhibition(MatchMode::TWO_PLAYERS, 4, 40);
//       GameScene* match = openMatch();
//       stepSeconds(0.5f);
//       touchBegan(1, {200, 480});
//       ...
//   }

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/FrameClock.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/UserDefault.h"
#include "engine/platform/GLView.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/CharTextureManager.h"
#include "game/match/GameContent.h"
#include "game/match/GameScene.h"
#include "game/match/MatchEnums.h"
#include "game/match/Player.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/SaveKeys.h"
#include "host/gl/FrameCapture.h"
#include "tests/engine/audio/RecordingAudioEngine.h"
#include "tests/game/shell/PvpExchangeReset.h"
#include "tests/support/GLTest.h"
#include "tests/support/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace matchtest {

/// One match step: the director's frame time in every frame the harness runs.
constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr int kStepsPerSecond = 60;
/// Frames from replacing the running scene with a match to the match's opening frame.
constexpr int kOpeningFrames = 3;
/// The seed of the shared random engine at the start of every test.
constexpr unsigned kSeed = 21;

/// The design space the game lays itself out in.
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 960.0f;
/// The frame drawn into: half the design size, one pixel for 2 x 2 points.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

/// The path of `name` in the folder where match tests leave frames for a person to look at.
inline std::string framePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TURNKICK_TEST_HOME) / "frames" / "match";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

/// An offscreen colour buffer that GL draws into instead of the window while it is alive, so a
/// match is drawn at a size of the test's choosing in the one shared context.
class FrameTarget {
public:
    FrameTarget(int width, int height) {
        namespace gl = engine::gl;
        gl::glGenTextures(1, &texture_);
        gl::glBindTexture(GL_TEXTURE_2D, texture_);
        gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl::glGenFramebuffers(1, &framebuffer_);
        gl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        complete_ = gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl::glBindTexture(GL_TEXTURE_2D, 0);
        // The engine's cache of GL state did not see these bindings.
        engine::GL::invalidateStateCache();
    }
    ~FrameTarget() {
        namespace gl = engine::gl;
        gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::glDeleteFramebuffers(1, &framebuffer_);
        gl::glDeleteTextures(1, &texture_);
        engine::GL::invalidateStateCache();
    }
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    bool isComplete() const { return complete_; }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    bool complete_ = false;
};

/// The director's window onto the frame target: nothing to present, touches handled by the base.
class MatchView : public engine::GLView {
public:
    MatchView(int width, int height) { setFrameSize(static_cast<float>(width), static_cast<float>(height)); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
};

/// A touch for the GL view: the platform's id (the match sees the engine's own) and where, in
/// design points from the bottom left.
struct TouchPoint {
    std::intptr_t id;
    engine::Vec2 point;
};

/// A score the match reported.
struct ScoreReport {
    int value;
    int board;
    bool operator==(const ScoreReport& other) const { return value == other.value && board == other.board; }
};

/// The match as the set-up left it, as text: stadium, weather, ball, intruders, the place, look
/// and state of every figure, the intruders' targets, the referee's target, the weather sprites'
/// places, and every sound and score asked for so far. Two set-ups that agree here agree in every
/// draw they made.
inline std::string describeMatch(const GameScene& match, const audiotest::RecordingAudioEngine& audio,
                                 const std::vector<ScoreReport>& scores) {
    std::ostringstream out;
    const auto colour = [&out](const engine::Node* node) {
        if (node == nullptr) {
            out << " -";
            return;
        }
        const engine::Color3B c = node->getColor();
        out << " (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    };
    const auto place = [&out](const engine::Vec2& p) { out << " [" << p.x << "," << p.y << "]"; };
    out << "stadium " << match.pitch.stadium << ", weather " << static_cast<int>(match.weather.kind) << ", ball "
        << match.ball.kind << ", state " << static_cast<int>(match.flow.state) << ", kicker " << match.aim.kickerIndex
        << ", side " << match.aim.lastTouchSide << ", loft " << match.aim.loft << "\n";
    const IntruderCounts& intruders = match.teams.intruders;
    out << "intruders " << intruders.drunkards << " " << intruders.cyclists << " " << intruders.dogs << " "
        << intruders.wastebaskets << "\n";
    for (const auto& figure : match.teams.owned) {
        out << "figure " << static_cast<int>(figure->type) << "/" << figure->side << "/" << figure->index;
        place(figure->body->getPosition());
        out << (figure->body->isFlippedX() ? " flipped" : "") << " speed " << figure->runSpeed;
        colour(figure->body);
        colour(figure->shirt);
        colour(figure->pants);
        place(figure->intruderTarget);
        out << "\n";
    }
    out << "referee target";
    place(match.teams.refereeTarget);
    out << "\nweather";
    for (const engine::Sprite* sprite : match.weather.sprites) {
        if (sprite != nullptr) {
            place(sprite->getPosition());
        }
    }
    out << "\n";
    for (const audiotest::AudioCall& call : audio.calls) {
        out << call << "\n";
    }
    for (const ScoreReport& score : scores) {
        out << "score " << score.value << " on board " << score.board << "\n";
    }
    return out.str();
}

class MatchHarness : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        target_ = std::make_unique<FrameTarget>(kFrameWidth, kFrameHeight);
        ASSERT_TRUE(target_->isComplete()) << "no offscreen frame";
        director = engine::Director::getInstance();
        // Frames read no wall clock and each takes exactly one match step.
        director->setFrameClock(&clock_);
        director->setFixedDeltaTime(kStepSeconds);
        auto* view = new MatchView(kFrameWidth, kFrameHeight);
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view);
        view->release();
        engine::gl::glClearColor(0, 0, 0, 1);

        engine::getRandomEngine().seed(kSeed);
        // The PVP record outlives every test: each starts from and leaves the one a new run has.
        shelltest::resetPvpExchange();
        GameSharing::setScoreObserver([this](int value, int board) { scores.push_back({value, board}); });
        GameSharing::setAchievementObserver([this](int index) { achievements.push_back(index); });
    }

    void TearDown() override {
        match = nullptr;
        // The purge takes the scenes and with them the screen and its figures.
        director->end();
        director->mainLoop();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        CharTextureManager::destroyInstance();
        GameSharing::setScoreObserver(nullptr);
        GameSharing::setAchievementObserver(nullptr);
        shelltest::resetPvpExchange();
        target_.reset();
    }

    // Saved values.

    static void saveInt(const SaveKey& key, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(key.name(), value);
    }
    static void saveInt(const SaveKey& key, int index, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(key.name(index).c_str(), value);
    }
    static void saveBool(const SaveKey& key, bool value) {
        engine::UserDefault::getInstance()->setBoolForKey(key.name(), value);
    }
    static void saveFloat(const std::string& name, float value) {
        engine::UserDefault::getInstance()->setFloatForKey(name.c_str(), value);
    }
    static void saveString(const SaveKey& key, const std::string& value) {
        engine::UserDefault::getInstance()->setStringForKey(key.name(), value);
    }

    /// Music, effects and weather; a fresh data folder has all three off.
    static void setSound(bool music, bool effects, bool weather) {
        GameDataManager* data = GameDataManager::getInstance();
        data->setSoundOn(music);
        data->setFxOn(effects);
        data->setEffectOn(weather);
    }

    /// A league match of a playable campaign team (POW 100, SPEED 80, STEMINA 120, formation 0,
    /// blue shirts and white trunks) against table team `opponent` in `league`, the tutorial
    /// already finished.
    static void presetLeague(int league = 0, int opponent = 8) {
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::LEAGUE));
        saveInt(SaveKeys::kSelectLeague, league);
        saveInt(SaveKeys::kPow, 100);
        saveInt(SaveKeys::kSpeed, 80);
        saveInt(SaveKeys::kStamina, 120);
        saveInt(SaveKeys::kFormationType, 0);
        saveInt(SaveKeys::kEnemyType, opponent);
        saveInt(SaveKeys::kEnemyFormation, 1);
        saveString(SaveKeys::kName, "Seoul");
        saveString(SaveKeys::kTeam, "Kickers");
        const float shirt[3] = {0.2f, 0.3f, 0.9f};
        for (int channel = 0; channel < 3; ++channel) {
            saveFloat(SaveKeys::kMyColor.name(1, channel), shirt[channel]);
            saveFloat(SaveKeys::kMyColor.name(2, channel), 1.0f);
        }
        saveBool(SaveKeys::kIsTuto, true);
        GameDataManager* data = GameDataManager::getInstance();
        for (int player = 0; player <= 10; ++player) {
            data->setHair(player, 1 + 3 * player, 60, 40, 20);
            data->setSkinColor(player, 40.0f + 10.0f * static_cast<float>(player));
        }
        for (int slot = 1; slot <= 3; ++slot) {
            saveInt(SaveKeys::kHair2Type, slot, 10 + slot);
        }
    }

    /// An exhibition match (1P vs 2P or 1P vs CPU) between two rows of the team table.
    static void presetExhibition(MatchMode mode, int team1, int team2, int formation1 = 0, int formation2 = 0) {
        saveInt(SaveKeys::kSelectType, static_cast<int>(mode));
        saveInt(SaveKeys::k1pType, team1);
        saveInt(SaveKeys::k2pType, team2);
        saveInt(SaveKeys::k1pFormation, formation1);
        saveInt(SaveKeys::k2pFormation, formation2);
        GameDataManager* data = GameDataManager::getInstance();
        for (int side = 1; side <= 2; ++side) {
            for (int player = 0; player <= 2; ++player) {
                data->setExHair(side, player, 5 + 20 * player + side, 40 + 80 * player, 30, 20 + 60 * side);
            }
        }
    }

    /// A PVP match against a decoded opponent: both teams of 100 / 100 / 100, named.
    static void presetPvp() {
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::PVP));
        PvpExchange* pvp = PvpExchange::getInstance();
        for (PvpTeamFields* team : {&pvp->ownTeam, &pvp->opponentTeam}) {
            team->power = 100;
            team->speed = 100;
            team->stamina = 100;
            team->skin = 120;
        }
        pvp->opponentTeam.shirtStripes = 1;
        pvp->ownUniform = {30, 60, 220, 240, 240, 240};
        pvp->opponentUniform = {200, 30, 30, 20, 20, 20};
        pvp->ownFormation = 2;
        pvp->opponentFormation = 5;
        pvp->ownAlias = "Home";
        pvp->ownAliasText = pvp->ownAlias.c_str();
        pvp->opponentAlias = "Away";
        pvp->opponentAliasText = pvp->opponentAlias.c_str();
    }

    // Opening and stepping.

    /// Opens the match from the saved values, as the formation screen does, and runs the frames up
    /// to its opening frame: the one that switches the screen in (drawn before anything of it
    /// ran), the one in which its actions take their first tick (the camera goes to the ball), and
    /// the first in which its world update runs (every figure shows its picture). Its actions have
    /// then run for one step. Null, with a failure, when no screen can be made.
    GameScene* openMatch() { return runMatch(GameScene::createScene()); }

    /// Runs `scene`, a match screen's scene made elsewhere, as openMatch runs its own. A scene that
    /// has run lets go of everything when it is left; one that never ran keeps its figures' looping
    /// actions, and they keep it.
    GameScene* runMatch(engine::Scene* scene) {
        EXPECT_NE(scene, nullptr) << "no match screen";
        if (scene == nullptr) {
            return nullptr;
        }
        // The scene's first child is its default camera.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<GameScene*>(child)) {
                match = screen;
            }
        }
        director->replaceScene(scene);
        stepFrames(kOpeningFrames);
        return match;
    }

    /// describeMatch of the open match.
    std::string describe() const { return describeMatch(*match, audio, scores); }

    /// Replaces the match with an empty scene and runs the frame that lets it go.
    void closeMatch() {
        director->replaceScene(engine::Scene::create());
        match = nullptr;
        stepFrames(1);
    }

    /// Runs one director frame: input already injected, the scheduler for one match step, the
    /// scene switch, drawing.
    void stepFrame() { director->mainLoop(); }

    void stepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }

    /// Whole frames for `seconds`, rounded to the nearest frame.
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds * kStepsPerSecond))); }

    // Input.

    void touchesBegan(std::initializer_list<TouchPoint> touches) { sendTouches(&engine::GLView::handleTouchesBegin, touches); }
    void touchesMoved(std::initializer_list<TouchPoint> touches) { sendTouches(&engine::GLView::handleTouchesMove, touches); }
    void touchesEnded(std::initializer_list<TouchPoint> touches) { sendTouches(&engine::GLView::handleTouchesEnd, touches); }
    void touchesCancelled(std::initializer_list<TouchPoint> touches) {
        sendTouches(&engine::GLView::handleTouchesCancel, touches);
    }
    void touchBegan(std::intptr_t id, engine::Vec2 point) { touchesBegan({{id, point}}); }
    void touchMoved(std::intptr_t id, engine::Vec2 point) { touchesMoved({{id, point}}); }
    void touchEnded(std::intptr_t id, engine::Vec2 point) { touchesEnded({{id, point}}); }

    /// The device's back key, pressed and released.
    void pressBackKey() {
        for (bool pressed : {true, false}) {
            engine::EventKeyboard key(engine::EventKeyboard::KeyCode::KEY_BACK, pressed);
            director->getEventDispatcher()->dispatchEvent(&key);
        }
    }

    /// What the application leaves when it goes to the background.
    static void markBackground() { GameDataManager::getInstance()->setHomeButton(1); }

    // Frames.

    /// The last frame drawn, rows top-first.
    host::FramePixels frame() const { return host::readFramePixels(kFrameWidth, kFrameHeight); }

    /// The pixel under a design point (from the bottom left), as RGBA: where the director's
    /// projection draws that point.
    std::array<std::uint8_t, 4> pixelAt(const host::FramePixels& pixels, engine::Vec2 point) const {
        const engine::Vec2 screen = director->convertToUI(point);
        const int x = static_cast<int>(screen.x * kFrameWidth / kDesignWidth);
        const int y = static_cast<int>(screen.y * kFrameHeight / kDesignHeight);
        const std::uint8_t* p = pixels.at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    /// Whether the frame shows the texel (x, y counted from the picture's top-left) of `picture`
    /// where a sprite of it, drawn from its lower-left corner at `origin` (design points) at
    /// `scale` points per texel, puts that texel's centre; each channel within `tolerance`.
    ::testing::AssertionResult showsTexel(const host::FramePixels& pixels, const std::string& picture,
                                          engine::Vec2 origin, float scale, int x, int y, int tolerance = 3) const {
        engine::Image image;
        if (!image.initWithImageFile(picture)) {
            return ::testing::AssertionFailure() << "cannot read " << picture;
        }
        const int channels = static_cast<int>(image.getDataLen() / (image.getWidth() * image.getHeight()));
        const unsigned char* texel = image.getData() + (y * image.getWidth() + x) * channels;
        const engine::Vec2 centre(origin.x + (static_cast<float>(x) + 0.5f) * scale,
                                  origin.y + (static_cast<float>(image.getHeight() - 1 - y) + 0.5f) * scale);
        const std::array<std::uint8_t, 4> shown = pixelAt(pixels, centre);
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(shown[c]) - int(texel[c])) > tolerance) {
                return ::testing::AssertionFailure()
                       << picture << " texel (" << x << ", " << y << ") is (" << int(texel[0]) << ", " << int(texel[1])
                       << ", " << int(texel[2]) << "), the frame shows (" << int(shown[0]) << ", " << int(shown[1])
                       << ", " << int(shown[2]) << ") at (" << centre.x << ", " << centre.y << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    /// Writes the last frame as `name` in the frames folder; returns the path.
    std::string writeFrame(const std::string& name) const {
        const std::string path = framePath(name);
        EXPECT_TRUE(host::writeFramePNG(frame(), path)) << path;
        return path;
    }

    engine::Director* director = nullptr;
    /// The open match; null before openMatch and after closeMatch.
    GameScene* match = nullptr;
    /// Every sound call, in order.
    audiotest::RecordingAudioEngine audio;
    std::vector<ScoreReport> scores;
    std::vector<int> achievements;

private:
    using TouchHandler = void (engine::GLView::*)(int, std::intptr_t[], float[], float[]);
    void sendTouches(TouchHandler handler, std::initializer_list<TouchPoint> touches) {
        engine::GLView* view = director->getOpenGLView();
        std::vector<std::intptr_t> ids;
        std::vector<float> xs;
        std::vector<float> ys;
        const engine::Rect& viewPort = view->getViewPortRect();
        for (const TouchPoint& touch : touches) {
            ids.push_back(touch.id);
            // The point on the screen (from the top) that the director's projection takes to the
            // design point: the default 3D projection is not quite pixel-exact, and a touch must
            // arrive where the test put it. The platform's raw points are frame pixels.
            const engine::Vec2 screen = director->convertToUI(touch.point);
            xs.push_back(screen.x * view->getScaleX() + viewPort.origin.x);
            ys.push_back(screen.y * view->getScaleY() + viewPort.origin.y);
        }
        (view->*handler)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    testsupport::ScopedDataFolder data_;
    engine::ManualFrameClock clock_; ///< never moved
    std::unique_ptr<FrameTarget> target_;
};

} // namespace matchtest
