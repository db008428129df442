// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QTextDocument;

namespace orvel::rtf {

/// A variable marker "<<NAME>>" found in a document's plain text.
struct Marker
{
    int position = 0;  ///< in PlainText::text, from "<<"
    int length = 0;    ///< through ">>"
    QString text;      ///< as written, e.g. "<< nome do destinatário >>"
    QString normal;    ///< normal form, e.g. "<<NOME DO DESTINATARIO>>"
    bool valid = true; ///< false: no closing ">>", or the name holds a line end or "<<"
};

/// Finds variable markers and rewrites them to their normal form.
///
/// A marker is "<<", a name and ">>" on one line. Its normal form has the name in upper case
/// without accents, blanks trimmed and runs of blanks collapsed.
class MarkerScanner
{
public:
    /// Every "<<" in text order. A "<<" without ">>" after it gives an invalid marker that runs
    /// to the end of the text; after an invalid marker the search resumes behind its "<<".
    static QList<Marker> scan(const QString &plainText);
    static QList<Marker> scan(const QTextDocument *doc);

    /// Upper case, accents removed, blanks trimmed and collapsed.
    static QString normaliseName(const QString &name);
    /// "<< nome >>" -> "<<NOME>>".
    static QString normalise(const QString &markerText);

    /// Rewrites every valid marker to its normal form; stops at the first invalid one and
    /// returns it (position set) through invalid. Returns true when all markers were valid.
    static bool normaliseInPlace(QTextDocument *doc, Marker *invalid = nullptr);
};

} // namespace orvel::rtf
