#pragma once
// Application: the process's one application object, which drives the frame loop at the interval
// the director asks for.

namespace engine {

/// Abstract: the platform layer derives the real one, and a test may derive a recording fake.
/// Constructing an instance registers it; destroying it unregisters it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The registered instance, or null when none exists.
    static Application* getInstance();

    /// Sets the time between frames, in seconds; the director calls it when its animation starts.
    virtual void setAnimationInterval(double seconds) = 0;
};

} // namespace engine
