// Outcome of reading or writing a file, and of the other operations that can
// fail for a reason the user must learn: ok, or failed with a message for the
// user (German, like the program's other texts).  A success may carry a
// notice the caller can show (a default file that could not be read, import
// lines that were skipped ...).
//
// Failures the user can cause never throw; only arithmetic faults of the
// calculations do (core/checked_math.h).
#pragma once

#include <string>
#include <utility>

namespace velmora {

struct IoResult {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
    static IoResult success(std::string notice = {}) { return IoResult{true, std::move(notice)}; }
    static IoResult failure(std::string error) { return IoResult{false, std::move(error)}; }
};

}  // namespace velmora
