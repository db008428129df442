// SPDX-License-Identifier: GPL-3.0-or-later
// Document registration under load, on a copy of the demo database (or one filled by
// `orvel-admin generate`); it writes documents, so never point it at a live database.
//
//  1. Composition: a template of 50 markers (40 typed, 10 variables of the main database) is
//     composed by the registration window through the substitution dialog, the clerk's answers
//     given at once. Reported: the whole run, and the database work of the run (the variable
//     look-ups and queries, run the same way by the dialog).
//  2. Numbering: clients of one sector register documents at the same time for a while, each
//     with its own connection, each document as the window saves it (counter, insert, key,
//     registration movement in one transaction). Reported: documents, repeated numbers,
//     documents per second.
//
//   bench_documento_composicao --conn "<libpq connection string>" [--sector 1344] [--clients 20]
//                              [--seconds 10] [--runs 20]

#include "CadastrarDocumento.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "EditorRtf.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "ServerFunctions.h"
#include "Session.h"
#include "Substituir.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace orvel;

namespace {

// Shared stdout stream for both parts of the benchmark. As a function-local static it is created
// on first use, so every report goes through one buffer, which each part flushes after its table.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Ten names for the ten variable markers of the template. modelo takes one for each multiple of 5
// from 5 to 50, in order, so this list must hold at least ten entries or at() runs past its end.
// composicao also prepares each name once per run to time the database work.
const QStringList VariaveisDoBanco = {u"SETOR"_s, u"ORGAO"_s, u"MUNICIPIO"_s, u"NOME DO DESTINATARIO"_s,
                                      u"SETOR"_s, u"ORGAO"_s, u"MUNICIPIO"_s, u"NOME DO DESTINATARIO"_s,
                                      u"SETOR"_s, u"ORGAO"_s};

/// 50 markers: every fifth a variable of the main database, the others typed.
QString modelo()
{
    // RTF header with a single font; each marker line ends in \par, and the closing brace is added
    // after the loop.
    QString rtf = u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 "_s;
    int banco = 0;
    for (int i = 1; i <= 50; ++i) {
        // Every fifth marker uses the next database variable and the others a numbered typed
        // field: i = 7 gives <<CAMPO 7>>, i = 10 gives the second variable (ORGAO), and i = 50
        // gives the tenth (ORGAO again).
        const QString nome = i % 5 == 0 ? VariaveisDoBanco.at(banco++) : u"CAMPO %1"_s.arg(i);
        rtf += u"Linha %1: <<%2>> e mais texto da linha.\\par\n"_s.arg(i).arg(nome);
    }
    return rtf + u"}"_s;
}

// Takes the vector by value, so sorting leaves the caller's data alone. With an even count it
// returns the upper of the two middle values (four values give the third smallest), and it returns
// 0 for an empty vector.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Largest value, or 0 for an empty vector, like median, so a run count of zero still prints a
// table.
double maximum(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Builds a session for the sector and stores a 50-marker template. Each run then composes a new
// document from it through the registration window, times the composition and, separately, the ten
// variable preparations, and saves the document before the next run.
void composicao(data::Connection &conexao, int setor, int runs)
{
    framework::Sessao sessao;
    sessao.conexao = &conexao;
    sessao.intunidadetrabalhoid = setor;
    sessao.intorgaoid = 1;
    sessao.intmatriculaid = 1002;
    // Modal dialogs are answered by the handlers registered on this object, so the composition
    // runs without a clerk.
    framework::ScriptedDialogs dialogos;

    // The lowest id among document types flagged with boldocumento; every composed document gets
    // this type.
    const int tipo =
        conexao.scalar(u"select min(inttipodocumentoid) from tbltipodocumento where boldocumento"_s).toInt();
    // The template is inserted for this benchmark and stays in the database; the millisecond
    // timestamp keeps its title different from that of earlier runs.
    const int chaveModelo =
        conexao
            .scalar(u"insert into tbldocumentomodelo (intgrupoid, strtitulo, strobservacao, "
                    "txtdocumentomodelo) values ((select min(intdocumentogrupoid) from "
                    "tbldocumentogrupo), :t, '', :m) returning intdocumentomodeloid"_s,
                    {{u"t"_s, u"BENCH 50 MARCADORES %1"_s.arg(QDateTime::currentMSecsSinceEpoch())},
                     {u"m"_s, modelo()}})
            .toInt();
    // Name passed to InsereModelo: the text BENCH, 200 spaces, then the key of the template just
    // inserted.
    const QString no = u"BENCH"_s + QString(200, u' ') + QString::number(chaveModelo);

    int perguntados = 0;
    // Answers each substitution dialog at once. When acao() is empty, it types a value made from
    // the variable label with two characters cut from each end (a label "<<CAMPO 7>>" would give
    // "valor de CAMPO 7") and clicks Substituir. Otherwise it types nothing and just returns the
    // dialog's current result.
    dialogos.onModal(u"TFormSubstituir"_s, [&perguntados](QDialog *d) {
        auto &f = static_cast<documento::TFormSubstituir &>(*d);
        ++perguntados;
        if (f.acao().isEmpty()) {
            f.Memo1()->setPlainText(u"valor de "_s + f.Label_Variavel()->text().mid(2).chopped(2));
            f.SBSubstituir()->click();
        }
        return f.result();
    });

    // One window serves every run; each run starts a new document with Inserir.
    documento::TFormCadastrarDocumento form(nullptr, sessao);
    form.show();
    std::vector<double> total;
    std::vector<double> banco;
    int restantes = 0;
    for (int r = 0; r < runs; ++r) {
        // Type and recipient 1005 are set before the template is inserted; the separate dialog
        // below is given the same recipient.
        form.Inserir()->click();
        form.inttipodocumentoid()->setValue(QString::number(tipo));
        form.intdestinatarioid()->setValue(u"1005"_s);
        form.pagDocumento()->setCurrentIndex(2); // registers it
        form.InsereModelo(no);
        // Reset each run, so the count printed at the end is that of the last run only.
        perguntados = 0;
        QElapsedTimer t;
        t.start();
        // The timed part: everything the click does, including each dialog and its scripted
        // answer.
        form.InserirDados()->click();
        total.push_back(t.nsecsElapsed() / 1e6);
        // Adds up the "<<" left in the composed text over all runs; 0 means no marker opening
        // remains.
        restantes += int(form.txtDocumento1()->plainText().count(u"<<"_s));

        // The database work of the run: the ten variables prepared by the dialog.
        documento::TFormSubstituir dialogo(nullptr, sessao);
        // A separate dialog on the same document repeats the preparation the composition does for
        // the ten database variables, so this timing leaves out the editor and the typed markers.
        dialogo.setDocumento(form.documentoAtual(), QVariant(), 1005);
        QElapsedTimer tb;
        tb.start();
        for (const QString &v : VariaveisDoBanco) {
            dialogo.setMarcador(u"<<"_s + v + u">>"_s);
            dialogo.setUmRegistro(false);
            dialogo.prepara();
        }
        banco.push_back(tb.nsecsElapsed() / 1e6);
        form.Salvar()->click(); // the composed text saved before the next document
    }
    // Markdown table with the median and maximum in milliseconds, first for the whole composition
    // and then for its database part.
    out() << "## Composition of a template with 50 markers (10 database variables)\n\n"
          << runs << " runs; each run shows the dialog " << perguntados
          << " times; markers left after the runs: " << restantes << ".\n\n"
          << "| measure | median (ms) | max (ms) |\n|---|---:|---:|\n"
          << "| whole composition run (50 markers, text replaced in the buffer and the editor) | "
          << QString::number(median(total), 'f', 2) << " | " << QString::number(maximum(total), 'f', 2)
          << " |\n"
          << "| database work of the run (10 variables looked up and queried) | "
          << QString::number(median(banco), 'f', 2) << " | " << QString::number(maximum(banco), 'f', 2)
          << " |\n\n";
    out().flush();
}

// Starts `clientes` threads that each register documents of sector `setor` on their own connection
// until the main thread stops them after `segundos` seconds. It then reports the count, repeated
// numbers, failed saves and save times.
void numeracao(const data::ConnectionParams &params, int setor, int clientes, int segundos)
{
    // The same insert the registration window runs on save; most optional references are null and
    // the status is fixed at 1.
    const QString inserir =
        u"insert into tbldocumento   (strnumerodocumento, dtacriacao, inttipodocumentoid, "
        "intmunicipiocomarcaid, intmunicipiotermoid,   intstatusdocumentoid, intdestinatarioid, "
        "intsignatarioid, strobservacao, bolsegredo, intsetorid,   intorgaoid, txtdocumento, strtitulo, "
        "intdocumentotipoassuntoid) values   (:strnumerodocumento, GetDate(), :inttipodocumentoid, "
        ":intmunicipiocomarcaid, :intmunicipiotermoid,   1, :intdestinatarioid, :intsignatarioid, "
        ":strobservacao, :bolsegredo, :intsetorid,   :intorgaoid, :txtdocumento, :strtitulo, "
        ":intdocumentotipoassuntoid)"_s;
    // Guards numeros, latencias and erro, which each thread touches only when it finishes.
    std::mutex guarda;
    std::vector<QString> numeros;
    std::vector<double> latencias;
    // Saves that threw a database error, counted across threads without taking the lock.
    std::atomic<int> falhas{0};
    QString erro;
    // Read by every client between saves and set by the main thread when the time is up.
    std::atomic<bool> parar{false};
    std::vector<std::thread> threads;
    QElapsedTimer relogio;
    relogio.start();
    for (int c = 0; c < clientes; ++c) {
        // Each client captures the shared state by reference and its own index c by value; c is
        // written into the observation of its documents.
        threads.emplace_back([&, c] {
            try {
                data::Connection conexao(params);
                conexao.open();
                const int tipo = conexao
                                     .scalar(u"select min(inttipodocumentoid) from tbltipodocumento "
                                             "where boldocumento"_s)
                                     .toInt();
                // Per-thread results, merged under the lock only at the end, so the save loop
                // never waits on other clients.
                std::vector<QString> meus;
                std::vector<double> tempos;
                // The flag is checked only between saves, so a save under way when time runs out
                // still finishes and is counted.
                while (!parar) {
                    QElapsedTimer t;
                    t.start();
                    try {
                        // Counter, insert, key and movement share this transaction. A number is
                        // recorded only after the commit, so a save that throws leaves nothing in
                        // meus.
                        data::Transaction transacao(conexao);
                        const data::DocumentNumber n = data::takeDocumentNumber(conexao, setor);
                        // An invalid number becomes a database error, so it is counted with the
                        // other failed saves.
                        if (!n.valid)
                            throw data::DatabaseError(u"setor sem configuração"_s);
                        conexao.exec(inserir, {{u"strnumerodocumento"_s, n.text},
                                               {u"inttipodocumentoid"_s, tipo},
                                               {u"intmunicipiocomarcaid"_s, 1},
                                               {u"intmunicipiotermoid"_s, QVariant()},
                                               {u"intdestinatarioid"_s, QVariant()},
                                               {u"intsignatarioid"_s, QVariant()},
                                               {u"strobservacao"_s, u"cliente %1"_s.arg(c)},
                                               {u"bolsegredo"_s, u"N"_s},
                                               {u"intsetorid"_s, setor},
                                               {u"intorgaoid"_s, 1},
                                               {u"txtdocumento"_s, u"{\\rtf1 texto}"_s},
                                               {u"strtitulo"_s, u"BENCH"_s},
                                               {u"intdocumentotipoassuntoid"_s, 0}});
                        // currval returns the value the sequence last produced in this session, so
                        // each client gets the key of its own insert even while other clients
                        // insert at the same time.
                        const int chave =
                            conexao.scalar(u"SELECT CURRVAL('tbldocumento_intdocumentoid_seq')"_s).toInt();
                        data::ServerFunctions::gerarDocumentoMovimentacaoAutomatica(
                            conexao, chave, 5, data::When::now(),
                            QString::fromUtf8(data::ServerFunctions::CadastroDocumento), setor);
                        transacao.commit();
                        meus.push_back(n.text);
                        tempos.push_back(t.nsecsElapsed() / 1e6);
                    } catch (const data::DatabaseError &) {
                        ++falhas;
                    }
                }
                std::lock_guard lock(guarda);
                numeros.insert(numeros.end(), meus.begin(), meus.end());
                latencias.insert(latencias.end(), tempos.begin(), tempos.end());
            } catch (const std::exception &e) {
                std::lock_guard lock(guarda);
                erro = QString::fromLocal8Bit(e.what());
            }
        });
    }
    // The main thread only waits; clients started earlier run slightly longer than later ones.
    std::this_thread::sleep_for(std::chrono::seconds(segundos));
    parar = true;
    for (auto &t : threads)
        t.join();
    // Measured after the joins, so it includes connection set-up and the last saves; for example,
    // 1,950 documents in 10.2 s print as 191.2 documents/s.
    const double decorrido = relogio.nsecsElapsed() / 1e9;
    // Sorting a copy puts equal numbers side by side, so unique keeps one of each: 1/A, 2/A, 2/A
    // gives 2 distinct and 1 repeated.
    std::vector<QString> ordenados = numeros;
    std::sort(ordenados.begin(), ordenados.end());
    const auto distintos = std::unique(ordenados.begin(), ordenados.end()) - ordenados.begin();
    out() << "## Numbering: " << clientes << " clients of sector " << setor << " for " << segundos << " s\n\n"
          << "| documents | distinct numbers | repeated | failed saves | documents/s | median save (ms) | "
             "max save (ms) |\n"
          << "|---:|---:|---:|---:|---:|---:|---:|\n"
          << "| " << numeros.size() << " | " << distintos << " | " << (qsizetype(numeros.size()) - distintos)
          << " | " << falhas << " | " << QString::number(numeros.size() / decorrido, 'f', 1) << " | "
          << QString::number(median(latencias), 'f', 2) << " | "
          << QString::number(maximum(latencias), 'f', 2) << " |\n\n";
    // Printed after the table, so a client that failed to start still leaves the other clients'
    // results on screen.
    if (!erro.isEmpty())
        out() << "Error: " << erro << "\n";
    out().flush();
}

} // namespace

// Runs the composition part on one connection and closes it before the numbering clients open
// theirs. Exits with 2 when --conn is missing and 1 on a database error.
int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is already set, so the windows can be built without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"conn"_s, u"libpq connection string of the application database"_s, u"conninfo"_s});
    parser.addOption({u"sector"_s, u"sector that registers"_s, u"id"_s, u"1344"_s});
    parser.addOption({u"clients"_s, u"concurrent clients"_s, u"n"_s, u"20"_s});
    parser.addOption({u"seconds"_s, u"duration of the numbering run"_s, u"s"_s, u"10"_s});
    parser.addOption({u"runs"_s, u"composition runs"_s, u"n"_s, u"20"_s});
    parser.process(app);
    // --conn is the only required option and the others have defaults; a value that is not a
    // number becomes 0 through toInt.
    if (!parser.isSet(u"conn"_s)) {
        out() << "usage: bench_documento_composicao --conn \"<libpq connection string>\"\n";
        return 2;
    }
    try {
        const auto params = data::ConnectionParams::fromConnectionString(parser.value(u"conn"_s));
        const int setor = parser.value(u"sector"_s).toInt();
        {
            data::Connection conexao(params);
            conexao.open();
            composicao(conexao, setor, parser.value(u"runs"_s).toInt());
        }
        numeracao(params, setor, parser.value(u"clients"_s).toInt(), parser.value(u"seconds"_s).toInt());
    } catch (const data::DatabaseError &e) {
        out() << "Error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
