// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Params.h"
#include "Result.h"

#include <QString>

namespace orvel::data {

/// Anything that runs a statement with named parameters and returns its rows: the session's
/// PostgreSQL connection, and the personnel directory (in its own SQL dialect).
class SqlExecutor
{
public:
    virtual ~SqlExecutor() = default;
    virtual Result exec(const QString &sql, const Params &params = {}) = 0;
};

} // namespace orvel::data
