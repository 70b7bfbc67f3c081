/*
 * Tests CDFloatInterpolator's curves against a table of values, then the property modifiers that
 * apply a curve to a target. The targets are a music source's volume, the engine's master gain,
 * and a sound source's gain, pan and pitch. Each modifier holds a reference to its target for its
 * whole life. When set to stop on completion, a modifier reaching progress 1 pauses music or stops
 * sounds.
 */
#include "engine/audio/CDPropertyModifier.h"

#include "engine/audio/CDLongAudioSource.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDSoundSource.h"
#include "tests/engine/audio/AudioManagerFixture.h"
#include "tests/engine/audio/SoundEngineFixture.h"

#include <cmath>
#include <limits>

namespace {

using audio::CDFloatInterpolator;
using audio::CDInterpolationType;

TEST(FloatInterpolatorTest, TheThreeCurvesAtATableOfPoints)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        CDInterpolationType type;
        float start;
        float end;
        float progress;
        float expected;
    };
    // LINEAR from 2 to 1 at 0.25 gives 2 + (1 − 2) × 0.25 = 1.75. Progress past 1 gives the end,
    // but negative progress is not clamped. S_CURVE at 0.25 gives 3·0.25² − 2·0.25³ = 0.15625. The
    // falling EXPONENTIAL halves for every tenth of progress: 0.5 at 0.1 and 0.03125 at 0.5. An
    // unknown type stays at the start until progress reaches 1.
    const Case cases[] = {
        {CDInterpolationType::LINEAR, 0.0f, 1.0f, 0.0f, 0.0f},
        {CDInterpolationType::LINEAR, 0.0f, 1.0f, 0.25f, 0.25f},
        {CDInterpolationType::LINEAR, 2.0f, 1.0f, 0.25f, 1.75f},
        {CDInterpolationType::LINEAR, 0.0f, 1.0f, 1.5f, 1.0f},
        {CDInterpolationType::LINEAR, 0.0f, 1.0f, -0.5f, -0.5f},
        {CDInterpolationType::S_CURVE, 0.0f, 1.0f, 0.5f, 0.5f},
        {CDInterpolationType::S_CURVE, 0.0f, 1.0f, 0.25f, 0.15625f},
        {CDInterpolationType::S_CURVE, 0.0f, 1.0f, 0.75f, 0.84375f},
        {CDInterpolationType::S_CURVE, 1.0f, 0.0f, 0.25f, 0.84375f},
        // Rising: slow start, 0.999 of the way just below the end, then the end itself.
        {CDInterpolationType::EXPONENTIAL, 0.0f, 1.0f, 0.0f, 0.0f},
        {CDInterpolationType::EXPONENTIAL, 0.0f, 1.0f, 0.5f, 0.03025f},
        {CDInterpolationType::EXPONENTIAL, 0.0f, 1.0f, 0.99999994f, 0.999f},
        {CDInterpolationType::EXPONENTIAL, 0.0f, 1.0f, 1.0f, 1.0f},
        // Falling: fast start.
        {CDInterpolationType::EXPONENTIAL, 1.0f, 0.0f, 0.0f, 1.0f},
        {CDInterpolationType::EXPONENTIAL, 1.0f, 0.0f, 0.5f, 0.03125f},
        {CDInterpolationType::EXPONENTIAL, 1.0f, 0.0f, 0.1f, 0.5f},
        // From 1 on, and for a NaN progress, every curve gives its end.
        {CDInterpolationType::S_CURVE, 0.0f, 1.0f, nan, 1.0f},
        {CDInterpolationType::EXPONENTIAL, 1.0f, 0.0f, 1.0f, 0.0f},
        {static_cast<CDInterpolationType>(7), 0.0f, 1.0f, 0.5f, 0.0f},
        {static_cast<CDInterpolationType>(7), 0.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const CDFloatInterpolator interpolator(c.type, c.start, c.end);
        EXPECT_NEAR(interpolator.interpolate(c.progress), c.expected, 1e-6)
            << "type " << static_cast<int>(c.type) << " from " << c.start << " to " << c.end << " at "
            << c.progress;
    }
}

