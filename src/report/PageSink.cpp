// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PageSink.h"

namespace orvel::report {

PageSink::~PageSink() = default;

} // namespace orvel::report
