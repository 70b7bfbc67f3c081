#pragma once
// CDPropertyModifier: moves one numeric property of an audio object from a start value to an end
// value along a curve, as its owner reports progress; the faders below bind it to a property.

#include "engine/audio/CDFloatInterpolator.h"
#include "engine/foundation/Ref.h"

#include <typeinfo>

namespace audio {

class CDLongAudioSource;
class CDSoundEngine;
class CDSoundSource;

/// Keeps no clock: each `modify` stands by itself, so progress may come in any order. The base
/// binds to nothing; subclasses say how to set, read and stop their target.
class CDPropertyModifier : public engine::Ref {
public:
    /// Retains the target (which may be null) for the modifier's whole life.
    CDPropertyModifier(engine::Ref* target, CDInterpolationType type, float startValue, float endValue);
    ~CDPropertyModifier() override;

    /// Below 1: sets the property to the curve's value. From 1 on (again on every such call):
    /// sets the end value and, when asked to, stops the target.
    void modify(float progress);

    float startValue() const { return startValue_; }
    void setStartValue(float value);
    float endValue() const { return endValue_; }
    void setEndValue(float value);
    CDInterpolationType interpolationType() const { return interpolator_.interpolationType(); }
    void setInterpolationType(CDInterpolationType type) { interpolator_.setInterpolationType(type); }
    bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
    void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }
    const CDFloatInterpolator& interpolator() const { return interpolator_; }

    // The binding to the target; the base does nothing, reads 0 and accepts any object.
    virtual void setTargetProperty(float value);
    virtual float getTargetProperty() const;
    virtual void stopTarget();
    virtual const std::type_info& allowableType() const;

protected:
    engine::Ref* target() const { return target_; }

private:
    CDPropertyModifier(const CDPropertyModifier&) = delete;
    CDPropertyModifier& operator=(const CDPropertyModifier&) = delete;

    CDFloatInterpolator interpolator_;
    float startValue_;
    float endValue_;
    engine::Ref* target_;
    bool stopTargetWhenComplete_ = false;
};

/// A modifier whose target is a `Target`, bound through `Binding`'s static set, get and stop.
template <class Target, class Binding>
class CDBoundPropertyModifier : public CDPropertyModifier {
public:
    CDBoundPropertyModifier(Target* target, CDInterpolationType type, float startValue, float endValue)
        : CDPropertyModifier(target, type, startValue, endValue) {}

    void setTargetProperty(float value) override { Binding::set(typedTarget(), value); }
    float getTargetProperty() const override { return Binding::get(typedTarget()); }
    void stopTarget() override { Binding::stop(typedTarget()); }
    const std::type_info& allowableType() const override { return typeid(Target); }

private:
    Target* typedTarget() const { return static_cast<Target*>(target()); }
};

// The bindings: which property each fader moves, and how it stops its target.
struct CDSoundSourceGainBinding {
    static void set(CDSoundSource* source, float value);
    static float get(CDSoundSource* source);
    static void stop(CDSoundSource* source);
};
struct CDSoundSourcePanBinding {
    static void set(CDSoundSource* source, float value);
    static float get(CDSoundSource* source);
    static void stop(CDSoundSource* source);
};
struct CDSoundSourcePitchBinding {
    static void set(CDSoundSource* source, float value);
    static float get(CDSoundSource* source);
    static void stop(CDSoundSource* source);
};
/// Stopping the engine stops every effect it plays.
struct CDSoundEngineGainBinding {
    static void set(CDSoundEngine* engine, float value);
    static float get(CDSoundEngine* engine);
    static void stop(CDSoundEngine* engine);
};
/// Stopping music this way pauses it, so that it can be resumed.
struct CDLongAudioSourceVolumeBinding {
    static void set(CDLongAudioSource* source, float value);
    static float get(CDLongAudioSource* source);
    static void stop(CDLongAudioSource* source);
};

using CDSoundSourceFader = CDBoundPropertyModifier<CDSoundSource, CDSoundSourceGainBinding>;
using CDSoundSourcePanner = CDBoundPropertyModifier<CDSoundSource, CDSoundSourcePanBinding>;
using CDSoundSourcePitchBender = CDBoundPropertyModifier<CDSoundSource, CDSoundSourcePitchBinding>;
using CDSoundEngineFader = CDBoundPropertyModifier<CDSoundEngine, CDSoundEngineGainBinding>;
using CDLongAudioSourceFader = CDBoundPropertyModifier<CDLongAudioSource, CDLongAudioSourceVolumeBinding>;

} // namespace audio
