// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

namespace orvel::app {

/// The state of the lock keys, for the logon's warnings. Each answer is empty where the platform
/// cannot tell (no keyboard indicators, headless sessions).
class KeyboardState
{
public:
    enum class Lock { Caps, Num };

    /// True when the lock is on, false when off, empty when unknown.
    static std::optional<bool> isOn(Lock lock);

    /// Replaces the platform query (tests); an empty function restores it.
    static void setProbe(std::function<std::optional<bool>(Lock)> probe);
};

} // namespace orvel::app
