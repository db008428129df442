// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvel::data {

/// The password digest kept in tblusuario.strpassword: ";" followed by the first 15 bytes of the
/// MD5 digest of the password exactly as typed, written as 32 upper-case hexadecimal digits.
QString passwordDigest(const QString &password);

/// Upper-cases a text, trims it, replaces the accented capitals "ÁÀÃÂÊÉÍÓÕÚÇ" by
/// "AAAAEEIOOUC", trims again and collapses runs of blanks to one (names of document variables).
QString retiraAcento(const QString &text);

/// Normalises a variable marker's name: retiraAcento, then no blanks right after "<<" nor right
/// before ">>" ("<< nome do destinatário >>" gives "<<NOME DO DESTINATARIO>>").
QString normalizeMarker(const QString &marker);

} // namespace orvel::data
