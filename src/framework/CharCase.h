// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace orvel::framework {

/// The case an edit keeps what is typed in: passwords in lower case, codes and abbreviations in
/// upper case, whatever the state of Caps Lock.
enum class CharCase { Lower, Upper };

/// Makes the edit convert what is typed (and pasted) to the given case.
void setCharCase(QLineEdit *edit, CharCase charCase);

} // namespace orvel::framework
