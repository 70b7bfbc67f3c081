#pragma once
// FadeTo, FadeIn and FadeOut: timed changes of a node's opacity.

#include "engine/foundation/ActionInterval.h"

#include <cstdint>

namespace engine {

/// Takes its target's opacity (0..255) from its value at start to `toOpacity`; each step's
/// value is truncated toward zero. Not reversible.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float durationSeconds, std::uint8_t toOpacity);

    FadeTo* clone() const override;
    /// Null.
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

    /// The opacity read from the target at the last start.
    std::uint8_t getFromOpacity() const { return fromOpacity_; }

protected:
    FadeTo() = default;
    bool initWithDuration(float durationSeconds, std::uint8_t toOpacity);

    std::uint8_t toOpacity_ = 0;
    std::uint8_t fromOpacity_ = 0;
};

/// A fade to full opacity (`FadeIn`, 255) or to none (`FadeOut`, 0). Each reverses into the
/// other, and a fade made by reversing goes back to the opacity the fade it reverses started
/// from; it keeps that fade alive for the purpose.
template <std::uint8_t LimitOpacity>
class FadeToLimit final : public FadeTo {
public:
    static FadeToLimit* create(float durationSeconds);

    ~FadeToLimit() override;

    /// A new fade of the same kind, with no link to a reversed fade.
    FadeToLimit* clone() const override;
    /// The opposite fade, going back to where this one starts.
    FadeTo* reverse() const override;
    /// Aims at the reversed fade's starting opacity when there is one, else at the limit.
    void startWithTarget(Node* target) override;

private:
    template <std::uint8_t>
    friend class FadeToLimit;

    FadeToLimit() = default;

    FadeTo* reverseAction_ = nullptr;  // retained
};

using FadeIn = FadeToLimit<255>;
using FadeOut = FadeToLimit<0>;
extern template class FadeToLimit<255>;
extern template class FadeToLimit<0>;

} // namespace engine
