// The protected child list: hidden from the public child operations, walked and drawn around the
// ordinary children, following the life cycle and the colour cascade.

#include "NodeFixture.h"

#include "engine/scene/ProtectedNode.h"

#include <vector>

namespace nodetest {
namespace {

using engine::Mat4;
using engine::Node;

/// A protected node that logs its draw and its enter and exit.
class RecordingProtectedNode : public engine::ProtectedNode {
public:
    // Allocates and autoreleases, so the current autorelease pool holds the only reference until a
    // parent retains the node.
    static RecordingProtectedNode* create(Log* log) {
        auto* node = new RecordingProtectedNode(log);
        node->autorelease();
        return node;
    }
    // Logs before calling the base, so the widget's entry precedes its children's in the log.
    void onEnter() override {
        log_->push_back("widget:enter");
        ProtectedNode::onEnter();
    }
    // Logging before the base puts the widget's exit ahead of its children's exits.
    void onExit() override {
        log_->push_back("widget:exit");
        ProtectedNode::onExit();
    }
    // Replaces drawing with a log entry, which shows where the node itself draws among its
    // ordinary and protected children.
    void draw(engine::Renderer*, const Mat4&, std::uint32_t) override { log_->push_back("widget:draw"); }

private:
    explicit RecordingProtectedNode(Log* log) : log_(log) {}
    // Not owned; it points at the fixture's log.
    Log* log_;
};

TEST_F(NodeTest, ProtectedChildIsInvisibleToThePublicChildOperations) {
    auto* widget = RecordingProtectedNode::create(&log);
    auto* part = RecordingNode::create("part", &log);
    part->setName("part");
    // The third argument is the tag, which getProtectedChildByTag finds and the public lookups do
    // not.
    widget->addProtectedChild(part, 0, 5);
    EXPECT_EQ(part->getParent(), widget);
    EXPECT_EQ(widget->getProtectedChildByTag(5), part);

    EXPECT_EQ(widget->getChildrenCount(), 0);
    EXPECT_TRUE(widget->getChildren().empty());
    EXPECT_EQ(widget->getChildByTag(5), nullptr);
    EXPECT_EQ(widget->getChildByName("part"), nullptr);
    int found = 0;
    widget->enumerateChildren("//part", [&](Node*) {
        ++found;
        return false;
    });
    EXPECT_EQ(found, 0);
    // Neither public removal touches the protected list, so the part is still found by tag
    // afterwards.
    widget->removeAllChildren();
    widget->removeChild(part);
    EXPECT_EQ(widget->getProtectedChildByTag(5), part);

    widget->removeProtectedChildByTag(5);
    EXPECT_EQ(widget->getProtectedChildByTag(5), nullptr);
    // Removing by tag also clears the part's parent.
    EXPECT_EQ(part->getParent(), nullptr);
}

TEST_F(NodeTest, ProtectedChildrenDrawBetweenTheOrdinaryOnesAroundTheNode) {
    auto* widget = RecordingProtectedNode::create(&log);
    widget->addChild(RecordingNode::create("ordinary0", &log), 0);
    widget->addProtectedChild(RecordingNode::create("protected0", &log), 0);
    widget->addChild(RecordingNode::create("ordinary-1", &log), -1);
    widget->addProtectedChild(RecordingNode::create("protected-1", &log), -1);
    widget->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    // At each z the ordinary child draws before the protected one for negative z and after it for
    // z 0, with the widget itself between the negative and non-negative groups.
    EXPECT_EQ(log, (Log{"ordinary-1:draw", "protected-1:draw", "widget:draw", "protected0:draw", "ordinary0:draw"}));

    log.clear();
    widget->setVisible(false);
    widget->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    // An invisible node draws neither itself nor any child of either list.
    EXPECT_EQ(log, Log{});
}

TEST_F(NodeTest, ProtectedChildrenFollowTheDisplayedOpacityWhetherOrNotItCascades) {
    auto* widget = RecordingProtectedNode::create(&log);
    auto* ordinary = RecordingNode::create("ordinary", &log);
    auto* part = RecordingNode::create("part", &log);
    widget->addChild(ordinary);
    widget->addProtectedChild(part);
    widget->setOpacity(128);
    widget->setColor(engine::Color3B(0, 255, 255));
    // Protected children take the widget's displayed opacity and colour with no cascade enabled,
    // while ordinary ones stay at white and 255.
    EXPECT_EQ(part->getDisplayedOpacity(), 128);
    EXPECT_EQ(part->getDisplayedColor(), engine::Color3B(0, 255, 255));
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255);
    EXPECT_EQ(ordinary->getDisplayedColor(), engine::Color3B::WHITE);

    widget->setCascadeOpacityEnabled(true);
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 128);
    widget->setCascadeOpacityEnabled(false);
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255);
    EXPECT_EQ(part->getDisplayedOpacity(), 255) << "turning the cascade off resets both lists";
}

TEST_F(NodeTest, ProtectedChildrenEnterAfterTheNodeRunsAndLeaveAfterItStopped) {
    auto* widget = RecordingProtectedNode::create(&log);
    auto* ordinary = RecordingNode::create("ordinary", &log);
    auto* part = RecordingNode::create("part", &log);
    widget->addChild(ordinary);
    widget->addProtectedChild(part);
    std::vector<bool> widgetRunningSeenByPart;
    part->onEnterHook = [&] { widgetRunningSeenByPart.push_back(widget->isRunning()); };
    part->onExitHook = [&] { widgetRunningSeenByPart.push_back(widget->isRunning()); };

    // Called directly, with no scene: the widget logs first, then its ordinary children, then its
    // protected ones. The part sees the widget running at enter and already stopped at exit.
    widget->onEnter();
    widget->onExit();
    EXPECT_EQ(log, (Log{"widget:enter", "ordinary:enter", "part:enter", "widget:exit", "ordinary:exit", "part:exit"}));
    EXPECT_EQ(widgetRunningSeenByPart, (std::vector<bool>{true, false}));

    widget->onEnter();
    log.clear();
    auto* late = RecordingNode::create("late", &log);
    widget->addProtectedChild(late);
    EXPECT_EQ(log, (Log{"late:enter"})) << "a running node enters a new protected child at once";
    EXPECT_TRUE(late->isRunning());
    log.clear();
    widget->removeProtectedChild(late);
    // Removal runs the child's full leave sequence, ending in cleanup.
    EXPECT_EQ(log, (Log{"late:exitTransitionStarted", "late:exit", "late:cleanup"}));
    widget->onExit();
}

TEST_F(NodeTest, ProtectedChildrenSortByLocalZThenArrival) {
    auto* widget = RecordingProtectedNode::create(&log);
    auto* a = RecordingNode::create("a", &log);
    auto* b = RecordingNode::create("b", &log);
    auto* c = RecordingNode::create("c", &log);
    widget->addProtectedChild(a, 1);
    widget->addProtectedChild(b, 0);
    widget->addProtectedChild(c, 1);
    // Reordering to the same z still gives a a later arrival, so it now follows c. With no
    // negative z the widget draws first, then b at z 0.
    widget->reorderProtectedChild(a, 1);
    widget->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (Log{"widget:draw", "b:draw", "c:draw", "a:draw"}));
}

} // namespace
} // namespace nodetest
