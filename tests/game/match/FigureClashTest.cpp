/*
 * Checks the rules that decide what happens when two figures collide, as tables of figure states
 * and expected outcomes. sameTeamClash takes two team mates, and the order of its arguments
 * matters. crossTeamClash takes two figures from each team, reports the outcome of the first rule
 * that matches, which team's figure comes first and whether the pairing counts as the crash.
 */
#include "game/match/FigureClash.h"

#include <gtest/gtest.h>

namespace {

using S = PlayerState;
using O = ClashOutcome;

// A running figure knocks a stunned mate down, but with the order swapped nothing happens.
TEST(FigureClash, TeamMatesByTheirStates) {
    const struct {
        S p;
        S q;
        O outcome;
    } cases[] = {
        {S::RUNNING, S::RUNNING, O::Mutual},          {S::RUNNING, S::STUNNED, O::FirstKnocked},
        {S::STUNNED, S::RUNNING, O::None},            {S::KNOCKED_DOWN, S::STUNNED, O::Mutual},
        {S::CELEBRATING, S::CELEBRATING, O::Mutual},  {S::CELEBRATING, S::STUNNED, O::FirstKnocked},
        {S::STUNNED, S::STUNNED, O::Mutual},          {S::STUNNED, S::KNOCKED_DOWN, O::Mutual},
        {S::RUNNING, S::READY, O::None},              {S::LOSING, S::LOSING, O::None},
        {S::KNOCKED_DOWN, S::KNOCKED_DOWN, O::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameTeamClash(c.p, c.q), c.outcome) << int(c.p) << " " << int(c.q);
    }
}

// P1 and P2 are team 1's figures and Q1 and Q2 are team 2's.
TEST(FigureClash, AcrossTheTeamsTheFirstMatchingRuleDecides) {
    const struct {
        S p1, p2, q1, q2;
        O outcome;
        bool team1First;
        bool crash;
    } cases[] = {
        {S::READY, S::RUNNING, S::RUNNING, S::READY, O::Mutual, false, false},
        {S::READY, S::CELEBRATING, S::LOSING, S::READY, O::Mutual, false, false},     // silent
        {S::RUNNING, S::READY, S::READY, S::STUNNED, O::FirstKnocked, true, false},
        {S::CELEBRATING, S::READY, S::READY, S::LOSING, O::Mutual, true, true},      // the crash
        {S::READY, S::RUNNING, S::STUNNED, S::READY, O::FirstKnocked, false, false},
        {S::READY, S::KNOCKED_DOWN, S::STUNNED, S::READY, O::Mutual, false, false},
        {S::READY, S::STUNNED, S::KNOCKED_DOWN, S::READY, O::Mutual, false, false},
        // Rule 1 holds for P2 and Q1, so P1 against a stunned Q2 is not tried in this (i, j).
        {S::RUNNING, S::RUNNING, S::RUNNING, S::STUNNED, O::Mutual, false, false},
        {S::READY, S::READY, S::READY, S::READY, O::None, false, false},
    };
    for (const auto& c : cases) {
        const CrossClash clash = crossTeamClash(c.p1, c.p2, c.q1, c.q2);
        EXPECT_EQ(clash.outcome, c.outcome);
        // For no clash the other two flags carry no expectation and are not compared.
        if (c.outcome != O::None) {
            EXPECT_EQ(clash.team1First, c.team1First);
            EXPECT_EQ(clash.crash, c.crash);
        }
    }
}

} // namespace
