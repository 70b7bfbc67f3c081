#pragma once
// A Ref-derived test object that counts its destructions, so tests can see exactly when the last
// reference goes.

#include "engine/foundation/Ref.h"

namespace testsupport {

class TrackedObject : public engine::Ref {
public:
    explicit TrackedObject(int* destructions = nullptr) : destructions_(destructions) {}
    ~TrackedObject() override {
        if (destructions_ != nullptr) {
            ++*destructions_;
        }
    }

private:
    int* destructions_;
};

} // namespace testsupport
