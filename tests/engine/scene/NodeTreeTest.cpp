// The child list: ordering by local z-order and arrival, the add forms, lookups, removal and
// the name-pattern search.

#include "NodeFixture.h"

#include <map>
#include <string>
#include <vector>

namespace nodetest {
namespace {

using engine::Node;

// Copies the child list into a vector so that EXPECT_EQ can compare the whole order.
std::vector<Node*> childrenOf(const Node* node) {
    return std::vector<Node*>(node->getChildren().begin(), node->getChildren().end());
}

// addChild only appends, so the list keeps arrival order until sortAllChildren runs. The sort
// orders by local z and breaks ties by order of arrival: second (z 0), then first and third (z 1).
// reorderChild gives first a new arrival stamp, so it goes behind third, which has the same z.
TEST_F(NodeTest, ChildrenSortByLocalZThenByArrivalAndAReorderGoesBehindEqualSiblings) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* first = RecordingNode::create("first", &log);
    auto* second = RecordingNode::create("second", &log);
    auto* third = RecordingNode::create("third", &log);
    parent->addChild(first, 1);
    parent->addChild(second, 0);
    parent->addChild(third, 1);
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{first, second, third})) << "sorted lazily";
    EXPECT_LT(first->getOrderOfArrival(), second->getOrderOfArrival());
    EXPECT_LT(second->getOrderOfArrival(), third->getOrderOfArrival());

    parent->sortAllChildren();
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{second, first, third}));

    parent->reorderChild(first, 1);
    parent->sortAllChildren();
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{second, third, first}));

    // setLocalZOrder changes the z but does not move the child; the move happens at the next sort.
    third->setLocalZOrder(-5);
    EXPECT_EQ(third->getLocalZOrder(), -5);
    parent->sortAllChildren();
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{third, second, first}));
}

// The int form of addChild sets the tag and keeps the node's name. The string form sets the name
// and keeps the tag. The plain form keeps the z and name the node already had.
TEST_F(NodeTest, AddFormsSetEitherTheTagOrTheNameAndKeepTheOther) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* tagged = RecordingNode::create("tagged", &log);
    tagged->setName("keeps");
    parent->addChild(tagged, 3, 42);
    EXPECT_EQ(tagged->getTag(), 42);
    EXPECT_EQ(tagged->getName(), "keeps");
    EXPECT_EQ(tagged->getLocalZOrder(), 3);

    auto* named = RecordingNode::create("named", &log);
    named->setTag(7);
    parent->addChild(named, -1, std::string("label"));
    EXPECT_EQ(named->getTag(), 7);
    EXPECT_EQ(named->getName(), "label");

    auto* plain = RecordingNode::create("plain", &log);
    plain->setLocalZOrder(9);
    plain->setName("own");
    parent->addChild(plain);
    EXPECT_EQ(plain->getLocalZOrder(), 9);
    EXPECT_EQ(plain->getName(), "own");
    EXPECT_EQ(plain->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 3);
}

// Both lookups scan the child list in order, so a (added first) wins over b for both the duplicate
// name and the duplicate tag. An unknown key gives null.
TEST_F(NodeTest, LookupsReturnTheFirstMatchInListOrderOrNull) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* a = RecordingNode::create("a", &log);
    auto* b = RecordingNode::create("b", &log);
    parent->addChild(a, 0, std::string("twin"));
    parent->addChild(b, 0, std::string("twin"));
    a->setTag(5);
    b->setTag(5);
    EXPECT_EQ(parent->getChildByName("twin"), a);
    EXPECT_EQ(parent->getChildByName("nobody"), nullptr);
    EXPECT_EQ(parent->getChildByTag(5), a);
    EXPECT_EQ(parent->getChildByTag(6), nullptr);
}

// The count of 3 holds the pending autorelease from create(), our retain and the parent's
// reference. Removing a stranger, a null pointer or an unknown tag or name leaves the list
// unchanged. Removing the child drops only the parent's reference.
TEST_F(NodeTest, ParentHoldsOneReferenceUntilRemovalAndRemovingAStrangerDoesNothing) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* child = RecordingNode::create("child", &log);
    child->retain();  // ours, to watch the count
    parent->addChild(child, 0, 1);
    EXPECT_EQ(child->getReferenceCount(), 3u) << "creation, ours and the parent's";

    auto* stranger = RecordingNode::create("stranger", &log);
    parent->removeChild(stranger);
    parent->removeChild(nullptr);
    parent->removeChildByTag(99);
    parent->removeChildByName("none");
    EXPECT_EQ(parent->getChildrenCount(), 1);

    parent->removeChildByTag(1);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 2u);
    child->release();
}

// After the pool drain the parent holds only our reference, and the child holds ours and the
// parent's. Releasing the parent frees it, which drops its reference to the child and clears the
// child's parent pointer, leaving a count of 1.
TEST_F(NodeTest, DestroyedParentLeavesSurvivingChildrenWithoutAParent) {
    auto* parent = RecordingNode::create("parent", &log);
    auto* child = RecordingNode::create("child", &log);
    parent->addChild(child);
    child->retain();
    parent->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    parent->release();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
}

