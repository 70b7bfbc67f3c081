/*
 * FadeTo interpolates a node's opacity from the value read at start to a target value. FadeToLimit
 * fixes that target at 255 or 0 as FadeIn and FadeOut. Reversing a limit fade makes the opposite
 * kind and links it, retained, to the fade it came from. At start, the linked fade aims at the
 * opacity the source fade last read, so the source should have started first; otherwise the
 * source's fromOpacity_ still holds its default of 0.
 */
#include "engine/foundation/ActionFade.h"

#include "engine/scene/Node.h"

#include <new>

namespace engine {

FadeTo* FadeTo::create(float durationSeconds, std::uint8_t toOpacity) {
    return createAction(new (std::nothrow) FadeTo(),
                        [=](FadeTo* fade) { return fade->initWithDuration(durationSeconds, toOpacity); });
}

bool FadeTo::initWithDuration(float durationSeconds, std::uint8_t toOpacity) {
    toOpacity_ = toOpacity;
    return ActionInterval::initWithDuration(durationSeconds);
}

FadeTo* FadeTo::clone() const {
    return create(durationSeconds_, toOpacity_);
}

FadeTo* FadeTo::reverse() const {
    return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) {
        fromOpacity_ = target->getOpacity();
    }
}

void FadeTo::update(float progress) {
    if (target_ != nullptr) {
        const float from = fromOpacity_;
        // Example: from 200 to 0 at progress 0.33 gives 133.4, truncated to 133. The difference is
        // computed in float, so fading downward does not wrap.
        target_->setOpacity(static_cast<std::uint8_t>(from + (toOpacity_ - from) * progress));
    }
}

template <std::uint8_t LimitOpacity>
FadeToLimit<LimitOpacity>* FadeToLimit<LimitOpacity>::create(float durationSeconds) {
    return createAction(new (std::nothrow) FadeToLimit(),
                        [=](FadeToLimit* fade) { return fade->initWithDuration(durationSeconds, LimitOpacity); });
}

template <std::uint8_t LimitOpacity>
FadeToLimit<LimitOpacity>::~FadeToLimit() {
    if (reverseAction_ != nullptr) {
        reverseAction_->release();
    }
}

template <std::uint8_t LimitOpacity>
FadeToLimit<LimitOpacity>* FadeToLimit<LimitOpacity>::clone() const {
    return create(durationSeconds_);
}

template <std::uint8_t LimitOpacity>
FadeTo* FadeToLimit<LimitOpacity>::reverse() const {
    // 255 - LimitOpacity maps FadeIn to FadeOut and back; both kinds are instantiated below.
    auto* opposite = FadeToLimit<255 - LimitOpacity>::create(durationSeconds_);
    if (opposite != nullptr) {
        // Retained so that the reverse can still read where this fade started when it runs.
        auto* self = const_cast<FadeToLimit*>(this);
        self->retain();
        opposite->reverseAction_ = self;
    }
    return opposite;
}

template <std::uint8_t LimitOpacity>
void FadeToLimit<LimitOpacity>::startWithTarget(Node* target) {
    // The aim is set before the base start; without a link the fade goes to its limit.
    toOpacity_ = reverseAction_ != nullptr ? reverseAction_->getFromOpacity() : LimitOpacity;
    FadeTo::startWithTarget(target);
}

// These explicit instantiations match the extern declarations, so the member definitions above are
// only compiled for 255 and 0.
template class FadeToLimit<255>;
template class FadeToLimit<0>;

} // namespace engine
