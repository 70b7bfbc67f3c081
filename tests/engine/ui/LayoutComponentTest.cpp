// The layout component's rules (edges, margins, stretching, percentages, percent-only), its
// refresh reaching grandchildren through their parents' components, and the widget's way to it.

#include "engine/ui/Helper.h"
#include "engine/ui/LayoutComponent.h"
#include "tests/engine/ui/LayoutFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::ui::Helper;
using engine::ui::LayoutComponent;
using layouttest::near;
using HEdge = LayoutComponent::HorizontalEdge;
using VEdge = LayoutComponent::VerticalEdge;

// Builds nodes for the layout tests on the widget fixture; the owners hold their component and the
// parents are plain nodes with no component, so only the owner's rules ever move anything.
class LayoutComponentTest : public widgettest::WidgetTest {
protected:
    /// A node of `size` anchored at its centre at `position`, carrying a new component.
    static engine::Node* ownerWithComponent(const engine::Size& size, const engine::Vec2& position,
                                           LayoutComponent** component) {
        engine::Node* owner = eventtest::PlainNode::create();
        // A middle anchor makes the owner's position its centre, so every expected position below
        // is a centre: a left margin of 10 on a 20-wide owner gives x = 20.
        owner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        owner->setContentSize(size);
        owner->setPosition(position);
        *component = LayoutComponent::create();
        // A refused component only records a failure; the out-parameter is still set and the test
        // goes on with it.
        EXPECT_TRUE(owner->addComponent(*component));
        return owner;
    }

    // Parents carry no component, so a refresh of a child's component never changes the parent's
    // size.
    static engine::Node* parentOfSize(const engine::Size& size) {
        engine::Node* parent = eventtest::PlainNode::create();
        parent->setContentSize(size);
        return parent;
    }
};