// All four addChild forms refuse a null child and write a line to stderr that names the parent's
// tag.
TEST_F(NodeTest, NullChildIsIgnoredWithALogLine) {
    auto* parent = RecordingNode::create("parent", &log);
    parent->setTag(3);
    testing::internal::CaptureStderr();
    parent->addChild(nullptr);
    parent->addChild(nullptr, 1);
    parent->addChild(nullptr, 1, 2);
    parent->addChild(nullptr, 1, std::string("x"));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_NE(output.find("Node: a null child is not added (parent tag 3)"), std::string::npos) << output;
}

TEST_F(NodeTest, ChildThatHasAParentIsRefusedAndAssertedInDebugBuilds) {
    auto* first = RecordingNode::create("first", &log);
    auto* second = RecordingNode::create("second", &log);
    auto* child = RecordingNode::create("child", &log);
    first->addChild(child);
    // In debug builds the call must die with this message; in other builds it runs, and the checks
    // below show it refused the child.
    EXPECT_DEBUG_DEATH(second->addChild(child), "must leave its parent");
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0);
}

// The expected string is exactly what getDescription returns, with no closing bracket.
TEST_F(NodeTest, DescriptionNamesTheTagWithoutAClosingBracket) {
    auto* node = RecordingNode::create("node", &log);
    node->setTag(7);
    EXPECT_EQ(node->getDescription(), "<Node | Tag = 7");
}

/// root
///  +- "hero"      +- "hero"
///  |              +- "gun"
///  +- "enemy1"    +- "gun"
///  +- "bad name"  +- "gun"
class NameSearchTest : public NodeTest {
protected:
    // root has no parent. Several nodes share the name "gun", so each node also gets a unique
    // label that the searches report.
    void SetUp() override {
        NodeTest::SetUp();
        root = add(nullptr, "root", "root");
        Node* hero = add(root, "hero", "hero");
        add(hero, "hero", "hero.hero");
        add(hero, "gun", "hero.gun");
        add(add(root, "enemy1", "enemy1"), "gun", "enemy1.gun");
        add(add(root, "bad name", "bad"), "gun", "bad.gun");
    }

    // The label goes to the RecordingNode and into the map; the name is the one the search
    // patterns match.
    Node* add(Node* parent, const std::string& name, const std::string& label) {
        auto* node = RecordingNode::create(label, &log);
        node->setName(name);
        labels[node] = label;
        if (parent != nullptr) {
            parent->addChild(node);
        }
        return node;
    }

    /// The labels of the nodes the search reports, stopping after `limit` of them.
    std::vector<std::string> search(const std::string& pattern, size_t limit = 100) {
        std::vector<std::string> found;
        root->enumerateChildren(pattern, [&](Node* node) {
            found.push_back(labels.at(node));
            return found.size() >= limit;
        });
        return found;
    }

    Node* root = nullptr;
    std::map<Node*, std::string> labels;
};

// Each pattern is searched from root, and results come in walk order. A plain pattern matches
// direct children by their whole name as an expression, so "e.*1" finds enemy1 and "g" finds
// nothing. A leading "//" searches every depth. "gun/.." reports the parent of each match.
TEST_F(NameSearchTest, PatternsSelectByPathRegularExpressionAndDepth) {
    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"hero", {"hero"}},
        {"root", {}},  // the starting node is never a candidate
        {"e.*1", {"enemy1"}},
        {"hero/gun", {"hero.gun"}},
        {"//hero", {"hero", "hero.hero"}},
        {"//gun", {"hero.gun", "enemy1.gun", "bad.gun"}},
        {"gun/..", {"hero.gun", "enemy1.gun"}},  // any letters-and-digits parent, not "bad name"
        {"//", {}},                               // two characters: taken as a plain pattern
        {"g", {}},
        {"[", {}},  // not a valid expression
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.pattern), c.expected) << c.pattern;
    }
}

// With limit 1 the search stops after the first gun, and with limit 2 after the second, so true
// ends the whole search and not just one branch.
TEST_F(NameSearchTest, CallbackReturningTrueStopsTheWholeSearch) {
    EXPECT_EQ(search("//gun", 1), (std::vector<std::string>{"hero.gun"}));
    EXPECT_EQ(search("//gun", 2), (std::vector<std::string>{"hero.gun", "enemy1.gun"}));
}

// The "//" prefix is removed before the expression is checked, yet the log line quotes the pattern
// as it was given.
TEST_F(NameSearchTest, InvalidExpressionIsLogged) {
    testing::internal::CaptureStderr();
    search("//[");
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("Node: enumerateChildren pattern \"//[\" is not a valid expression"), std::string::npos)
        << output;
}

} // namespace
} // namespace nodetest
