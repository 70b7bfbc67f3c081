#pragma once
// ScreenFrame: what every management screen is built from. Each framed screen keeps one as a
// member and calls it from its own members of the same names: the double scrolling background,
// the record of the main bar (month, wins, losses, gold, premium amount) and the bar itself with
// its two plus buttons, the half-second refresh of the amounts, the clean-up when the screen
// leaves the stage, the button sounds, the localised pictures and texts, and the parts of the
// pop-up convention every screen shares. Popup states and close handlers stay each screen's own.
//
// The frame owns no node: the screen's node tree keeps them, and the pointers here are valid
// while the screen is on the stage. A picture missing from the resources leaves an empty sprite
// in its place (the texture cache logs the file), so a screen never holds a null node.

#include "engine/foundation/EventKeyboard.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"
#include "engine/rendering/FontDefinition.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "game/screens/ScreenCreation.h"

#include <array>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace engine {
class Animate;
class Label;
class Layer;
class Menu;
class MenuItemImage;
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

class ScreenFrame {
public:
    /// Seconds between two refreshes of the amounts in the bar.
    static constexpr float kRefreshSeconds = 0.5f;
    /// Seconds of one drift of the background tiles, and the drift in points.
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr float kScrollDrift = -80.0f;
    /// The height of the main bar above the top edge's y: the bar's lower edge is at H - 56.
    static constexpr float kMainBarDrop = 56.0f;
    /// Almost every picture of the screens is drawn at twice its size.
    static constexpr float kPictureScale = 2.0f;
    /// Where the screens put the shop pop-up.
    static constexpr int kShopZOrder = 100;

    /// What the main bar shows, as `loadRecord` read it.
    struct Record {
        int wins = 0;
        int losses = 0;
        int gold = 0;
        int zell = 0; ///< the premium currency
        std::string monthText;
        std::string winsText;
        std::string lossesText;
        std::string goldText;
        std::string zellText;
    };

    /// The main bar's nodes.
    struct Bar {
        engine::Sprite* picture = nullptr;
        engine::Label* month = nullptr;
        engine::Label* wins = nullptr;
        engine::Label* losses = nullptr;
        engine::Label* gold = nullptr;
        engine::Label* zell = nullptr;
        engine::MenuItemImage* goldPlus = nullptr;
        engine::MenuItemImage* zellPlus = nullptr;
        engine::Menu* menu = nullptr;
    };

    // Creation of a framed screen (which names ScreenFrame a friend and keeps it as `frame`).

    /// The screen's `create`: allocated without throwing, the visible size and origin read,
    /// initialised, autoreleased; null when allocation or `init` fails.
    template <class Screen>
    static Screen* createScreen() {
        auto* screen = new (std::nothrow) Screen();
        if (screen != nullptr) {
            screen->frame.attach(screen);
        }
        return initialisedScreen(screen);
    }
    /// The screen's `createScene`: a new scene holding a new screen (an empty scene when the
    /// screen cannot be made).
    template <class Screen>
    static engine::Scene* sceneOf() {
        return sceneWithScreen(Screen::create());
    }

    // Building, in the order a screen's `init` calls them.

    /// Ties the frame to its screen and reads the director's visible size and origin; done by
    /// `createScreen`.
    void attach(engine::Node* screen);
    /// Reads "Win", "Lose", the two amounts and "Date" (clamped to 0..11 for the month name),
    /// and formats the bar's texts.
    void loadRecord();
    /// Four tiles of "ui/mainbg.png" and the still "ui/mainbg2.png" above them on `layer`, then
    /// the endless drift.
    void setupBackground(engine::Node* layer);
    /// Puts the tiles back home, drifts them for a second and calls itself again a second later.
    void scrollBackground();
    /// The main bar on `parent` at `z`, with the record's texts; the plus buttons call the
    /// screen's own handlers, which gate themselves.
    void buildMainBar(engine::Node* parent, int z, std::function<void()> onGoldPlus, std::function<void()> onZellPlus);
    /// Shows the stored gold and premium amounts in the bar (the other three labels keep what
    /// `loadRecord` read). Nothing before the bar is built.
    void showAmounts();

