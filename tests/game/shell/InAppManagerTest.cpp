// The shop pop-up in a headless window over a test screen: both tabs' pictures, texts and price
// colours in English, Korean and Japanese; buying gold with too little, with enough and at the
// int's limit; one pop-up at a time; the screen replaced with the pop-up open; closing by the
// close button and by a tap outside; and frames of both tabs.

#include "game/shell/InAppManager.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameDataManager.h"
#include "tests/game/shell/ShellWindowFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using engine::Color3B;
using engine::Vec2;
using shelltest::runningScreen;

// Both helpers go through getInstance on every call instead of holding a pointer, so they fit the
// tests that close and reopen the pop-up and replace the screen between uses.
InAppManager* shop() { return InAppManager::getInstance(); }
GameDataManager* data() { return GameDataManager::getInstance(); }

/// The name of the picture a node shows, among `names` and their copies under `prefix`; "?" for
/// another.
std::string pictureOf(const engine::Node* node, const std::string& prefix, std::initializer_list<const char*> names) {
    // Each name goes in twice, first with the prefix and then bare, and the first key whose cached
    // texture matches wins. With prefix "png_kor/", "ui/b_x.png" is tried as "png_kor/ui/b_x.png"
    // and then as "ui/b_x.png", so the result tells a language folder's copy apart from the shared
    // picture.
    std::vector<std::string> all;
    for (const char* name : names) {
        all.push_back(prefix + name);
        all.push_back(name);
    }
    // Any node that is not a Sprite, including a null one (dynamic_cast of null yields null),
    // gives "not a sprite". The comparison then fails with a readable value instead of crashing.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr) return "not a sprite";
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    for (const std::string& name : all) {
        // Matching is by texture identity: the cache entry under each candidate key is compared
        // with the sprite's own texture pointer. A name whose picture was never loaded gives null
        // here and can never match.
        const engine::Texture2D* texture = cache->getTextureForKey(name);
        if (texture != nullptr && texture == sprite->getTexture()) return name;
    }
    // The sprite shows a texture that none of the candidate names maps to in the cache.
    return "?";
}

// Only a fixture name. The headless window, the running test screen and the frame, tap and refresh
// helpers all come from ShellWindowTest.
class InAppManagerTest : public shelltest::ShellWindowTest {};

