// Figures against one another: team players running into each other or into a stunned one, the
// winners bumping the losers after the whistle, and the referee and the intruders knocking
// players (and each other) down. Every pair is tested once per ball step, with rectangles only.

#include "game/match/GameScene.h"

#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Sprite.h"
#include "game/match/FigureClash.h"
#include "game/match/Player.h"
#include "game/shell/GameDataManager.h"

namespace {

/// The referee knocks with three times his power.
constexpr float kRefereeStrength = 3.0f;
// playLaugh indexes this table with randomInt(1, 2) − 1.
constexpr const char* kLaughs[2] = {"sound/laught1.wav", "sound/laught2.wav"};

// Only the body boxes are compared; there is no distance or depth test.
bool touches(const Player* a, const Player* b) {
    return a->bodyBox.intersectsRect(b->bodyBox);
}

bool runs(const Player* figure) {
    return figure->state == PlayerState::RUNNING;
}

/// The states in which a player falls over a dog or into a wastebasket.
bool isUpright(const Player* figure) {
    // Wanderers ask for RUNNING alone, not for this wider set.
    switch (figure->state) {
    case PlayerState::RUNNING:
    case PlayerState::CELEBRATING:
    case PlayerState::LOSING:
    case PlayerState::STUNNED: return true;
    default: return false;
    }
}

} // namespace

void GameScene::checkPlayerCollisions() {
    if (flow.state == MatchState::MATCH_OVER) {
        return;
    }
    // For each index i the referee is checked first; if he touches player i of either team, no
    // pair with i first is tried this step. j runs over every other index, so each pair of indexes
    // is tried in both orders.
    for (int i = 0; i < teams.teamSize; ++i) {
        bool skipPairs = false;
        collideRefereeAndTeams(i, skipPairs);
        if (skipPairs) {
            continue;
        }
        for (int j = 0; j < teams.teamSize; ++j) {
            if (j != i) {
                collideTeamPlayers(i, j);
            }
        }
    }
    // The intruders follow the team pairs, so a player already knocked down this step is no longer
    // running or upright and is passed over.
    collideDogs();
    collideWanderers(teams.drunkards);
    collideWanderers(teams.cyclists);
    collideWastebaskets();
}

void GameScene::collideRefereeAndTeams(int i, bool& skipPairs) {
    Player* referee = teams.figures[kRefereeEntry];
    // Only a running referee knocks anyone.
    if (!runs(referee)) {
        return;
    }
    // Team 1 is tried before team 2, and the return after the first touch means a referee touching
    // both players i deals only with team 1's.
    for (int team = 1; team <= 2; ++team) {
        Player* figure = teamFigure(team, i);
        if (!touches(referee, figure)) {
            continue;
        }
        // Touching the referee, this player's pairs wait for the next step.
        skipPairs = true;
        // Only running or stunned players fall, at three times the referee's power (power 10 gives
        // 30). A touch on any other state still skips the pairs.
        if (figure->state == PlayerState::RUNNING || figure->state == PlayerState::STUNNED) {
            knockFigure(figure, referee, kRefereeStrength * referee->power);
            playLaugh();
        }
        return;
    }
}

void GameScene::collideTeamPlayers(int i, int j) {
    // apply reports whether a knock happened. The boxes are only tested once an outcome is set,
    // and for a one-sided outcome p falls with q's power.
    const auto apply = [this](ClashOutcome outcome, Player* p, Player* q) {
        if (outcome == ClashOutcome::None || !touches(p, q)) {
            return false;
        }
        if (outcome == ClashOutcome::Mutual) {
            knockEachOther(p, q);
        } else {
            knockFigure(p, q, q->power);
        }
        return true;
    };
    for (int team = 1; team <= 2; ++team) {
        Player* p = teamFigure(team, i);
        Player* q = teamFigure(team, j);
        apply(sameTeamClash(p->state, q->state), p, q);
    }
    // Same indexes across the teams (the two goalkeepers among them) never meet.
    Player* p1 = teamFigure(1, i);
    Player* p2 = teamFigure(2, i);
    Player* q1 = teamFigure(1, j);
    Player* q2 = teamFigure(2, j);
    const CrossClash clash = crossTeamClash(p1->state, p2->state, q1->state, q2->state);
    // Only one cross pair is tried per call, p1 against q2 or p2 against q1, as team1First says.
    const bool knocked = clash.team1First ? apply(clash.outcome, p1, q2) : apply(clash.outcome, p2, q1);
    // The crash sound needs both an actual knock and the clash's crash flag.
    if (knocked && clash.crash) {
        playCrash();
    }
}

