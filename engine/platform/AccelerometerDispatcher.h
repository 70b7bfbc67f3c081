#pragma once
// AccelerometerDispatcher: turns accelerometer readings into the engine's acceleration events,
// in the axes of the interface orientation.
//
// What it does not do on Linux: a desktop has no motion sensor, so nothing produces readings
// by itself; whoever has one (a test, a future input device) hands it to `accelerometer`. The
// update interval is kept for callers that ask but paces nothing.

#include "engine/foundation/EventAcceleration.h"

namespace engine {

/// One raw reading of the motion sensor, in the device's own axes.
struct AccelerometerReading {
    // In units of gravity.
    double x = 0;
    double y = 0;
    double z = 0;
    double timestampSeconds = 0;
};

/// One shared instance, made on first use and kept for the process. Main thread only.
class AccelerometerDispatcher {
public:
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    /// Off at start. While off, readings are dropped, as the phone delivers none then.
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return enabled_; }
    /// Seconds between readings the sensor is asked for; 0.02 at start.
    void setAccelerometerInterval(float seconds);
    double getAccelerometerInterval() const { return intervalSeconds_; }

    /// One reading of the sensor: while enabled, it is turned to the status bar's orientation
    /// (z never changes; an unknown orientation keeps the device's axes) and dispatched through
    /// the director's event dispatcher as an acceleration event.
    void accelerometer(const AccelerometerReading& reading);

private:
    AccelerometerDispatcher() = default;

    Acceleration acceleration_;
    bool enabled_ = false;
    double intervalSeconds_ = 0.02;
};

} // namespace engine
