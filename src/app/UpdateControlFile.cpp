// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateControlFile.h"

#include <QDir>

namespace orvel::app {

// Reads the update control file line by line while tracking the current section. It checks every
// file name listed under Arquivos, so that only plain names beside the program reach the updater.
// A refused name is reported through error, which also makes the file invalid.
bool UpdateControlFile::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u".." || QDir::isAbsolutePath(name))
        return false;
    for (const QChar c : name) {
        // Separators of every platform, and a drive's colon ("C:orvel" is relative to a drive).
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString UpdateControlFile::refusedNameMessage(const QString &name)
{
    return QStringLiteral("O arquivo de controle da atualização foi recusado: \"%1\" não é um nome de "
                          "arquivo simples (caminhos, pastas e \"..\" não são aceitos).")
        .arg(name);
}

UpdateControlFile UpdateControlFile::parse(const QByteArray &content)
{
    UpdateControlFile f;
    QString section;
    QString signature;
    QStringList news;
    // Lines are split on LF only; the CR of a CRLF file is chopped below, so both line endings
    // read alike.
    const QStringList lines = QString::fromUtf8(content).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Example: "[ Novidades ]" gives the section "novidades".
            section = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
            continue;
        }
        // Every raw line of this section is kept as written, even blank ones or ones starting with
        // ";", until the next bracketed line.
        if (section == u"novidades") {
            news << line;
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        const int eq = trimmed.indexOf(u'=');
        if (eq < 0)
            continue;
        // When a key repeats, the later line wins; lines in unknown sections and unknown keys are
        // ignored.
        const QString key = trimmed.left(eq).trimmed().toLower();
        const QString value = trimmed.mid(eq + 1).trimmed();
        if (section == u"atualizacao") {
            if (key == u"assinatura")
                signature = value;
            else if (key == u"versao") {
                f.versionText = value;
                f.version = QVersionNumber::fromString(value);
            } else if (key == u"data")
                f.date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
            else if (key == u"hora")
                f.time = QTime::fromString(value, QStringLiteral("HH:mm"));
        } else if (section == u"arquivos" && !value.isEmpty()) {
            // Only the first refused name is reported, and the refused name is still added to the
            // list.
            if (!isPlainFileName(value) && f.error.isEmpty())
                f.error = refusedNameMessage(value);
            f.files << value;
        }
    }
    // Blank lines at either end of the news are dropped; those inside it stay.
    while (!news.isEmpty() && news.last().trimmed().isEmpty())
        news.removeLast();
    while (!news.isEmpty() && news.first().trimmed().isEmpty())
        news.removeFirst();
    f.whatsNew = news.join(u'\n');
    // The signature is compared with case. A version value with no leading number gives a null
    // version. Either one makes the file invalid even when everything else parses.
    f.valid = signature == UpdateControlFile::signature() && !f.version.isNull() && f.error.isEmpty();
    return f;
}

} // namespace orvel::app
