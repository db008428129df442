// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The processo window tests use the shared set-up of the window tests.

#include "JanelaFixture.h"

namespace orvel::test {

using ProcessoFixture = JanelaFixture;

} // namespace orvel::test
