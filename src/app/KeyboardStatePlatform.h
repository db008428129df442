// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Platform code behind KeyboardState: one implementation file per platform is compiled.
namespace orvel::app::platform {

enum class LockKey { Caps, Num };

/// True = on, false = off, empty = the platform cannot tell.
std::optional<bool> lockState(LockKey key);

} // namespace orvel::app::platform