void GameScene::collideDogs() {
    Player* referee = teams.figures[kRefereeEntry];
    for (Player* dog : teams.dogs) {
        // A dog is knocked only while it is running, by a running referee or a running wanderer.
        if (runs(referee) && touches(referee, dog) && runs(dog)) {
            knockFigure(dog, referee, kRefereeStrength * referee->power);
        }
        for (const std::vector<Player*>* kind : {&teams.cyclists, &teams.drunkards}) {
            for (Player* wanderer : *kind) {
                if (runs(wanderer) && touches(wanderer, dog) && runs(dog)) {
                    knockFigure(dog, wanderer, wanderer->power);
                }
            }
        }
        for (int t = 0; t < teams.teamSize; ++t) {
            // runs(dog) is checked at each index because an earlier knock this step may already
            // have felled the dog. Team 1's player at an index is tried before team 2's, and the
            // break after the first upright player felled means one dog fells at most one player
            // per step.
            if (!runs(dog)) {
                continue;
            }
            Player* first = teamFigure(1, t);
            Player* hit = touches(dog, first) ? first : touches(dog, teamFigure(2, t)) ? teamFigure(2, t) : nullptr;
            if (hit != nullptr && isUpright(hit)) {
                knockEachOther(hit, dog);
                playLaugh();
                break;
            }
        }
    }
}

void GameScene::collideWanderers(const std::vector<Player*>& wanderers) {
    for (Player* wanderer : wanderers) {
        // The loop condition stops with a wanderer that is no longer running. The break limits him
        // to one victim per step, and knocking a player leaves his own state as it was.
        for (int t = 0; t < teams.teamSize && runs(wanderer); ++t) {
            Player* first = teamFigure(1, t);
            Player* hit = touches(wanderer, first) ? first : touches(wanderer, teamFigure(2, t)) ? teamFigure(2, t) : nullptr;
            // Only a runner falls; a stunned or celebrating player is stepped round.
            if (hit != nullptr && runs(hit)) {
                knockFigure(hit, wanderer, wanderer->power);
                playLaugh();
                break;
            }
        }
    }
}

void GameScene::collideWastebaskets() {
    Player* referee = teams.figures[kRefereeEntry];
    for (Player* basket : teams.wastebaskets) {
        // A basket falls whatever its own state, unlike a dog, which must be running.
        if (runs(referee) && touches(referee, basket)) {
            knockFigure(basket, referee, kRefereeStrength * referee->power);
        }
        for (const std::vector<Player*>* kind : {&teams.cyclists, &teams.drunkards, &teams.dogs}) {
            for (Player* intruder : *kind) {
                if (runs(intruder) && touches(intruder, basket)) {
                    knockFigure(basket, intruder, intruder->power);
                }
            }
        }
        // The break leaves only the inner loop, so each basket can fell one upright player of each
        // team per step.
        for (int team = 1; team <= 2; ++team) {
            for (int t = 0; t < teams.teamSize; ++t) {
                Player* figure = teamFigure(team, t);
                if (isUpright(figure) && touches(figure, basket)) {
                    knockEachOther(figure, basket);
                    playLaugh();
                    break;
                }
            }
        }
    }
}

void GameScene::knockFigure(Player* victim, Player* attacker, float strength) {
    victim->setImpact(attacker->tier, strength);
    const engine::Vec2 v = victim->body->getPosition();
    const engine::Vec2 a = attacker->body->getPosition();
    // knockLeft is true when the attacker stands to the victim's right. For example, a victim at x
    // 100 and an attacker at 140 give knockLeft true and, for a team player, a flipped sprite.
    victim->knockLeft = a.x > v.x;
    if (victim->isTeamPlayer()) {
        victim->setFlippedX(a.x > v.x);
    }
    // The hit mark goes midway between the two x positions, at the victim's height above his feet
    // and at his own depth.
    showHitEffect(engine::Vec2((v.x + a.x) / 2, v.y + victim->heightAboveFeet()),
                  victim->body->getLocalZOrder());
    if (victim->isTeamPlayer()) {
        showDamageLabel(victim);
    }
    victim->setState(PlayerState::KNOCKED_DOWN);
}

void GameScene::knockEachOther(Player* first, Player* second) {
    // Each figure takes the other's tier and power.
    first->setImpact(second->tier, second->power);
    second->setImpact(first->tier, first->power);
    const engine::Vec2 p = first->body->getPosition();
    const engine::Vec2 q = second->body->getPosition();
    // Equal x counts as the second standing on the left: p.x 200 and q.x 200 give
    // second->knockLeft true and first->knockLeft false.
    const bool secondIsLeft = q.x <= p.x;
    second->knockLeft = secondIsLeft;
    first->knockLeft = !secondIsLeft;
    if (second->isTeamPlayer()) {
        // The left one faces right.
        first->setFlippedX(!secondIsLeft);
        second->setFlippedX(secondIsLeft);
    } else {
        // When the second figure is not a team player, only the first is flipped, and only when
        // the second stands to his right.
        first->setFlippedX(q.x > p.x);
    }
    showHitEffect(engine::Vec2((p.x + q.x) / 2, p.y + first->heightAboveFeet()),
                  first->body->getLocalZOrder());
    // The first figure always gets a damage label; every call in this file passes the team player
    // first.
    showDamageLabel(first);
    if (second->isTeamPlayer()) {
        showDamageLabel(second);
    }
    first->setState(PlayerState::KNOCKED_DOWN);
    second->setState(PlayerState::KNOCKED_DOWN);
}

void GameScene::playLaugh() {
    // Nothing plays while sound effects are off.
    if (screen.dataManager->isFxOn()) {
        playMatchSound(kLaughs[engine::randomInt(1, 2) - 1]);
    }
}
