#pragma once
// TransitionScene: a scene that shows the outgoing and the incoming scene together for a while,
// then has the director run the incoming one.

#include "engine/scene/Scene.h"

#include <cstdint>

namespace engine {

/// The base of animated scene changes. The game replaces the running scene with a transition;
/// the director then switches to it without exiting the old scene, and the transition takes
/// over the notifications: on enter the outgoing scene hears `onExitTransitionStarted` and the
/// incoming one `onEnter`; on exit the outgoing scene hears `onExit` and the incoming one
/// `onEnterTransitionFinished`. The event dispatcher is disabled from enter to exit, so no
/// touch reaches either scene during the transition.
///
/// Both scenes are retained until the transition is destroyed. They are not its children: its
/// own draw walks them (with its camera) and its children draw around them.
/// A subclass animates the two scenes and calls `finish` when it is done.
class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    /// Takes the director's running scene as the outgoing scene (a new empty scene when nothing
    /// runs) and `incoming` as the scene to run afterwards; `incoming` must not be null.
    virtual bool initWithDuration(float durationSeconds, Scene* incoming);

    /// Puts both scenes back at rest (no offset, scale or rotation), shows the incoming one,
    /// hides the outgoing one, and schedules the hand-over to the director. The hand-over runs
    /// as this scene's own scheduled callback, never inside the action that called `finish`.
    void finish();
    /// Shows the incoming scene and hides the outgoing one.
    void showIncomingHideOutgoing();

    // Life cycle, taken over from the director (see the class comment).

    /// Disables the event dispatcher until `onExit`.
    void onEnter() override;
    /// Enables the event dispatcher again.
    void onExit() override;
    /// Also cleans the outgoing scene up when the director asked for clean-up on its switch.
    /// A transition cleaned up before its hand-over takes the incoming scene down too: one that
    /// never started (dropped by another replacement) cleans it up; one taken down mid-way (the
    /// director ending, or another scene replacing it) exits it and cleans both scenes up, as
    /// the hand-over would have.
    void cleanup() override;

    /// Walks both scenes, the upper one last.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    TransitionScene() = default;

    /// Chooses which scene is drawn on top; the incoming one here.
    virtual void orderScenes();

    float getDurationSeconds() const { return durationSeconds_; }
    Scene* getIncomingScene() const { return incoming_; }

private:
    /// The scheduled hand-over: the director runs the incoming scene at its next switch.
    void installIncomingScene(float);

    Scene* incoming_ = nullptr;  // retained
    Scene* outgoing_ = nullptr;  // retained
    float durationSeconds_ = 0.0f;
    bool incomingOnTop_ = true;
    // The director's clean-up choice, read when the incoming scene is installed.
    bool sendCleanupToScene_ = false;
    // Whether the incoming scene was handed to the director.
    bool incomingInstalled_ = false;
};

} // namespace engine
