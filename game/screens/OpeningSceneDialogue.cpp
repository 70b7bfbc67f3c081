/*
 * Runs the opening scene's dialogue one tap at a time. Each touch asks tapStory what the current
 * dialogueStep allows: nothing, popping one speaker's bubble, or leaving the scene. A pop hides
 * the other speaker's bubble and line and animates the speaker's bubble. After kBubblePopSeconds
 * it calls advanceDialogue, which asks advanceStory for the next step and writes that line into
 * the speaker's label. dialogueStep is the state both paths read and move forward, and onExit
 * tears the screen down through ScreenFrame::cleanUp.
 */
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/SelectScene.h"
#include "game/screens/StorySteps.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"

namespace {

constexpr float kPopScale = 2.2f;
constexpr float kPopUpSeconds = 0.1f;
constexpr float kPopBackSeconds = 0.05f;

// Speaker A maps to slot 0 and every other speaker to slot 1 of bubbles and lines, so 1 - index is
// always the other speaker's slot.
int speakerIndex(StorySpeaker speaker) {
    return speaker == StorySpeaker::A ? 0 : 1;
}

} // namespace

void OpeningScene::onEnter() {
    Layer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing keeps a tap that began here from also reaching listeners below this layer.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool OpeningScene::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // tapStory gets the current step and the last step of this eventType's story, and returns the
    // action together with the step to move to.
    const StoryTap tap = tapStory(dialogueStep, storyLastStep(eventType));
    switch (tap.action) {
    case StoryTapAction::IGNORED:
        break;
    case StoryTapAction::POP_BUBBLE: {
        // The new step is stored at once, so a tap during the pop is judged against it rather than
        // the old one.
        dialogueStep = tap.step;
        const int speaker = speakerIndex(tap.speaker);
        // Only the other speaker's bubble and line are hidden here; this speaker's line is left to
        // advanceDialogue.
        bubbles[1 - speaker]->setOpacity(0);
        lines[1 - speaker]->setOpacity(0);
        engine::Sprite* bubble = bubbles[speaker];
        bubble->setOpacity(255);
        // Resetting to scale 1 makes every pop start from the same size: up to kPopScale in 0.1 s,
        // then back to ScreenFrame::kPictureScale in 0.05 s.
        bubble->setScale(1);
        bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopUpSeconds, kPopScale),
                                                   engine::ScaleTo::create(kPopBackSeconds, ScreenFrame::kPictureScale),
                                                   nullptr));
        // The delayed call is an action on this layer, so onExit's cleanUp stops it if the scene
        // is left before it runs.
        ScreenFrame::runAfter(this, kBubblePopSeconds, [this] { advanceDialogue(); });
        break;
    }
    case StoryTapAction::LEAVE:
        dialogueStep = tap.step;
        // storyExit chooses the next screen from the event type: the title for TITLE, the select
        // screen otherwise.
        engine::Director::getInstance()->replaceScene(storyExit(eventType) == StoryExit::TITLE
                                                          ? TitleScene::createScene()
                                                          : SelectScene::createScene());
        break;
    }
    // Every touch is claimed, including ignored ones.
    return true;
}

void OpeningScene::advanceDialogue() {
    const StoryAdvance advance = advanceStory(dialogueStep);
    // When advanceStory shows nothing, the step and both labels stay as they were.
    if (!advance.shows) {
        return;
    }
    dialogueStep = advance.step;
    engine::Label* line = lines[speakerIndex(advance.speaker)];
    // The line text depends on the event type, the line number from advanceStory and the language
    // chosen at the time of the call.
    line->setString(
        GameContent::storyLine(eventType, advance.line, GameDataManager::getInstance()->getLanguageIndex()));
    line->setOpacity(255);
}

void OpeningScene::onExit() {
    // Cleanup runs before Layer::onExit, so pending actions and children go while the layer is
    // still entered.
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}
