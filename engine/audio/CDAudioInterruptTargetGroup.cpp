/*
 * Keeps a list of retained audio objects and forwards mute and enable changes to them, so one
 * group can stand in for many members. A new member is set to the group's current values when
 * added. The setters ignore a value equal to the current one and otherwise push it to each member.
 */
#include "engine/audio/CDAudioInterruptTargetGroup.h"

#include <algorithm>

namespace audio {

namespace {
// Room reserved at creation; more members still fit.
constexpr std::size_t kInitialCapacity = 32;
} // namespace

CDAudioInterruptTargetGroup::CDAudioInterruptTargetGroup() { children_.reserve(kInitialCapacity); }

CDAudioInterruptTargetGroup::~CDAudioInterruptTargetGroup() {
    for (CDAudioInterruptProtocol* member : children_) member->release();
}

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(CDAudioInterruptProtocol* member) {
    member->setMute(mute_);
    member->setEnabled(enabled_);
    member->retain();
    children_.push_back(member);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(CDAudioInterruptProtocol* member) {
    const auto removed = std::remove(children_.begin(), children_.end(), member);
    const auto count = std::distance(removed, children_.end());
    children_.erase(removed, children_.end());
    // A member added twice appears twice and was retained twice, so it is released once for each
    // removed entry.
    for (auto i = count; i > 0; --i) member->release();
}

void CDAudioInterruptTargetGroup::setMute(bool muteValue) {
    // An unchanged value returns early without touching any member.
    if (muteValue == mute_) return;
    mute_ = muteValue;
    for (CDAudioInterruptProtocol* member : children_) member->setMute(muteValue);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    for (CDAudioInterruptProtocol* member : children_) member->setEnabled(enabledValue);
}

} // namespace audio