// Each case gets a new owner and a new parent, so no rule carries over from one case to the next.
TEST_F(LayoutComponentTest, EachEdgeRulePlacesAndSizesTheOwnerInItsParent) {
    // A 300 x 200 parent; the owner is 20 x 10, anchored at its centre at (50, 40). The rules are
    // set before the owner joins the parent, so the percentage setters only store.
    struct Case {
        const char* name;
        // Applied to the new component before the owner has a parent.
        std::function<void(LayoutComponent*)> rules;
        // The expected centre in the 300 x 200 parent after the second refresh.
        engine::Vec2 position;
        engine::Size size;
    };
    const Case cases[] = {
        {"no rules", [](LayoutComponent*) {}, {50, 40}, {20, 10}},
        {"none, stretched by percentages from the low margins",
         [](LayoutComponent* c) {
             // With stretching on, the unenabled percent size still sizes the owner: 0.5 x 300 =
             // 150 and 0.25 x 200 = 50. It is placed from the low margins: x = 10 + 75 = 85, y =
             // 20 + 25 = 45.
             c->setStretchWidthEnabled(true);
             c->setStretchHeightEnabled(true);
             c->setLeftMargin(10);
             c->setBottomMargin(20);
             c->setPercentSize(engine::Vec2(0.5f, 0.25f));
         },
         {85, 45}, {150, 50}},
        {"none, placed and sized by percentages",
         [](LayoutComponent* c) {
             // x = 0.2 x 300 = 60 and y = 0.5 x 200 = 100; size 0.1 x 300 = 30 by 0.2 x 200 = 40.
             c->setPositionPercentX(0.2f);
             c->setPositionPercentXEnabled(true);
             c->setPositionPercentY(0.5f);
             c->setPositionPercentYEnabled(true);
             c->setPercentSize(engine::Vec2(0.1f, 0.2f));
             c->setPercentSizeEnabled(true);
         },
         {60, 100}, {30, 40}},
        {"none, percent only: stretching gives way to the plain percentages",
         [](LayoutComponent* c) {
             // Only the enabled x percentage applies (0.2 x 300 = 60). The percent size was never
             // enabled, so the size stays 20 x 10 despite the stretch.
             c->setStretchWidthEnabled(true);
             c->setPercentSize(engine::Vec2(0.5f, 0.5f));
             c->setPositionPercentX(0.2f);
             c->setPositionPercentXEnabled(true);
             c->setPercentOnlyEnabled(true);
         },
         {60, 40}, {20, 10}},
        {"left and bottom margins",
         [](LayoutComponent* c) {
             // x = 10 + 20 / 2 = 20 and y = 5 + 10 / 2 = 10.
             c->setHorizontalEdge(HEdge::Left);
             c->setVerticalEdge(VEdge::Bottom);
             c->setLeftMargin(10);
             c->setBottomMargin(5);
         },
         {20, 10}, {20, 10}},
        {"left and bottom, sized by percentage and by stretching",
         [](LayoutComponent* c) {
             c->setHorizontalEdge(HEdge::Left);
             c->setVerticalEdge(VEdge::Bottom);
             c->setLeftMargin(10);
             c->setBottomMargin(5);
             // The size becomes 150 x 100, and the low margins place its centre at 10 + 75 = 85
             // and 5 + 50 = 55.
             c->setPercentSize(engine::Vec2(0.5f, 0.5f));
             c->setPercentSizeEnabled(true);
             c->setStretchHeightEnabled(true);
         },
         {85, 55}, {150, 100}},
        {"right and top margins",
         [](LayoutComponent* c) {
             // x = 300 - 10 - 10 = 280 and y = 200 - 20 - 5 = 175.
             c->setHorizontalEdge(HEdge::Right);
             c->setVerticalEdge(VEdge::Top);
             c->setRightMargin(10);
             c->setTopMargin(20);
         },
         {280, 175}, {20, 10}},
        {"right, stretched by percentage",
         [](LayoutComponent* c) {
             c->setHorizontalEdge(HEdge::Right);
             c->setRightMargin(10);
             // Width 0.2 x 300 = 60, whose centre is then 300 - 10 - 30 = 260 from the right
             // margin; the height and y are untouched.
             c->setStretchWidthEnabled(true);
             c->setWidthPercent(0.2f);
         },
         {260, 40}, {60, 10}},
        {"centre by position percentages",
         [](LayoutComponent* c) {
             c->setHorizontalEdge(HEdge::Center);
             c->setVerticalEdge(VEdge::Center);
             // The centre lands at 0.5 x 300 = 150 and 0.25 x 200 = 50 even though the position
             // percentages were never enabled.
             c->setPositionPercentX(0.5f);
             c->setPositionPercentY(0.25f);
         },
         {150, 50}, {20, 10}},
        {"centre, sized by percentages",
         [](LayoutComponent* c) {
             c->setHorizontalEdge(HEdge::Center);
             c->setVerticalEdge(VEdge::Center);
             c->setPositionPercentX(0.5f);
             c->setPositionPercentY(0.25f);
             c->setPercentSize(engine::Vec2(0.1f, 0.1f));
             c->setPercentSizeEnabled(true);
         },
         {150, 50}, {30, 20}},
        {"centre, stretched between the margins",
         [](LayoutComponent* c) {
             // Width 300 - 10 - 30 = 260 and height 200 - 20 - 30 = 150, centred at 10 + 130 = 140
             // and 30 + 75 = 105.
             c->setHorizontalEdge(HEdge::Center);
             c->setVerticalEdge(VEdge::Center);
             c->setStretchWidthEnabled(true);
             c->setStretchHeightEnabled(true);
             c->setLeftMargin(10);
             c->setRightMargin(30);
             c->setTopMargin(20);
             c->setBottomMargin(30);
         },
         {140, 105}, {260, 150}},
        {"centre, margins wider than the parent: no size, at the low margin",
         [](LayoutComponent* c) {
             // 300 - 200 - 150 and 200 - 100 - 150 are both negative, so each is clamped to zero
             // and the centre sits on the left and bottom margins at (200, 150).
             c->setHorizontalEdge(HEdge::Center);
             c->setVerticalEdge(VEdge::Center);
             c->setStretchWidthEnabled(true);
             c->setStretchHeightEnabled(true);
             c->setLeftMargin(200);
             c->setRightMargin(150);
             c->setTopMargin(100);
             c->setBottomMargin(150);
         },
         {200, 150}, {0, 0}},
        {"percent only: edges and margins are skipped",
         [](LayoutComponent* c) {
             // Left and top with margins of 10 would move the owner; percent-only drops them, and
             // with no percentage enabled it stays at (50, 40).
             c->setHorizontalEdge(HEdge::Left);
             c->setVerticalEdge(VEdge::Top);
             c->setLeftMargin(10);
             c->setTopMargin(10);
             c->setPercentOnlyEnabled(true);
         },
         {50, 40}, {20, 10}},
        {"inactive",
         [](LayoutComponent* c) {
             c->setHorizontalEdge(HEdge::Left);
             c->setLeftMargin(10);
             c->setActiveEnabled(false);
         },
         {50, 40}, {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutComponent* component = nullptr;
        engine::Node* owner = ownerWithComponent(engine::Size(20, 10), engine::Vec2(50, 40), &component);
        c.rules(component);
        // Without a parent a refresh changes nothing.
        component->refreshLayout();
        EXPECT_TRUE(near(owner->getPosition(), engine::Vec2(50, 40)));

        // Joining the parent refreshes nothing by itself here; the refresh on the next line
        // applies the stored rules against the 300 x 200 parent.
        parentOfSize(engine::Size(300, 200))->addChild(owner);
        component->refreshLayout();
        EXPECT_TRUE(near(owner->getPosition(), c.position));
        EXPECT_TRUE(owner->getContentSize().equals(c.size))
            << owner->getContentSize().width << " x " << owner->getContentSize().height;
    }
}

// Unlike the cases above, the owner has its parent before the percentage is set, so the setter
// resizes at once and recomputes both margins.
TEST_F(LayoutComponentTest, WidthPercentWithAParentSizesTheOwnerAndMeasuresItsMargins) {
    LayoutComponent* component = nullptr;
    engine::Node* owner = ownerWithComponent(engine::Size(20, 10), engine::Vec2(50, 40), &component);
    parentOfSize(engine::Size(300, 200))->addChild(owner);
    component->setWidthPercent(0.5f);
    EXPECT_TRUE(owner->getContentSize().equals(engine::Size(150, 10)));
    // The margins are measured from the new 150-wide owner around its unchanged centre at 50. Its
    // left edge is at 50 - 75 = -25, past the parent's left side, and the gap on the right is 300
    // - 125 = 175.
    EXPECT_FLOAT_EQ(component->getLeftMargin(), 50 - 75);
    EXPECT_FLOAT_EQ(component->getRightMargin(), 300 - (50 + 75));
}

TEST_F(LayoutComponentTest, DoLayoutReachesGrandchildrenOnlyThroughTheirParentsComponents) {
    // root (300 wide) > child, stretched to half the root's width > grandchild 10 from its right;
    // root > plain node > grandchild of the same rule, whose parent has no component.
    engine::Node* root = parentOfSize(engine::Size(300, 200));
    // The child hugs the left edge at half the root's width, so a wider root widens it and moves
    // its centre.
    LayoutComponent* childRules = nullptr;
    engine::Node* child = ownerWithComponent(engine::Size(20, 10), engine::Vec2(50, 40), &childRules);
    childRules->setHorizontalEdge(HEdge::Left);
    childRules->setStretchWidthEnabled(true);
    childRules->setWidthPercent(0.5f);
    root->addChild(child);

    // A 20-wide node whose centre sits 10 + 10 from its parent's right side.
    const auto rightHugging = [](LayoutComponent** rules) {
        engine::Node* node = ownerWithComponent(engine::Size(20, 10), engine::Vec2(0, 0), rules);
        (*rules)->setHorizontalEdge(HEdge::Right);
        (*rules)->setRightMargin(10);
        return node;
    };
    LayoutComponent* grandchildRules = nullptr;
    engine::Node* grandchild = rightHugging(&grandchildRules);
    child->addChild(grandchild);
    engine::Node* plain = parentOfSize(engine::Size(100, 100));
    root->addChild(plain);
    LayoutComponent* unreachedRules = nullptr;
    engine::Node* unreached = rightHugging(&unreachedRules);
    plain->addChild(unreached);

    // The root is widened after all the rules are set, so only the layout pass can update them.
    root->setContentSize(engine::Size(400, 200));
    Helper::doLayout(root);
    // Half of 400 is 200, centred at 100 from the left edge; the grandchild is then laid out in
    // the 200-wide child at 200 - 20 = 180.
    EXPECT_TRUE(child->getContentSize().equals(engine::Size(200, 10)));
    EXPECT_FLOAT_EQ(child->getPositionX(), 100);
    EXPECT_FLOAT_EQ(grandchild->getPositionX(), 200 - (10 + 10));
    // The plain node has no component, so the pass never reaches its child, which keeps its
    // starting x of 0.
    EXPECT_FLOAT_EQ(unreached->getPositionX(), 0);

    // The switch is static. Turning it back on before checking keeps it from leaking into later
    // tests, and the check shows that a pass made while it was off left the child at 200 wide.
    LayoutComponent::setLayoutSystemActive(false);
    root->setContentSize(engine::Size(300, 200));
    Helper::doLayout(root);
    LayoutComponent::setLayoutSystemActive(true);
    EXPECT_TRUE(child->getContentSize().equals(engine::Size(200, 10)));
}

TEST_F(LayoutComponentTest, WidgetHandsItsSizePercentToTheComponentWhenItManagesTheWidget) {
    engine::Node* parent = parentOfSize(engine::Size(300, 200));
    scene->addChild(parent);
    engine::ui::Widget* widget = layouttest::sizedWidget(engine::Size(20, 10), engine::Vec2::ZERO);
    parent->addChild(widget);

    // Off (the default): the widget's own percentages.
    widget->setSizePercent(engine::Vec2(0.5f, 0.5f));
    // While the widget does not manage a component, setting a size percent neither creates nor
    // attaches one.
    EXPECT_EQ(widget->getComponent(LayoutComponent::kName), nullptr);
    EXPECT_TRUE(widget->getSizePercent().equals(engine::Vec2(0.5f, 0.5f)));

    // Once enabled, the size percent goes through the component: 0.5 x 300 by 0.25 x 200 gives the
    // 150 x 50 checked below.
    widget->setLayoutComponentEnabled(true);
    widget->setSizePercent(engine::Vec2(0.5f, 0.25f));
    // The component returned is the one already attached under its name, owned by the widget, not
    // a second one.
    LayoutComponent* component = widget->ensureLayoutComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(widget->getComponent(LayoutComponent::kName), component);
    EXPECT_EQ(component->getOwner(), widget);
    EXPECT_TRUE(widget->getContentSize().equals(engine::Size(150, 50)));
    EXPECT_FLOAT_EQ(component->getHeightPercent(), 0.25f);
}

} // namespace
