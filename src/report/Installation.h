// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QSettings;

namespace orvel::report {

/**
 * The installation's own texts and emblem printed on every report: two
 * heading lines, the address line, the state's two-letter abbreviation
 * (printed on the labels) and the emblem picture.
 *
 * Kept in the settings under "Instalacao/": "Cabecalho1", "Cabecalho2",
 * "Endereco", "UF", "Emblema" (path of a picture file). Missing or
 * unusable values fall back to the defaults.
 */
struct Installation
{
    QString headingLine1;
    QString headingLine2;
    QString addressLine;
    QString stateAbbreviation;
    QString emblemPath; ///< empty: the built-in emblem

    static Installation defaults();
    static Installation fromSettings(const QSettings &settings);
    /// From the application's default settings.
    static Installation load();
    void save(QSettings &settings) const;

    /// The emblem picture: the file's, or the built-in one when it cannot be read.
    QImage emblem() const;
    static bool isStateAbbreviation(const QString &text);
};

} // namespace orvel::report
