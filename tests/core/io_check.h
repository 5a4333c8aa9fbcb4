// Tests that check an operation's success and then its message keep the
// message of the result in a string of their own.
#pragma once

#include <string>

#include "core/io_result.h"

namespace velmora {

// The result's message into `message`; true when the operation succeeded.
inline bool keepMessage(const IoResult& r, std::string& message)
{
    message = r.message;
    return r.ok;
}

}  // namespace velmora
