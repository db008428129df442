// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-rtf: checks templates and documents stored as RTF.
//   orvel-rtf text FILE          the plain text, UTF-8
//   orvel-rtf roundtrip IN OUT   reads IN and writes it back as Orvel stores it
//   orvel-rtf markers FILE       the variable markers, normalised, one per line
// Exit status: 0 done (also when the file could only be read in part), 1 I/O error, 2 usage.

#include "rtf/MarkerScanner.h"
#include "rtf/PlainText.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTextDocument>

#include <cstdio>

namespace {

void printErr(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

void printOut(const QString &text)
{
    // Writes the UTF-8 bytes as they are and adds no newline, so the text command prints the plain
    // text unchanged and the markers command appends its own '\n' to each line.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

bool readFile(const QString &path, QByteArray &data)
{
    // On any failure the error is printed and false returned; on success data holds the whole
    // file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("orvel-rtf: não foi possível abrir %1: %2").arg(path, file.errorString()));
        return false;
    }
    data = file.readAll();
    // A failed read leaves readAll with empty or partial data and no other signal, so the device's
    // error is checked afterwards.
    if (file.error() != QFileDevice::NoError) {
        printErr(QStringLiteral("orvel-rtf: erro ao ler %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void warnIncomplete(const QString &path, const orvel::rtf::RtfReader::Result &result)
{
    // Only prints a warning; the caller goes on with whatever was read, so the exit status stays
    // 0.
    if (!result.isRtf)
        printErr(QStringLiteral("orvel-rtf: %1 não é RTF; lido como texto simples").arg(path));
    else if (!result.complete)
        printErr(
            QStringLiteral("orvel-rtf: %1 está incompleto ou malformado; mostrado o que foi lido").arg(path));
}

int usage()
{
    printErr(QStringLiteral("uso: orvel-rtf text ARQUIVO\n"
                            "     orvel-rtf roundtrip ENTRADA SAIDA\n"
                            "     orvel-rtf markers ARQUIVO"));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures and fonts need the GUI module but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the environment check above, since the platform plugin is chosen when the
    // application object is built.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Each command also checks its exact argument count below; any other count, or an unknown
    // command, ends in usage() with status 2.
    if (args.size() < 3)
        return usage();
    const QString &command = args.at(1);
    QByteArray data;
    QTextDocument doc;

    if (command == QLatin1StringView("text") && args.size() == 3) {
        if (!readFile(args.at(2), data))
            return 1;
        warnIncomplete(args.at(2), orvel::rtf::RtfReader::read(QByteArrayView(data), &doc));
        printOut(orvel::rtf::PlainText::readable(&doc));
        return 0;
    }
    if (command == QLatin1StringView("roundtrip") && args.size() == 4) {
        if (!readFile(args.at(2), data))
            return 1;
        warnIncomplete(args.at(2), orvel::rtf::RtfReader::read(QByteArrayView(data), &doc));
        QFile out(args.at(3));
        const QByteArray rtf = orvel::rtf::RtfWriter::write(&doc);
        // Short-circuits: a failed open skips the write, and a short write or failed flush also
        // counts as an error, reported with the file's last error string.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(rtf) != rtf.size()
            || !out.flush()) {
            printErr(QStringLiteral("orvel-rtf: erro ao gravar %1: %2").arg(args.at(3), out.errorString()));
            return 1;
        }
        return 0;
    }
    if (command == QLatin1StringView("markers") && args.size() == 3) {
        if (!readFile(args.at(2), data))
            return 1;
        warnIncomplete(args.at(2), orvel::rtf::RtfReader::read(QByteArrayView(data), &doc));
        // Keeps the normalised markers already printed, so each prints once, in order of first
        // appearance.
        QSet<QString> seen;
        for (const orvel::rtf::Marker &m : orvel::rtf::MarkerScanner::scan(&doc)) {
            // A malformed marker goes to stderr with its position and at most 40 characters,
            // newlines turned to spaces so the message stays on one line; it does not change the
            // exit status.
            if (!m.valid) {
                QString shown = m.text.left(40);
                shown.replace(u'\n', u' ');
                printErr(QStringLiteral("orvel-rtf: marcador malformado na posição %1: %2")
                             .arg(m.position)
                             .arg(shown));
                continue;
            }
            if (seen.contains(m.normal))
                continue;
            seen.insert(m.normal);
            printOut(m.normal + u'\n');
        }
        return 0;
    }
    return usage();
}
