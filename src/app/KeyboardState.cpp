// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardState.h"

#include "KeyboardStatePlatform.h"

namespace orvel::app {

namespace {

std::function<std::optional<bool>(KeyboardState::Lock)> &probe()
{
    // A function-local static, made on first use and shared by every call; it is empty until
    // setProbe gives it a function.
    static std::function<std::optional<bool>(KeyboardState::Lock)> p;
    return p;
}

} // namespace

std::optional<bool> KeyboardState::isOn(Lock lock)
{
    // A set probe answers for both keys and the platform is not asked at all.
    if (probe())
        return probe()(lock);
    return platform::lockState(lock == Lock::Caps ? platform::LockKey::Caps : platform::LockKey::Num);
}

void KeyboardState::setProbe(std::function<std::optional<bool>(Lock)> p)
{
    probe() = std::move(p);
}

} // namespace orvel::app