TEST_F(InAppManagerTest, BothTabsShowTheLanguagesPicturesTheRowTextsAndThePriceColours) {
    struct Language {
        const char* preferred;
        std::string prefix;
        const char* frame;  // the frame kept of the premium tab, or null
    };
    // Korean is chosen with a full locale string and Japanese with a bare code. Each maps to its
    // own picture folder, while English expects the bare paths.
    const Language languages[] = {{"en", "", nullptr}, {"ko_KR.UTF-8", "png_kor/", nullptr}, {"ja", "png_jpn/", nullptr}};
    const std::initializer_list<const char*> pictures = {
        "ui/shop_table.png",     "ui/b_goldshop_on.png", "ui/b_goldshop_off.png", "ui/b_zellshop_on.png",
        "ui/b_zellshop_off.png", "ui/b_buy.png",         "ui/b_buy_push.png",     "ui/gold.png",
        "ui/zell.png",           "ui/b_x.png",           "ui/b_x_push.png",       "ui/blackbg.png",
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.preferred);
        // The language is set before showShop, and the pop-up is closed at the end of each pass,
        // so every language is checked on a newly built pop-up.
        host::deviceSettings().preferredLanguage = language.preferred;
        const std::string& p = language.prefix;
        engine::Node* screen = runningScreen();
        // The table goes in at z order 100, and the dimming menu is expected one below it at 99.
        // Tab 1 is the gold tab, the one checked first without any switch.
        shop()->showShop(screen, 100, 1);
        // ASSERT, because every later check dereferences getTable(). A closed flag of 0 means
        // open.
        ASSERT_EQ(shop()->getClosedFlag(), 0);
        EXPECT_EQ(shop()->getTable()->getParent(), screen);
        EXPECT_EQ(shop()->getTable()->getLocalZOrder(), 100);
        EXPECT_EQ(shop()->getDimmingMenu()->getLocalZOrder(), 99);
        // Only the table, the tab buttons and the buy buttons are expected from the language
        // folder. The close button, the dimming backdrop and the row icons are expected under
        // their bare names in every language.
        EXPECT_EQ(pictureOf(shop()->getTable(), p, pictures), p + "ui/shop_table.png");
        EXPECT_EQ(pictureOf(shop()->getCloseItem()->getNormalImage(), p, pictures), "ui/b_x.png");
        EXPECT_EQ(pictureOf(shop()->getCloseItem()->getSelectedImage(), p, pictures), "ui/b_x_push.png");
        EXPECT_EQ(pictureOf(shop()->getDimmingItem()->getNormalImage(), p, pictures), "ui/blackbg.png");

        struct Tab {
            const char* goldTab;
            const char* premiumTab;
            const char* icon;
            const char* amounts[3];
            const char* prices[3];
            Color3B priceColour;
        };
        const Tab gold = {"ui/b_goldshop_on.png", "ui/b_zellshop_off.png", "ui/gold.png",
                          {"x5000", "x30000", "x70000"}, {"@10", "@50", "@100"}, Color3B(255, 255, 255)};
        const Tab premium = {"ui/b_goldshop_off.png", "ui/b_zellshop_on.png", "ui/zell.png",
                             {"x15", "x80", "x200"}, {"$0.99", "$4.99", "$9.99"}, Color3B(255, 234, 127)};
        // The gold pass checks the pop-up as opened. The premium pass first calls showPremiumTab,
        // so it also proves that switching swaps both tab buttons between their on and off
        // pictures and rewrites every row.
        for (const Tab* tab : {&gold, &premium}) {
            SCOPED_TRACE(tab->icon);
            if (tab == &premium) shop()->showPremiumTab();
            // A tab button's normal and selected images show the same picture. On or off follows
            // which tab is current, not whether the button is pressed.
            for (engine::Node* image : {shop()->getGoldTabItem()->getNormalImage(),
                                        shop()->getGoldTabItem()->getSelectedImage()}) {
                EXPECT_EQ(pictureOf(image, p, pictures), p + tab->goldTab);
            }
            for (engine::Node* image : {shop()->getPremiumTabItem()->getNormalImage(),
                                        shop()->getPremiumTabItem()->getSelectedImage()}) {
                EXPECT_EQ(pictureOf(image, p, pictures), p + tab->premiumTab);
            }
            // Rows run from 0 to kRowCount - 1. The three-entry amounts and prices arrays above
            // fix that count at three.
            for (int i = 0; i < InAppManager::kRowCount; ++i) {
                const InAppManager::Row& row = shop()->getRow(i);
                EXPECT_EQ(pictureOf(row.icon, p, pictures), tab->icon);
                EXPECT_EQ(row.amount->getString(), tab->amounts[i]);
                EXPECT_EQ(row.price->getString(), tab->prices[i]);
                // Gold prices are white, premium prices are (255, 234, 127), and amounts stay
                // white on both tabs. The frames test below looks for the same yellow in pixels.
                EXPECT_EQ(row.price->getColor(), tab->priceColour);
                EXPECT_EQ(row.amount->getColor(), Color3B(255, 255, 255));
                EXPECT_EQ(pictureOf(row.buy->getNormalImage(), p, pictures), p + "ui/b_buy.png");
                EXPECT_EQ(pictureOf(row.buy->getSelectedImage(), p, pictures), p + "ui/b_buy_push.png");
            }
        }
        // Closing flips the flag to 1, drops the table pointer and takes every node it added off
        // the screen.
        shop()->closeShop();
        EXPECT_EQ(shop()->getClosedFlag(), 1);
        EXPECT_EQ(shop()->getTable(), nullptr);
        EXPECT_EQ(screen->getChildrenCount(), 1u) << "only the title is left";
    }
}