    const engine::Size& visibleSize() const { return visibleSize_; }
    const engine::Vec2& visibleOrigin() const { return visibleOrigin_; }
    /// The centre of the visible size.
    engine::Vec2 centre() const;
    const Record& record() const { return record_; }
    Record& record() { return record_; }
    const Bar& bar() const { return bar_; }
    const std::array<engine::Sprite*, 4>& backgroundTiles() const { return tiles_; }
    /// Where tile 0..3 starts each drift.
    engine::Vec2 tileHome(int tile) const;

    // Pop-up convention.

    /// "ui/blackbg.png" (when `darkCover`) and then `tablePicture`, both scaled 2 and centred on
    /// `layer` at z 0; returns the table, the parent of the pop-up's menu and contents.
    engine::Sprite* openPopupTable(engine::Node* layer, const std::string& tablePicture, bool darkCover) const;
    /// The close handler's first step: when the shop pop-up is open, closes it and returns true.
    static bool closeShopIfOpen();
    /// Whether a released key is the back key, the only key the screens act on.
    static bool isBackKey(engine::EventKeyboard::KeyCode key) { return key == engine::EventKeyboard::KeyCode::KEY_BACK; }

    // The screens' shared habits.

    /// Runs `call` once after `seconds`, as an action on `node` (so it stops with the node's
    /// actions).
    static void runAfter(engine::Node* node, float seconds, std::function<void()> call);
    /// The clean-up of a screen leaving the stage: the director's cached data and every texture
    /// of the cache dropped, the screen's callbacks unscheduled, its actions stopped and its
    /// children removed. The screen's `onExit` then runs the node's own.
    static void cleanUp(engine::Node* screen);
    /// "sound/button1.wav" for an accepted press, "sound/button2.wav" for a refused one; only
    /// while the effects setting is on.
    static void playClick();
    static void playRefusal();

    // Localised pictures and texts (Korean, Japanese, any other language).

    /// The picture's path in the device's language: "png_kor/" or "png_jpn/" before it.
    static std::string localizedPath(const std::string& picture);
    /// The text of the device's language among the three.
    static const char* localizedText(const char* korean, const char* japanese, const char* english);
    /// A sprite of the English picture, given the Korean or Japanese texture on those devices.
    static engine::Sprite* localizedSprite(const std::string& picture);
    /// A sprite of the picture as it stands.
    static engine::Sprite* sprite(const std::string& picture);
    /// A button of two such localised sprites.
    static engine::MenuItemSprite* localizedSpriteButton(const std::string& normal, const std::string& pressed,
                                                         const engine::MenuItemCallback& callback);
    /// A button made directly from the localised paths (a disabled picture when one is named).
    static engine::MenuItemImage* localizedImageButton(const std::string& normal, const std::string& pressed,
                                                       const engine::MenuItemCallback& callback,
                                                       const std::string& disabled = "");
    /// A label in the language's TrueType font, top aligned, unbounded; its lines left aligned
    /// unless said otherwise.
    static engine::Label* label(const std::string& text, float fontSize,
                                engine::TextHAlignment alignment = engine::TextHAlignment::LEFT);
    /// An animation showing the pictures in turn, `secondsEach` each (run it once or wrap it).
    static engine::Animate* pictureCycle(const std::vector<std::string>& pictures, float secondsEach);
    /// `node` with its anchor, place and scale set; returns it.
    template <class Node>
    static Node* placed(Node* node, const engine::Vec2& anchor, const engine::Vec2& position,
                        float scale = kPictureScale) {
        placeNode(node, anchor, position, scale);
        return node;
    }

private:
    static void placeNode(engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& position, float scale);

    engine::Node* screen_ = nullptr;
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    Record record_;
    Bar bar_;
    std::array<engine::Sprite*, 4> tiles_{};
    engine::Size tileSize_;
};
