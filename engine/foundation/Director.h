#pragma once
// Director: the engine's central singleton. It owns the per-frame services, holds the running
// scene, runs each frame (time, scheduler, scene switch, drawing, pool drain) and keeps the
// projection and matrix stacks that drawing uses.

#include "engine/foundation/FrameClock.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Ref.h"
#include "engine/foundation/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class Console;
class EventCustom;
class EventDispatcher;
class GLView;
class LabelAtlas;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

/// Created on the first `getInstance` and destroyed by the purge that `end` requests. Main
/// thread only; other threads hand work over with `Scheduler::performFunctionInMainThread`.
///
/// Every frame posts three custom events through the director's dispatcher, each carrying the
/// director as user data; `setProjection` posts a fourth.
class Director : public Ref {
public:
    /// After the scheduler ran; not while paused.
    static constexpr const char* EVENT_AFTER_UPDATE = "director_after_update";
    /// After the running scene queued its commands; only while a scene runs.
    static constexpr const char* EVENT_AFTER_VISIT = "director_after_visit";
    /// After the renderer drew the frame.
    static constexpr const char* EVENT_AFTER_DRAW = "director_after_draw";
    /// At the end of every `setProjection`.
    static constexpr const char* EVENT_PROJECTION_CHANGED = "director_projection_changed";

    enum class Projection : int {
        PROJECTION_2D = 0,
        PROJECTION_3D = 1,
        PROJECTION_CUSTOM = 2,  // the matrices are left as the caller loads them
    };

    enum class MatrixStackType : int {
        MODELVIEW = 0,
        PROJECTION = 1,
        TEXTURE = 2,
    };

    // Creation.

    /// The singleton. The first call makes the director and publishes it before initialising
    /// it, so code run by the initialisation that asks for the director gets this same object.
    static Director* getInstance();
    /// The singleton when one exists, else null; never creates one (the log uses it, so that a
    /// line written during or after the purge builds no new director). While the director is
    /// being destroyed it still answers, with a null console once the console is deleted.
    static Director* getInstanceIfCreated();

    virtual bool init();

    /// Takes (and retains) the GL view: probes the GPU, takes the view's design size as the
    /// window size, builds the statistics labels, applies the GL defaults and the projection,
    /// readies the renderer and enables the event dispatcher. Nothing for the current view.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return glView_; }

    /// Where frame times are read; the system clock by default. Not owned: it must outlive the
    /// director or be replaced. Null restores the system clock.
    void setFrameClock(FrameClock* clock);

    // Scenes.

    /// Runs the first scene: it is switched in, entered and drawn in the next frame.
    void runWithScene(Scene* scene);
    /// Records the scene that replaces the running one at the next frame's scene switch (the
    /// same frame when called from a timer, action or update). The outgoing scene exits, is
    /// cleaned up and released there; from now until then its listeners hear nothing, so that
    /// a second press in the same frame asks for no second screen. A scene already waiting is
    /// exited (when running) and cleaned up. Without a running scene it is `runWithScene`.
    void replaceScene(Scene* scene);
    /// Whether the outgoing scene is cleaned up at the next switch (read by transitions).
    bool isCleanupOnSwitch() const { return cleanupOnSwitch_; }
    Scene* getRunningScene() const { return runningScene_; }

    // Frame loop and time.

    /// One pass, called by the frame driver once per display refresh. A purge requested by
    /// `end` runs instead of a frame, after draining the autorelease pool; a stopped loop does
    /// nothing (not even the drain).
    virtual void mainLoop() = 0;
    /// Requested time between frames, seconds.
    virtual void setAnimationInterval(double seconds) = 0;
    double getAnimationInterval() const { return animationInterval_; }
    virtual void stopAnimation() = 0;
    /// Restarts the loop; the next frame's delta time is 0.
    virtual void startAnimation() = 0;

