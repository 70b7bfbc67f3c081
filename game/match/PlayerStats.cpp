// The figure's statistics: team stats by side and match mode, tier, type factors, knocks,
// stamina losses and recovery.

#include "game/match/Player.h"

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionProgress.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/MatchFormulas.h"
#include "game/match/PlayerRules.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/SaturatedInt.h"
#include "game/shell/SaveKeys.h"

#include <algorithm>

namespace {

constexpr float kGaugeSeconds = 0.5f;
constexpr float kStaminaFloorShare = 5.0f; // stamina never falls below full / this
constexpr float kHalfTimeShare = 0.3f;
constexpr float kConcededShare = 0.5f;
// The least full stamina a figure has: a team saved with stamina 0 (or less) would otherwise
// divide its run speed, kick and stun by 0.
constexpr float kLeastMaxStamina = 1.0f;

// The floating label of a catch's stamina loss.
constexpr const char* kLossFont = "font/qorvafont.fnt";
const engine::Color3B kLossColour(255, 234, 127);
constexpr float kLossScale = 0.5f;
constexpr float kLossShownSeconds = 1.0f;
constexpr float kLossFadeSeconds = 0.5f;

int savedInt(const SaveKey& key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key.name());
}

} // namespace

void Player::loadTeamStats() {
    // One team-table row, its total raised by `bonus`.
    const auto fromRow = [this](int row, int bonus) {
        const TeamStats& stats = GameContent::teamStats(row);
        const int total = stats.totalPower + bonus;
        teamPow = teamStatFromRow(total, stats.powPercent);
        teamSpeed = teamStatFromRow(total, stats.speedPercent);
        teamStamina = teamStatFromRow(total, stats.staminaPercent);
    };
    const auto fromPvp = [this](const PvpTeamFields& team) {
        teamPow = static_cast<float>(team.power);
        teamSpeed = static_cast<float>(team.speed);
        teamStamina = static_cast<float>(team.stamina);
    };
    const bool exhibition = selectType == MatchMode::TWO_PLAYERS || selectType == MatchMode::VERSUS_COMPUTER;
    if (side == kFirstSide) {
        if (selectType == MatchMode::LEAGUE) {
            // The saved "Tier" is not read: the tier always follows the stats.
            teamIndex = savedInt(SaveKeys::kTierIndex);
            teamPow = static_cast<float>(savedInt(SaveKeys::kPow));
            teamSpeed = static_cast<float>(savedInt(SaveKeys::kSpeed));
            teamStamina = static_cast<float>(savedInt(SaveKeys::kStamina));
        } else if (exhibition) {
            fromRow(team1pType, 0);
        } else if (selectType == MatchMode::PVP) {
            fromPvp(pvpExchange->ownTeam);
        }
    } else if (side == kSecondSide) {
        if (selectType == MatchMode::LEAGUE) {
            teamIndex = savedInt(SaveKeys::kEnemyType);
            fromRow(teamIndex, leagueVictoryBonus(savedInt(SaveKeys::kVictory)));
        } else if (exhibition) {
            fromRow(team2pType, 0);
        } else if (selectType == MatchMode::PVP) {
            fromPvp(pvpExchange->opponentTeam);
        }
    }
    setTierFromPower(saturatedInt(teamPow + teamSpeed + teamStamina));
}

void Player::applyTypeFactors() {
    const PlayerTypeStats& factors = GameContent::playerTypeStats(static_cast<int>(type));
    power = teamPow * factors.powerFactor;
    speed = teamSpeed * factors.speedFactor;
    maxStamina = std::max(teamStamina * factors.staminaFactor, kLeastMaxStamina);
    stamina = maxStamina;
    kickDivisor = factors.kickDivisor;
    runSpeed = runSpeedFactor(speed, stamina, maxStamina);
}

void Player::setTierFromPower(int total) {
    tier = tierFromTotalPower(total);
}

void Player::setImpact(int attackerTier, float strength) {
    knockHeight = knockHeightFor(strength);
    knockDuration = knockDurationFor(strength);
    const float keeperFactor = isGoalkeeper() ? GameContent::ballKind(ballKind).goalkeeperFactor : 1.0f;
    damage = knockDamage(strength, attackerTier, tier, isGoalkeeper(), keeperFactor);
}

void Player::loseStaminaOnCatch() {
    const float loss = catchStaminaLoss(power);
    stamina -= loss;

    // The label shows the whole loss, even the part the floor takes back.
    const std::string text = engine::StringUtils::format("-%1.f", loss);
    if (engine::Label* label = engine::Label::createWithBMFont(kLossFont, text, engine::TextHAlignment::LEFT)) {
        // Halfway up the figure, measured from the feet: the clear rows under them would pull the
        // picture's own middle down.
        label->setPosition(body->getContentSize().width / 2, kFootMargin + heightAboveFeet() / 2);
        label->setColor(kLossColour);
        label->setScale(kLossScale);
        body->addChild(label);
        label->runAction(engine::Sequence::create(engine::DelayTime::create(kLossShownSeconds),
                                                  engine::FadeOut::create(kLossFadeSeconds),
                                                  engine::RemoveSelf::create(true), nullptr));
    }

    applyStaminaFloor();
    showStaminaOnGauge();
    runSpeed = runSpeedFactor(speed, stamina, maxStamina);
}

void Player::recoverStamina(int kind) {
    stamina += maxStamina * (kind == kHalfTimeRecovery ? kHalfTimeShare : kConcededShare);
    stamina = std::min(stamina, maxStamina);
    showStaminaOnGauge();
    runSpeed = restedRunSpeed(speed, stamina, maxStamina, scale);
}

void Player::applyStaminaFloor() {
    const float floor = maxStamina / kStaminaFloorShare;
    if (stamina < floor) {
        stamina = floor;
    }
}

void Player::showStaminaOnGauge() {
    if (gaugeBar != nullptr) {
        gaugeBar->runAction(engine::ProgressTo::create(kGaugeSeconds, stamina * 100.0f / maxStamina));
    }
}
