/*
 * Implements the modifier base, which holds a reference on its target and keeps its start and end
 * values mirrored in the interpolator, and the static bindings through which the bound faders set,
 * read and stop a sound source, the sound engine or a long audio source. modify is the only entry
 * point. It turns a progress value into a property write through the virtual setTargetProperty,
 * which CDBoundPropertyModifier forwards to its Binding.
 */
#include "engine/audio/CDPropertyModifier.h"

#include "engine/audio/CDLongAudioSource.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDSoundSource.h"

namespace audio {

CDPropertyModifier::CDPropertyModifier(engine::Ref* target, CDInterpolationType type, float startValue,
                                       float endValue)
    : interpolator_(type, startValue, endValue), startValue_(startValue), endValue_(endValue), target_(target)
{
    // A null target is allowed, and the destructor guards its release the same way, so the retain
    // and the release stay paired.
    if (target_ != nullptr) {
        target_->retain();
    }
}

CDPropertyModifier::~CDPropertyModifier()
{
    if (target_ != nullptr) {
        target_->release();
    }
}

void CDPropertyModifier::modify(float progress)
{
    // Example: with start 0 and end 1, a progress of 0.5 writes the curve's value at 0.5. A
    // progress of 1 or 1.3 skips the curve and writes exactly 1, so overshoot never lands past the
    // end value.
    if (progress < 1.0f) {
        setTargetProperty(interpolator_.interpolate(progress));
        return;
    }
    setTargetProperty(endValue_);
    // This is checked on every call at or past 1, so repeated completed calls stop the target
    // again each time.
    if (stopTargetWhenComplete_) {
        stopTarget();
    }
}

void CDPropertyModifier::setStartValue(float value)
{
    // Both copies must change together: modify writes endValue_ at completion and the
    // interpolator's output before it.
    startValue_ = value;
    interpolator_.setStart(value);
}

void CDPropertyModifier::setEndValue(float value)
{
    endValue_ = value;
    interpolator_.setEnd(value);
}

void CDPropertyModifier::setTargetProperty(float) {}

float CDPropertyModifier::getTargetProperty() const
{
    return 0.0f;
}

void CDPropertyModifier::stopTarget() {}

const std::type_info& CDPropertyModifier::allowableType() const
{
    return typeid(engine::Ref);
}

// Bindings.

void CDSoundSourceGainBinding::set(CDSoundSource* source, float value)
{
    source->setGain(value);
}
float CDSoundSourceGainBinding::get(CDSoundSource* source)
{
    return source->gain();
}
void CDSoundSourceGainBinding::stop(CDSoundSource* source)
{
    source->stop();
}

void CDSoundSourcePanBinding::set(CDSoundSource* source, float value)
{
    source->setPan(value);
}
float CDSoundSourcePanBinding::get(CDSoundSource* source)
{
    return source->pan();
}
void CDSoundSourcePanBinding::stop(CDSoundSource* source)
{
    source->stop();
}

void CDSoundSourcePitchBinding::set(CDSoundSource* source, float value)
{
    source->setPitch(value);
}
float CDSoundSourcePitchBinding::get(CDSoundSource* source)
{
    return source->pitch();
}
void CDSoundSourcePitchBinding::stop(CDSoundSource* source)
{
    source->stop();
}

void CDSoundEngineGainBinding::set(CDSoundEngine* engine, float value)
{
    engine->setMasterGain(value);
}
float CDSoundEngineGainBinding::get(CDSoundEngine* engine)
{
    return engine->masterGain();
}
void CDSoundEngineGainBinding::stop(CDSoundEngine* engine)
{
    engine->stopAllSounds();
}

void CDLongAudioSourceVolumeBinding::set(CDLongAudioSource* source, float value)
{
    source->setVolume(value);
}
float CDLongAudioSourceVolumeBinding::get(CDLongAudioSource* source)
{
    return source->volume();
}
void CDLongAudioSourceVolumeBinding::stop(CDLongAudioSource* source)
{
    source->pause();
}

} // namespace audio
