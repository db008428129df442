// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvel::documento {

class EditorRtf;

/// Checks the variable markers "<<NAME>>" of a text and rewrites each to its normal form (upper
/// case, no accents, blanks trimmed and collapsed, none right after "<<" or before ">>").
///
/// Markers are examined in text order from the start. Returns false at the first that is not
/// well formed, which is left selected: a "<<" without ">>" after it (selected to the end of the
/// text), a name holding a line end, "<<" or ">>", or an empty name. Returns true when every
/// marker is well formed (also for a text without markers). A marker already in normal form is
/// not touched, so a text with normal markers is not marked modified.
bool ValidaVariaveis(EditorRtf &texto);

} // namespace orvel::documento
