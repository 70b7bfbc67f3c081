#pragma once
// A record of the GL calls the engine makes through its GL call layer, for tests that check
// which calls reach GL (a cache that skips redundant calls, the order of a draw's calls).

#include "engine/rendering/GLCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace testsupport {

/// While it lives, every entry point of engine::gl is replaced by a wrapper that writes the call
/// into this log and then makes the real call, so GL still does the work. Each call is written
/// as its name and arguments, "glBindTexture(3553, 7)": integers and enums in decimal, floats
/// with %g, strings quoted, other pointers as "ptr". Extension entry points are wrapped only when
/// loaded. One log at a time; the original pointers come back when it goes.
class GLCallLog {
public:
    GLCallLog() {
        EXPECT_EQ(active(), nullptr) << "GLCallLog: only one log at a time";
        active() = this;
#define EN_GL_LOG_SWAP(name, type) Wrapper<&engine::gl::name>::install(#name);
        EN_GL_CORE_FUNCTIONS(EN_GL_LOG_SWAP)
        EN_GL_EXTENSION_FUNCTIONS(EN_GL_LOG_SWAP)
#undef EN_GL_LOG_SWAP
    }
    ~GLCallLog() {
#define EN_GL_LOG_RESTORE(name, type) Wrapper<&engine::gl::name>::restore();
        EN_GL_CORE_FUNCTIONS(EN_GL_LOG_RESTORE)
        EN_GL_EXTENSION_FUNCTIONS(EN_GL_LOG_RESTORE)
#undef EN_GL_LOG_RESTORE
        active() = nullptr;
    }
    GLCallLog(const GLCallLog&) = delete;
    GLCallLog& operator=(const GLCallLog&) = delete;

    /// Every call since the log began or was last cleared, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    /// How many of those calls were to the named function.
    int count(const std::string& name) const {
        const std::string prefix = name + "(";
        return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& call) {
            return call.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    void clear() { calls_.clear(); }

    /// A call written as the log writes it, for building expected sequences:
    /// `GLCallLog::call("glActiveTexture", GL_TEXTURE1)`.
    template <typename... Args>
    static std::string call(const char* name, Args... args) {
        std::string text = name;
        text += '(';
        bool first = true;
        ((text += first ? "" : ", ", text += argumentText(args), first = false), ...);
        text += ')';
        return text;
    }

private:
    template <typename T>
    static std::string argumentText(T value) {
        if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
            return value != nullptr ? "\"" + std::string(value) + "\"" : "null";
        } else if constexpr (std::is_pointer_v<T>) {
            return value != nullptr ? "ptr" : "null";
        } else if constexpr (std::is_floating_point_v<T>) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
            return text;
        } else if constexpr (std::is_signed_v<T>) {
            return std::to_string(static_cast<long long>(value));
        } else {
            return std::to_string(static_cast<unsigned long long>(value));
        }
    }

    static GLCallLog*& active() {
        static GLCallLog* log = nullptr;
        return log;
    }

    // One wrapper per entry point, told apart by the address of the pointer it replaces.
    template <auto Slot, typename Function = std::remove_pointer_t<decltype(Slot)>>
    struct Wrapper;
    template <auto Slot, typename Result, typename... Args>
    struct Wrapper<Slot, Result (*)(Args...)> {
        static inline Result (*original)(Args...) = nullptr;
        static inline const char* name = nullptr;

        static void install(const char* functionName) {
            original = *Slot;
            name = functionName;
            if (original != nullptr) {
                *Slot = &record;
            }
        }
        static void restore() { *Slot = original; }
        static Result record(Args... args) {
            active()->calls_.push_back(call(name, args...));
            return original(args...);
        }
    };

    std::vector<std::string> calls_;
};

} // namespace testsupport
