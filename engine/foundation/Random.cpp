/*
 * Function-local statics create one random device and one Mersenne Twister on the first call,
 * seeding the engine with a single draw from the device; later calls return the same engine.
 */
#include "engine/foundation/Random.h"

namespace engine {

std::mt19937& getRandomEngine() {
    static std::random_device device("/dev/urandom");
    static std::mt19937 engine(device());
    return engine;
}

} // namespace engine
