/*
 * Keeps one shared dispatcher that, while enabled, stores each reading, turns its x and y axes to
 * match the status bar's orientation and sends the result through the engine's event dispatcher as
 * an acceleration event. z and the timestamp pass through unturned.
 */
#include "host/device/AccelerometerDispatcher.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/Log.h"
#include "host/window/DeviceSettings.h"

namespace host {

// A function-local static, built on the first call and shared by every caller.
AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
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
    // While disabled, readings are dropped and the stored acceleration keeps its last value.
    if (!enabled_) {
        return;
    }
    acceleration_.x = reading.x;
    acceleration_.y = reading.y;
    acceleration_.z = reading.z;
    acceleration_.timestamp = reading.timestampSeconds;

    // Copies are taken first, because the switch overwrites acceleration_.x before acceleration_.y
    // is computed from the old x.
    const double deviceX = acceleration_.x;
    const double deviceY = acceleration_.y;
    const int statusBarOrientation = deviceSettings().statusBarOrientation;
    switch (statusBarOrientation) {
    case orientation::kPortrait:
        break;
    case orientation::kPortraitUpsideDown:
        acceleration_.x = -deviceX;
        acceleration_.y = -deviceY;
        break;
    case orientation::kLandscapeRight:
        // Example: a device reading x=0.3, y=-0.8 in landscape right becomes x=0.8, y=0.3.
        acceleration_.x = -deviceY;
        acceleration_.y = deviceX;
        break;
    case orientation::kLandscapeLeft:
        acceleration_.x = deviceY;
        acceleration_.y = -deviceX;
        break;
    default: {
        // Readings arrive many times a second; one line is enough to show the setting is wrong.
        static bool reported = false;
        if (!reported) {
            engine::logError("AccelerometerDispatcher: unknow orientation %d, axes kept", statusBarOrientation);
            reported = true;
        }
        break;
    }
    }

    engine::EventAcceleration event(acceleration_);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace host
