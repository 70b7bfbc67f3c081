#pragma once
// The developer's way into a match (the program's "--start match"): the match screen opened
// straight from the saved values, so it can be played and looked at without the career screens.

namespace engine {
class Scene;
}

/// The match of the saved values. A league match (a fresh data folder's "SelectType" 0) whose
/// campaign team was never written ("POW", "SPEED" and "STEMINA" all 0) has no side to field:
/// then the saved values first become a 1P vs CPU match of table teams 0 and 8 in formations 0 and 1 ("SelectType" 2,
/// "1pType" 0, "2pType" 8, "1pFormation" 0, "2pFormation" 1, and the hair of both sides' three
/// featured figures), with one log line. Null when the screen cannot be built.
engine::Scene* createDeveloperMatch();
