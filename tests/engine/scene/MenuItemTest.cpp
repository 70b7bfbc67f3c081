// Sprite and toggle menu items: which image shows in which state, replacing images (the same
// node twice included), and a toggle cycling through its sub-items under taps.

#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "tests/engine/scene/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::MenuItemSprite;
using engine::MenuItemToggle;
using engine::Node;
using engine::Size;
using engine::Vec2;
using eventtest::PlainNode;
using menutest::Calls;
using menutest::RecordingItem;

class MenuItemSpriteTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        makeImages();
    }

    /// Three fresh images, none of them a child yet.
    void makeImages() {
        normal = image(Size(80, 40));
        pressed = image(Size(80, 40));
        disabled = image(Size(80, 40));
    }

    static PlainNode* image(Size size) {
        PlainNode* node = PlainNode::create();
        node->setContentSize(size);
        return node;
    }

    /// "n", "s", "d" for each of the three test images that is visible, in that order.
    std::string shown() const {
        std::string letters;
        for (auto [node, letter] : {std::pair<Node*, char>{normal, 'n'}, {pressed, 's'}, {disabled, 'd'}}) {
            if (node->getParent() != nullptr && node->isVisible()) {
                letters += letter;
            }
        }
        return letters;
    }

    PlainNode* normal = nullptr;
    PlainNode* pressed = nullptr;
    PlainNode* disabled = nullptr;
};

TEST_F(MenuItemSpriteTest, ShowsTheImageOfEachState) {
    struct Case {
        const char* name;
        bool withSelected;
        bool withDisabled;
        const char* idle;
        const char* selected;
        const char* disabledShown;
    };
    const Case cases[] = {
        {"all three", true, true, "n", "s", "d"},
        {"no selected image", false, true, "n", "n", "d"},
        {"no disabled image", true, false, "n", "s", "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeImages();
        MenuItemSprite* item = MenuItemSprite::create(normal, c.withSelected ? pressed : nullptr,
                                                      c.withDisabled ? disabled : nullptr, nullptr);
        EXPECT_EQ(shown(), c.idle);
        item->selected();
        EXPECT_EQ(shown(), c.selected);
        item->unselected();
        EXPECT_EQ(shown(), c.idle);
        item->setEnabled(false);
        EXPECT_EQ(shown(), c.disabledShown);
        item->setEnabled(true);
        EXPECT_EQ(shown(), c.idle);
    }
}

TEST_F(MenuItemSpriteTest, TakesTheNormalImagesSizeAndAnchorsImagesAtTheirCorner) {
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr);
    EXPECT_TRUE(item->getContentSize().equals(Size(80, 40)));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(item->getChildByTag(1), normal);
    EXPECT_EQ(item->getChildByTag(2), pressed);
    EXPECT_TRUE(item->isCascadeColorEnabled());
    EXPECT_TRUE(item->isCascadeOpacityEnabled());

    PlainNode* larger = image(Size(120, 60));
    item->setNormalImage(larger);
    EXPECT_TRUE(item->getContentSize().equals(Size(120, 60)));
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 2);
}

TEST_F(MenuItemSpriteTest, SameNodeGivenTwiceChangesNothing) {
    // The same node as the normal and the selected image: it serves as the normal one only.
    MenuItemSprite* item = MenuItemSprite::create(normal, normal, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 1);
    item->selected();
    EXPECT_EQ(shown(), "n");

    // Passing the current image of a kind again keeps it a child, once.
    item->setSelectedImage(pressed);
    for (int i = 0; i < 2; ++i) {
        item->setNormalImage(normal);
        item->setSelectedImage(pressed);
    }
    EXPECT_EQ(item->getChildrenCount(), 2);
    EXPECT_EQ(normal->getParent(), item);
    EXPECT_EQ(pressed->getParent(), item);
    item->unselected();
    EXPECT_EQ(shown(), "n");
}

TEST_F(MenuItemSpriteTest, NodeServingTwoKindsIsAddedOnceAndKeptWhileEitherUsesIt) {
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr);
    // The selected image also becomes the disabled one: still one child.
    item->setDisabledImage(pressed);
    EXPECT_EQ(item->getChildrenCount(), 2);
    item->setEnabled(false);
    EXPECT_EQ(shown(), "s");  // the shared node, shown as the disabled image

    // Replacing it as the selected image leaves it in place as the disabled one.
    item->setSelectedImage(disabled);
    EXPECT_EQ(pressed->getParent(), item);
    EXPECT_EQ(item->getDisabledImage(), pressed);
    EXPECT_EQ(item->getChildrenCount(), 3);

    // A node the item already holds as a plain child is adopted, not added again.
    PlainNode* child = image(Size(10, 10));
    item->addChild(child);
    item->setDisabledImage(child);
    EXPECT_EQ(pressed->getParent(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 3);
    EXPECT_EQ(child->getTag(), 3);
}

TEST_F(MenuItemSpriteTest, DisabledSpriteItemShowsOnlyItsDisabledImageAndIgnoresTaps) {
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled, [this](engine::Ref*) {
        calls.push_back("activated");
    });
    item->setPosition(Vec2(200, 300));
    menu->addChild(item);
    EXPECT_EQ(tapAt(200, 300), (Calls{"activated"}));
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    EXPECT_TRUE(tapAt(200, 300).empty());
}

class MenuItemToggleTest : public menutest::MenuTest {};

TEST_F(MenuItemToggleTest, EachTapShowsTheNextSubItemThenCallsBack) {
    RecordingItem* subItems[] = {RecordingItem::create("0", &calls, Size(60, 60)),
                                 RecordingItem::create("1", &calls, Size(80, 40)),
                                 RecordingItem::create("2", &calls, Size(40, 20))};
    std::vector<std::uint32_t> seen;
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&seen](engine::Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        subItems[0], subItems[1], subItems[2], nullptr);
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(Vec2(200, 300));
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(subItems[0]->getParent(), toggle);

    for (std::uint32_t expected : {1u, 2u, 0u, 1u}) {
        // The selection passes to the shown sub-item; a tap at the toggle's centre always hits.
        EXPECT_EQ(tapAt(200, 300), (Calls{std::to_string((expected + 2) % 3) + ":selected",
                                          std::to_string((expected + 2) % 3) + ":unselected"}));
        RecordingItem* shown = subItems[expected];
        EXPECT_EQ(toggle->getChildrenCount(), 1);
        EXPECT_EQ(shown->getParent(), toggle);
        EXPECT_TRUE(toggle->getContentSize().equals(shown->getContentSize()));
        const Size& size = shown->getContentSize();
        EXPECT_EQ(shown->getPosition(), Vec2(size.width / 2, size.height / 2));
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 0, 1}));
}

TEST_F(MenuItemToggleTest, EnablingReachesEverySubItemAndDisablingStopsTheCycle) {
    RecordingItem* a = RecordingItem::create("a", &calls);
    RecordingItem* b = RecordingItem::create("b", &calls);
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(nullptr, a, b, nullptr);
    toggle->setEnabled(false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    toggle->setEnabled(true);
    EXPECT_TRUE(b->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(MenuItemToggleTest, ToggleWithoutSubItemsStillCallsBack) {
    int called = 0;
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback([&called](engine::Ref*) { ++called; }, nullptr);
    ASSERT_NE(toggle, nullptr);
    toggle->activate();
    toggle->selected();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(toggle->getChildrenCount(), 0);
}

} // namespace
