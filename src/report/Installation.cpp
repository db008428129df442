// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Installation.h"

#include "report/DefaultEmblem.h"

#include <QImageReader>
#include <QSettings>

namespace orvel::report {

namespace {
// save writes and fromSettings reads these same five keys.
const QString KeyHeading1 = QStringLiteral("Instalacao/Cabecalho1");
const QString KeyHeading2 = QStringLiteral("Instalacao/Cabecalho2");
const QString KeyAddress = QStringLiteral("Instalacao/Endereco");
const QString KeyState = QStringLiteral("Instalacao/UF");
const QString KeyEmblem = QStringLiteral("Instalacao/Emblema");
} // namespace

// Texts used whenever a setting is missing or blank; emblemPath stays empty, which selects the
// built-in emblem.
Installation Installation::defaults()
{
    Installation i;
    i.headingLine1 = QStringLiteral("PODER JUDICIÁRIO");
    i.headingLine2 = QStringLiteral("TRIBUNAL DE JUSTIÇA DO ESTADO");
    i.addressLine = QStringLiteral("Avenida da Justiça, s/n - Centro Administrativo - CEP 00000-000");
    i.stateAbbreviation = QStringLiteral("GO");
    return i;
}

bool Installation::isStateAbbreviation(const QString &text)
{
    // The 27 two-letter abbreviations; contains() is exact and case-sensitive, so fromSettings
    // upper-cases before asking.
    static const QStringList states = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"), QStringLiteral("MS"),
        QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PR"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
        QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO"),
    };
    return states.contains(text);
}

Installation Installation::fromSettings(const QSettings &settings)
{
    Installation i = defaults();
    // Overwrites a field only when the stored text, once trimmed, is non-empty; a missing key or
    // blank text keeps the default.
    auto text = [&settings](const QString &key, QString &target) {
        const QString value = settings.value(key).toString().trimmed();
        if (!value.isEmpty())
            target = value;
    };
    text(KeyHeading1, i.headingLine1);
    text(KeyHeading2, i.headingLine2);
    text(KeyAddress, i.addressLine);
    text(KeyEmblem, i.emblemPath);
    // " go " becomes "GO"; any value not in the list keeps the default "GO".
    const QString state = settings.value(KeyState).toString().trimmed().toUpper();
    if (isStateAbbreviation(state))
        i.stateAbbreviation = state;
    return i;
}

Installation Installation::load()
{
    // A default-constructed QSettings uses the application's organisation and name.
    const QSettings settings;
    return fromSettings(settings);
}

// Every field is written, even an empty one; an empty value reads back as the default.
void Installation::save(QSettings &settings) const
{
    settings.setValue(KeyHeading1, headingLine1);
    settings.setValue(KeyHeading2, headingLine2);
    settings.setValue(KeyAddress, addressLine);
    settings.setValue(KeyState, stateAbbreviation);
    settings.setValue(KeyEmblem, emblemPath);
}

QImage Installation::emblem() const
{
    // The file is read again on every call; an empty path, or a file that gives no image, yields
    // the built-in emblem.
    if (!emblemPath.isEmpty()) {
        QImageReader reader(emblemPath);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return DefaultEmblem::image();
}

} // namespace orvel::report
