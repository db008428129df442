// SPDX-License-Identifier: GPL-3.0-or-later
// Lock keys on Windows: the low bit of GetKeyState is the toggle state.
#include "KeyboardStatePlatform.h"

#include <windows.h>

namespace orvel::app::platform {

std::optional<bool> lockState(LockKey key)
{
    const int vk = key == LockKey::Caps ? VK_CAPITAL : VK_NUMLOCK;
    return (GetKeyState(vk) & 0x0001) != 0;
}

} // namespace orvel::app::platform