    /// Seconds between the current frame and the previous one; never negative.
    float getDeltaTime() const { return deltaTime_; }
    /// A delta time that every frame takes instead of the clock's measure (the headless runner's
    /// exact 1/60 s, which a clock of whole microseconds cannot give, so that motion integrated
    /// over frames replays to the bit); 0, the default, measures the clock. The first frame after
    /// a start or a resume still has 0. A negative value counts as 0.
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0f ? seconds : 0.0f; }
    float getFixedDeltaTime() const { return fixedDeltaTime_; }
    std::uint32_t getTotalFrames() const { return totalFrames_; }

    /// Keeps drawing, four frames a second, but stops the scheduler (no timer, action or update
    /// advances). A second pause is ignored.
    void pause();
    /// Restores the interval from before the pause; the next frame's delta time is 0.
    void resume();
    bool isPaused() const { return paused_; }
    /// Requests the purge: the next `mainLoop` pass tears the director down instead of drawing.
    void end();

    // Caches and teardown.

    /// Drops cached fonts, unused sprite frames and textures (with a GL view) and cached file
    /// lookups; screens call it when they leave.
    void purgeCachedData();
    /// Tears down scenes, listeners, caches and engine singletons in their fixed order.
    void reset();
    /// `reset`, ends the GL view, then releases the director (which is gone afterwards).
    void purgeDirector();

    // Services, owned by the director.

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    Renderer* getRenderer() const { return renderer_; }
    TextureCache* getTextureCache() const { return textureCache_; }
    /// Null once the director's destruction has deleted it.
    Console* getConsole() const { return console_; }

    // Window sizes, all in points unless named pixels.

    const Size& getWinSize() const { return winSizeInPoints_; }
    Size getWinSizeInPixels() const;
    /// The GL view's visible size; (0, 0) without a GL view.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return contentScaleFactor_; }
    /// Distance of the eye from the design surface in the 3D projection.
    float getZEye() const;

    /// A point in the view's coordinates (origin top left, y down, design units) in the
    /// design space's GL coordinates (origin bottom left, y up). Needs a GL view.
    Vec2 convertToGL(const Vec2& uiPoint) const;
    /// The reverse of `convertToGL`, for a point on the design surface (z = 0). Needs a GL view.
    Vec2 convertToUI(const Vec2& glPoint) const;

    // Projection and matrix stacks. A type outside the three stacks changes nothing; reading
    // with one reads the modelview stack.

    void setProjection(Projection projection);
    Projection getProjection() const { return projection_; }
    /// Blending for premultiplied alpha, depth test off, then the current projection again.
    void setGLDefaultValues();

    /// Empties the three stacks and gives each one identity matrix.
    void initMatrixStack();
    void resetMatrixStack();
    /// Pushes a copy of the top.
    void pushMatrix(MatrixStackType type);
    /// Removes the top; every push is paired with a pop, so the last matrix is never popped.
    void popMatrix(MatrixStackType type);
    void loadIdentityMatrix(MatrixStackType type);
    void loadMatrix(MatrixStackType type, const Mat4& matrix);
    const Mat4& getMatrix(MatrixStackType type) const;
    /// Projection top times modelview top; nothing for a null `out`.
    void getClipTransform(Mat4* out) const;

    // Statistics overlay.

    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool displayStats) { displayStats_ = displayStats; }
    /// (Re)builds the overlay's labels, keeping their texts; called when a GL view is set and
    /// when its design resolution changes.
    void createStatsLabel();
    /// The overlay's labels (frame rate and frame cost, draw calls, vertices), stacked upwards
    /// from the bottom-left corner of the visible area; null until a GL view was set, after the
    /// reset, and when the built-in glyph sheet cannot be decoded.
    LabelAtlas* getFpsLabel() const { return fpsLabel_; }
    LabelAtlas* getDrawCallsLabel() const { return drawCallsLabel_; }
    LabelAtlas* getDrawVerticesLabel() const { return drawVertsLabel_; }
    /// Smoothed frames per second, as the overlay shows it.
    float getFrameRate() const { return frameRate_; }
    /// Smoothed seconds one frame's work takes, as the overlay shows it.
    float getSecondsPerFrame() const { return secondsPerFrame_; }

protected:
    Director() = default;
    ~Director() override;

    /// One frame: time, input poll, scheduler, scene switch, drawing, presentation.
    void drawScene();
    void calculateDeltaTime();
    bool readClock(FrameTime& out) const;

    bool purgeRequested_ = false;
    double animationInterval_ = 0.0;
    FrameTime lastUpdate_;
    bool nextDeltaTimeZero_ = false;

private:
    friend class GLView;  // sets the window size when its design resolution changes

    void setDefaultValues();
    void setNextScene();
    /// Takes down the scene waiting for the switch, if any: exit when running, clean-up.
    void dropNextScene();
    void showStats();
    void calculateMPF();
    void releaseStatsLabels();
    void destroyTextureCache();
    std::vector<Mat4>* stackFor(MatrixStackType type);
    /// Multiplies the top by `matrix` on the right.
    void multiplyMatrix(MatrixStackType type, const Mat4& matrix);

    std::vector<Mat4> modelViewStack_;
    std::vector<Mat4> projectionStack_;
    std::vector<Mat4> textureStack_;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    EventCustom* eventProjectionChanged_ = nullptr;
    EventCustom* eventAfterDraw_ = nullptr;
    EventCustom* eventAfterVisit_ = nullptr;
    EventCustom* eventAfterUpdate_ = nullptr;
    float deltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.0f;
    GLView* glView_ = nullptr;  // retained
    TextureCache* textureCache_ = nullptr;
    double savedAnimationInterval_ = 0.0;
    bool displayStats_ = false;
    float statsTimeAccumulator_ = 0.0f;
    float frameRate_ = 0.0f;
    // The statistics overlay's labels, retained.
    LabelAtlas* fpsLabel_ = nullptr;
    LabelAtlas* drawCallsLabel_ = nullptr;
    LabelAtlas* drawVertsLabel_ = nullptr;
    bool paused_ = false;
    std::uint32_t totalFrames_ = 0;
    float secondsPerFrame_ = 1.0f;
    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // not retained here: the scene stack holds it
    bool cleanupOnSwitch_ = false;
    Vector<Scene*> sceneStack_;
    Projection projection_ = Projection::PROJECTION_3D;
    Size winSizeInPoints_;
    float contentScaleFactor_ = 1.0f;
    Renderer* renderer_ = nullptr;  // owned
    Console* console_ = nullptr;    // owned
    FrameClock* clock_ = FrameClock::system();
};

/// The only concrete director: its frames are driven by the display's refresh.
class DisplayLinkDirector : public Director {
public:
    void mainLoop() override;
    void setAnimationInterval(double seconds) override;
    void stopAnimation() override;
    void startAnimation() override;

    bool isAnimationStopped() const { return animationStopped_; }

private:
    friend class Director;  // only getInstance makes one
    DisplayLinkDirector() = default;

    bool animationStopped_ = false;
};

} // namespace engine
