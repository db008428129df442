// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace orvel::report {

/// The built-in emblem (a seal with the scales of justice), drawn once and shared.
class DefaultEmblem
{
public:
    static QImage image();
};

} // namespace orvel::report
