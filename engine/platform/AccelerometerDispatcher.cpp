/*
 * Holds the one dispatcher instance, stores the enabled flag and interval, and for each reading
 * while enabled copies it into the stored acceleration, turns x and y to the status bar's
 * orientation, and dispatches an acceleration event through the director's event dispatcher. The
 * stored acceleration is reused across readings and wrapped in a fresh event each time.
 */
#include "engine/platform/AccelerometerDispatcher.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/Log.h"
#include "host/window/DeviceSettings.h"

namespace engine {

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
    // A function-local static, built on the first call and returned by address on every later one.
    static AccelerometerDispatcher shared;
    return &shared;
}

void AccelerometerDispatcher::setAccelerometerEnabled(bool enabled) {
    enabled_ = enabled;
}

void AccelerometerDispatcher::setAccelerometerInterval(float seconds) {
    intervalSeconds_ = seconds;
}

void AccelerometerDispatcher::accelerometer(const AccelerometerReading& reading) {
    if (!enabled_) {
        return;
    }
    acceleration_.x = reading.x;
    acceleration_.y = reading.y;
    acceleration_.z = reading.z;
    acceleration_.timestamp = reading.timestampSeconds;

    // The device values are copied first because the cases below overwrite acceleration_.x before
    // reading y; e.g. landscape right with device (0.3, -0.5) gives x 0.5 and y 0.3.
    const double deviceX = acceleration_.x;
    const double deviceY = acceleration_.y;
    const int statusBarOrientation = host::deviceSettings().statusBarOrientation;
    switch (statusBarOrientation) {
    case host::orientation::kPortrait:
        break;
    case host::orientation::kPortraitUpsideDown:
        acceleration_.x = -deviceX;
        acceleration_.y = -deviceY;
        break;
    case host::orientation::kLandscapeRight:
        acceleration_.x = -deviceY;
        acceleration_.y = deviceX;
        break;
    case host::orientation::kLandscapeLeft:
        acceleration_.x = deviceY;
        acceleration_.y = -deviceX;
        break;
    default: {
        // Readings arrive many times a second; one line is enough to show the setting is wrong.
        static bool reported = false;
        if (!reported) {
            logError("AccelerometerDispatcher: unknow orientation %d, axes kept", statusBarOrientation);
            reported = true;
        }
        break;
    }
    }

    EventAcceleration event(acceleration_);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace engine