TEST_F(InAppManagerTest, RowsLieWhereTheLayoutPutsThemInTheTablesCoordinates) {
    shop()->showShop(runningScreen(), 100, 1);
    // The table is placed at (640, 480) and doubled in size. Every position checked after it is in
    // the table's own coordinates, so the values are unscaled.
    EXPECT_EQ(shop()->getTable()->getPosition(), Vec2(640, 480));
    EXPECT_EQ(shop()->getTable()->getScale(), 2.0f);
    EXPECT_EQ(shop()->getCloseItem()->getPosition(), Vec2(464, 228));
    EXPECT_EQ(shop()->getGoldTabItem()->getPosition(), Vec2(116, 224));
    EXPECT_EQ(shop()->getPremiumTabItem()->getPosition(), Vec2(288, 224));
    // Rows are 165 apart. Amount and price sit 20 right of the icon, and the buy button 40 left.
    // For row 1 the icon is at x 238, the amount and price at 258, and the buy button at 198.
    const float rowX[] = {73, 238, 403};
    for (int i = 0; i < InAppManager::kRowCount; ++i) {
        const InAppManager::Row& row = shop()->getRow(i);
        EXPECT_EQ(row.icon->getPosition(), Vec2(rowX[i], 160));
        EXPECT_EQ(row.amount->getPosition(), Vec2(rowX[i] + 20, 138));
        EXPECT_EQ(row.price->getPosition(), Vec2(rowX[i] + 20, 76));
        // The amount is anchored at its bottom centre, so y 138 is its lower edge. The buy button
        // is anchored at its lower-left corner, so (rowX - 40, 24) is that corner, not its centre.
        EXPECT_EQ(row.amount->getAnchorPoint(), Vec2(0.5f, 0.0f));
        EXPECT_EQ(row.buy->getPosition(), Vec2(rowX[i] - 40, 24));
        EXPECT_EQ(row.buy->getAnchorPoint(), Vec2::ZERO);
    }
}

TEST_F(InAppManagerTest, BuyingGoldWithTooFewUnitsOnlyShowsThePremiumTabAndWithEnoughPaysExactly) {
    shop()->showShop(runningScreen(), 100, 1);
    // Buying gold is paid in zell. Row 1 is "@50" for "x30000", so 49 zell is one short.
    data()->setGold(1000);
    data()->setZell(49);
    // activate() runs the button's callback directly, without a tap. With too little zell neither
    // balance moves, and the shop switches to the premium tab, seen when row 0's price reads
    // "$0.99".
    shop()->getRow(1).buy->activate();
    EXPECT_EQ(data()->getGold(), 1000);
    EXPECT_EQ(data()->getZell(), 49);
    EXPECT_EQ(shop()->getRow(0).price->getString(), "$0.99") << "the premium tab";

    shop()->showGoldTab();
    data()->setZell(50);
    shop()->getRow(1).buy->activate();
    // 1000 + 30000 = 31000 gold and 50 - 50 = 0 zell: exactly the price is taken, and the tab does
    // not change.
    EXPECT_EQ(data()->getGold(), 31000);
    EXPECT_EQ(data()->getZell(), 0);
    EXPECT_EQ(shop()->getRow(0).price->getString(), "@10") << "still the gold tab";

    // Row 2 is 100 zell for 70000 gold: 31000 + 70000 = 101000.
    data()->setZell(100);
    shop()->getRow(2).buy->activate();
    EXPECT_EQ(data()->getGold(), 101000);
    EXPECT_EQ(data()->getZell(), 0);
}

TEST_F(InAppManagerTest, GoldBoughtAtTheIntsLimitStaysThereAndTheUnitsArePaid) {
    shop()->showShop(runningScreen(), 100, 1);
    // Adding row 0's 5000 to INT_MAX would overflow an int. The gold is expected to stay at
    // INT_MAX, while the 10 zell is still taken.
    data()->setGold(INT_MAX);
    data()->setZell(10);
    shop()->getRow(0).buy->activate();
    EXPECT_EQ(data()->getGold(), INT_MAX);
    EXPECT_EQ(data()->getZell(), 0);
}

TEST_F(InAppManagerTest, ASecondShowShopWhileOpenChangesNothing) {
    engine::Node* screen = runningScreen();
    shop()->showShop(screen, 100, 1);
    engine::Sprite* table = shop()->getTable();
    // The count is taken after the first showShop, so it already includes the pop-up's nodes on
    // the screen.
    const std::size_t children = screen->getChildrenCount();
    engine::Node* other = engine::Sprite::create();
    screen->addChild(other);
    // Neither a different parent with other arguments nor the same parent asking for tab 2 has any
    // effect while the pop-up is open. The table stays the same object, the screen gains only
    // `other`, `other` gets no children, and the tab stays gold.
    shop()->showShop(other, 50, 2);
    shop()->showShop(screen, 100, 2);
    EXPECT_EQ(shop()->getTable(), table);
    EXPECT_EQ(screen->getChildrenCount(), children + 1);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(shop()->getRow(0).price->getString(), "@10") << "still the gold tab";
}