TEST(PropertyModifierTest, NewStartAndEndValuesReachTheCurveAndTheTargetIsHeldForLife)
{
    auto* target = new audio::CDLongAudioSource();
    // The fader takes a reference on its target, which brings the count to 2.
    auto* fader = new audio::CDLongAudioSourceFader(target, CDInterpolationType::LINEAR, 0.0f, 1.0f);
    EXPECT_EQ(target->getReferenceCount(), 2u);
    fader->setStartValue(0.2f);
    fader->setEndValue(0.6f);
    // After the new endpoints, 0.2 + (0.6 − 0.2) × 0.5 = 0.4, which is written to the music
    // volume.
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(target->volume(), 0.4f);
    EXPECT_FLOAT_EQ(fader->getTargetProperty(), 0.4f);
    // Progress 3 is clamped to the end value, 0.6.
    fader->modify(3.0f);
    EXPECT_FLOAT_EQ(target->volume(), 0.6f);
    EXPECT_TRUE(fader->allowableType() == typeid(audio::CDLongAudioSource));
    fader->release();
    // Releasing the fader gives up its reference on the target.
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

class LongAudioSourceFaderTest : public audiomanagertest::MusicTest {};

TEST_F(LongAudioSourceFaderTest, CompletingAFadeOutPausesTheMusicSoThatItCanResume)
{
    auto* source = new audio::CDLongAudioSource();
    source->load(music);
    source->play();
    auto* fader = new audio::CDLongAudioSourceFader(source, CDInterpolationType::LINEAR, 1.0f, 0.0f);
    fader->setStopTargetWhenComplete(true);
    // At progress 0.75, 1 + (0 − 1) × 0.75 = 0.25, and the music keeps playing.
    fader->modify(0.75f);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->isPlaying());

    // At completion the music is paused rather than stopped, so resume can continue it.
    fader->modify(1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->paused());
    source->resume();
    EXPECT_TRUE(source->isPlaying());
    fader->release();
    source->release();
}

class SoundFaderTest : public soundenginetest::SoundEngineTest {};

TEST_F(SoundFaderTest, CompletingAnEngineFadeStopsEveryEffect)
{
    ASSERT_TRUE(loadTone(0));
    const ALuint first = play(0, 0, true);
    const ALuint second = play(0, 0, true);
    ASSERT_TRUE(isPlaying(first) && isPlaying(second));

    auto* fader = new audio::CDSoundEngineFader(soundEngine, CDInterpolationType::EXPONENTIAL, 1.0f, 0.0f);
    fader->setStopTargetWhenComplete(true);
    // The falling exponential at 0.5 gives 2⁻⁵ = 0.03125 as the master gain.
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(soundEngine->masterGain(), 0.03125f);
    EXPECT_TRUE(isPlaying(first));
    // When the engine fader completes, it stops every sound as well as reaching zero gain.
    fader->modify(1.0f);
    EXPECT_EQ(soundEngine->masterGain(), 0.0f);
    EXPECT_FALSE(isPlaying(first));
    EXPECT_FALSE(isPlaying(second));
    fader->release();
}

TEST_F(SoundFaderTest, SourceModifiersMoveGainPanAndPitchOfTheirHandle)
{
    ASSERT_TRUE(loadTone(0));
    audio::CDSoundSource* source = soundEngine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    audio::CDPropertyModifier* modifiers[] = {
        new audio::CDSoundSourceFader(source, CDInterpolationType::LINEAR, 1.0f, 0.0f),
        new audio::CDSoundSourcePanner(source, CDInterpolationType::LINEAR, -1.0f, 1.0f),
        new audio::CDSoundSourcePitchBender(source, CDInterpolationType::LINEAR, 1.0f, 2.0f),
    };
    for (audio::CDPropertyModifier* modifier : modifiers) {
        // At 0.25 the gain goes from 1 to 0.75, the pan from −1 to −0.5, and the pitch from 1 to
        // 1.25.
        modifier->modify(0.25f);
    }
    EXPECT_FLOAT_EQ(source->gain(), 0.75f);
    EXPECT_FLOAT_EQ(source->pan(), -0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.25f);

    source->play();
    modifiers[2]->setStopTargetWhenComplete(true);
    // Completion stops the source, even though this modifier only bends pitch.
    modifiers[2]->modify(1.0f);
    EXPECT_FALSE(source->isPlaying());
    // The modifiers hold references to the handle, so they are released before the handle itself.
    for (audio::CDPropertyModifier* modifier : modifiers) {
        modifier->release();
    }
    source->release();
}

} // namespace
