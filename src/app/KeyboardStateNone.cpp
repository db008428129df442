// SPDX-License-Identifier: GPL-3.0-or-later
// Platforms whose lock keys the program cannot read.
#include "KeyboardStatePlatform.h"

namespace orvel::app::platform {

std::optional<bool> lockState(LockKey)
{
    return std::nullopt;
}

} // namespace orvel::app::platform