TEST_F(InAppManagerTest, ReplacingTheScreenWithThePopUpOpenLeavesItClosedAndReadyToOpenAgain) {
    shop()->showShop(runningScreen(), 100, 2);
    // Replacing the running scene drops the screen that holds the pop-up. After three stepped
    // refreshes the shop must report itself closed, with its table and row nodes nulled.
    engine::Director::getInstance()->replaceScene(shelltest::testScreen(Color3B(90, 40, 110), "NEXT SCREEN"));
    appHost->stepRefreshes(3);
    EXPECT_EQ(shop()->getClosedFlag(), 1);
    EXPECT_EQ(shop()->getTable(), nullptr);
    EXPECT_EQ(shop()->getRow(0).icon, nullptr);
    shop()->closeShop();  // touches nothing that is gone
    EXPECT_EQ(shop()->getClosedFlag(), 1);

    // The new running screen. Reopening there must work from the closed state, and one more
    // refresh draws it.
    engine::Node* next = runningScreen();
    shop()->showShop(next, 100, 1);
    ASSERT_EQ(shop()->getClosedFlag(), 0);
    EXPECT_EQ(shop()->getTable()->getParent(), next);
    appHost->stepRefreshes(1);
}

TEST_F(InAppManagerTest, TheCloseButtonAndATapOutsideTheTableCloseIt) {
    // These taps go through the window's input rather than activate(), so they depend on where the
    // close button and the table actually lie on screen. Each one follows a refresh after
    // showShop.
    nextFrame();
    shop()->showShop(runningScreen(), 100, 1);
    appHost->stepRefreshes(1);
    // After the close button, the screen is back to its single original child.
    tap(centreOf(shop()->getCloseItem()));
    EXPECT_EQ(shop()->getClosedFlag(), 1);
    EXPECT_EQ(runningScreen()->getChildrenCount(), 1u);

    // Tab 2 this time, so closing by a tap outside is checked on the premium tab.
    shop()->showShop(runningScreen(), 100, 2);
    appHost->stepRefreshes(1);
    tap(Vec2(40, 40));  // below and left of the table
    EXPECT_EQ(shop()->getClosedFlag(), 1);
    EXPECT_EQ(runningScreen()->getChildrenCount(), 1u);
}

TEST_F(InAppManagerTest, FramesOfBothTabsOverTheTestScreen) {
    // (30, 30) lies outside the table. Its colour before any pop-up is the reference for the
    // dimming check.
    const Vec2 corner(30, 30);
    // Read from a frame drawn before the first showShop.
    const Rgb before = at(nextFrame(), corner);
    struct Shot {
        const char* language;
        int tab;
        const char* name;
    };
    for (const Shot& shot : {Shot{"en", 1, "shop-gold-en.png"}, Shot{"en", 2, "shop-premium-en.png"},
                             Shot{"ko", 1, "shop-gold-ko.png"}, Shot{"ja", 2, "shop-premium-ja.png"}}) {
        SCOPED_TRACE(shot.name);
        // Korean and Japanese are set here by bare codes, unlike the full Korean locale in the
        // first test.
        host::deviceSettings().preferredLanguage = shot.language;
        shop()->showShop(runningScreen(), 100, shot.tab);
        const host::FramePixels frame = nextFrame();
        // Saves the frame under the shot's file name.
        keep(frame, shot.name);
        // The screen is dimmed around the table.
        const Rgb dimmed = at(frame, corner);
        // Dimming must lower the corner's green by more than 20 compared with the frame before.
        EXPECT_LT(dimmed.g, before.g - 20);
        // The premium prices are yellow: red and green high, blue clearly lower.
        int yellow = 0;
        // Walks each price label's content box one unit at a time and maps every point to the
        // window with convertToWorldSpace. The thresholds catch (255, 234, 127) but not white,
        // whose blue of 255 fails the test for blue below 150.
        for (int i = 0; i < InAppManager::kRowCount; ++i) {
            const engine::Label* price = shop()->getRow(i).price;
            const engine::Size size = price->getContentSize();
            for (float x = 0; x < size.width; x += 1) {
                for (float y = 0; y < size.height; y += 1) {
                    const Rgb pixel = at(frame, price->convertToWorldSpace(Vec2(x, y)));
                    yellow += pixel.r > 200 && pixel.g > 180 && pixel.b < 150 ? 1 : 0;
                }
            }
        }
        // Gold prices are white, so no pixel may count. Premium needs more than 50 across the
        // three labels.
        if (shot.tab == 1) {
            EXPECT_EQ(yellow, 0);
        } else {
            EXPECT_GT(yellow, 50);
        }
        // Closing before the next shot matters, because a showShop while the pop-up is open is
        // ignored.
        shop()->closeShop();
    }
}

} // namespace
