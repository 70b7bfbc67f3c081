/*
 * Decides clashes from figure states alone: sameTeamClash looks up the ordered pair (P, Q) in a
 * fixed table, and crossTeamClash tests six rules in a fixed order. Order matters in both, since
 * swapping P and Q can change the outcome or remove it.
 */
#include "game/match/FigureClash.h"

namespace {

using S = PlayerState;

} // namespace

ClashOutcome sameTeamClash(PlayerState p, PlayerState q) {
    const struct {
        S p;
        S q;
        ClashOutcome outcome;
    } table[] = {
        {S::RUNNING, S::RUNNING, ClashOutcome::Mutual},
        {S::RUNNING, S::STUNNED, ClashOutcome::FirstKnocked},
        {S::KNOCKED_DOWN, S::STUNNED, ClashOutcome::Mutual},
        {S::CELEBRATING, S::CELEBRATING, ClashOutcome::Mutual},
        {S::CELEBRATING, S::STUNNED, ClashOutcome::FirstKnocked},
        {S::STUNNED, S::STUNNED, ClashOutcome::Mutual},
        {S::STUNNED, S::KNOCKED_DOWN, ClashOutcome::Mutual},
    };
    // Pairs are ordered: (RUNNING, STUNNED) knocks P down, while (STUNNED, RUNNING) is not listed
    // and gives None.
    for (const auto& row : table) {
        if (row.p == p && row.q == q) {
            return row.outcome;
        }
    }
    return ClashOutcome::None;
}

CrossClash crossTeamClash(PlayerState p1, PlayerState p2, PlayerState q1, PlayerState q2) {
    // The first matching rule returns, so p2 and q1 both RUNNING wins even when p1 RUNNING against
    // q2 STUNNED would also hold.
    if (p2 == S::RUNNING && q1 == S::RUNNING) {
        return {ClashOutcome::Mutual, false, false};
    }
    if (p2 == S::CELEBRATING && q1 == S::LOSING) {
        return {ClashOutcome::Mutual, false, false};
    }
    if (p1 == S::RUNNING && q2 == S::STUNNED) {
        return {ClashOutcome::FirstKnocked, true, false};
    }
    if (p1 == S::CELEBRATING && q2 == S::LOSING) {
        return {ClashOutcome::Mutual, true, true};
    }
    if (p2 == S::RUNNING && q1 == S::STUNNED) {
        return {ClashOutcome::FirstKnocked, false, false};
    }
    if ((p2 == S::KNOCKED_DOWN && q1 == S::STUNNED) ||
        (p2 == S::STUNNED && (q1 == S::STUNNED || q1 == S::KNOCKED_DOWN))) {
        return {ClashOutcome::Mutual, false, false};
    }
    // No rule matched: None with both flags false.
    return {};
}
