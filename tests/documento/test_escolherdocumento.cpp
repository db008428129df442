// SPDX-License-Identifier: GPL-3.0-or-later
// The document chooser against a copy of the demo database: number completion, the three modes
// with their keys and captions, what consultation lists and what movement hides (another sector's
// documents; a number released to the sector is its own), the entry lines, the messages of an empty
// text, of a search that finds nothing and of a number chosen instead of a document, and the
// chosen key and closed flag the main window's loops read.

#include "DocumentoFixture.h"

#include "ArvoreLinhas.h"
#include "EscolherDocumento.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace orvel;
using documento::TFormEscolherDocumento;
using framework::ArvoreLinhas;

namespace {

void tecla(QWidget *janela, Qt::Key key)
{
    QTest::keyClick(janela->focusWidget() ? janela->focusWidget() : janela, key);
}

/// The tree as "item: id,id" lines.
QStringList arvoreComoTexto(const ArvoreLinhas &a)
{
    QStringList linhas;
    for (int r = 0; r < a.rowCount(); ++r) {
        const QModelIndex g = a.index(r, 0);
        QStringList ids;
        for (int c = 0; c < a.rowCount(g); ++c)
            ids << QString::number(ArvoreLinhas::idOf(a.text(a.index(c, 0, g))));
        linhas << a.text(g).trimmed() + u": "_s + ids.join(u',');
    }
    return linhas;
}

} // namespace

class EscolherDocumentoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DocumentoFixture> fx;
    QString ano;

    /// "123" -> "123/<year>-DIPRO": the demo numbers carry the year they were loaded in.
    QString numero(const QString &contador, const QString &sigla) const
    {
        return contador + u'/' + ano + u'-' + sigla;
    }
    qlonglong documento(const QString &titulo)
    {
        return fx
            ->scalar(
                u"select intdocumentoid from tbldocumento where strtitulo = :t and intsetordestinoid is null"_s,
                {{u"t"_s, titulo}})
            .toLongLong();
    }
    std::unique_ptr<TFormEscolherDocumento> janela(bool consulta)
    {
        fx->sessao.bolconsultadocumento = consulta;
        auto w = std::make_unique<TFormEscolherDocumento>(nullptr, fx->sessao);
        w->show();
        return w;
    }
    static void pesquisa(TFormEscolherDocumento &w, const QString &texto)
    {
        w.edtPesquisa()->setText(texto);
        tecla(&w, Qt::Key_F8);
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DocumentoFixture>(u"documento_escolherdocumento"_s);
        ano = fx->scalar(
                    u"select to_char(dtacriacao, 'YYYY') from tbldocumento order by intdocumentoid limit 1"_s)
                  .toString();
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344, u"Divisão de Protocolo Geral"_s);
    }
    void cleanup() { fx->finish(); }

    void numberCompletion_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("completo");
        QTest::newRow("digits and abbreviation") << u"1232005DIA"_s << u"123/2005-DIA"_s;
        QTest::newRow("hyphen typed") << u"1232005-DIA"_s << u"123/2005-DIA"_s;
        QTest::newRow("slash typed") << u"123/2005DIA"_s << u"123/2005-DIA"_s;
        QTest::newRow("complete") << u"123/2005-DIA"_s << u"123/2005-DIA"_s;
        QTest::newRow("counter and year only") << u"1232005"_s << u"123/2005-"_s;
        QTest::newRow("one-digit counter") << u"12005-DIA"_s << u"1/2005-DIA"_s;
        QTest::newRow("too short for a year") << u"12DIA"_s << u"12DIA"_s;
        QTest::newRow("last digit fourth") << u"1234"_s << u"1234"_s;
        QTest::newRow("year and abbreviation") << u"2005-DIA"_s << u"2005-DIA"_s;
        QTest::newRow("no digit") << u"DIPRO"_s << u"DIPRO"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void numberCompletion()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, completo);
        QCOMPARE(TFormEscolherDocumento::TrataNumeroDoc(digitado), completo);
    }

    void modesSetTheirCaptionsAndKeys()
    {
        auto w = janela(true);
        QCOMPARE(w->modo(), TFormEscolherDocumento::Modo::Numero);
        QCOMPARE(w->Titulo()->text(), u"Escolher Documento por Número"_s);
        QCOMPARE(w->Label8()->text(), u"Utilize o formato: 123/2005-DIA"_s);
        QCOMPARE(w->edtPesquisa()->width(), 150);
        QVERIFY(!w->Documento()->isVisible());
        tecla(w.get(), Qt::Key_F4);
        QCOMPARE(w->modo(), TFormEscolherDocumento::Modo::Funcionario);
        QCOMPARE(w->Titulo()->text(), u"Escolher Documento por Funcionário"_s);
        QCOMPARE(w->lblTitulo()->text(), u"Funcionário:"_s);
        QCOMPARE(w->Label8()->text(), u"Nome do Funcionário"_s);
        QCOMPARE(w->edtPesquisa()->width(), 375);
        QCOMPARE(w->focusWidget(), w->edtPesquisa());
        // The sector mode searches the user's sector at once.
        tecla(w.get(), Qt::Key_F3);
        QCOMPARE(w->lblTitulo()->text(), u"Setor:"_s);
        QCOMPARE(w->edtPesquisa()->text().toUpper(), u"DIVISÃO DE PROTOCOLO GERAL"_s);
        // One sector line; its documents include the division's own letter (and those sent to it).
        const QStringList linhas = arvoreComoTexto(*w->arvore());
        QCOMPARE(linhas.size(), 1);
        QVERIFY2(linhas.front().startsWith(u"Divisão de Protocolo Geral: "_s), qPrintable(linhas.front()));
        const QStringList ids = linhas.front().section(u": "_s, 1).split(u',');
        QVERIFY(ids.contains(QString::number(documento(u"OFICIO PADRAO Nº 125"_s))));
        QCOMPARE(w->Label1()->text(), u"Foram encontrados %1 documento."_s.arg(ids.size()));
        tecla(w.get(), Qt::Key_F2);
        QCOMPARE(w->lblTitulo()->text(), u"Número:"_s);
        QVERIFY(w->edtPesquisa()->text().isEmpty());
    }

    // Typed without separators, the number is completed in the edit and found with its copy.
    void numberFindsTheDocumentAndItsCopies()
    {
        auto w = janela(true);
        QAbstractItemModelTester tester(w->arvore(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        pesquisa(*w, u"123"_s + ano + u"DIPRO"_s);
        QCOMPARE(w->edtPesquisa()->text(), numero(u"123"_s, u"DIPRO"_s));
        const qlonglong oficio = documento(u"OFICIO PADRAO Nº 123"_s);
        const qlonglong copia =
            fx->scalar(u"select intdocumentoid from tbldocumento where intsetordestinoid = 1600"_s)
                .toLongLong();
        QCOMPARE(arvoreComoTexto(*w->arvore()),
                 QStringList{u"%1: %2,%3"_s.arg(numero(u"123"_s, u"DIPRO"_s)).arg(oficio).arg(copia)});
        QCOMPARE(w->Label1()->text(), u"Foram encontrados 2 documento."_s);
        QVERIFY(w->Lista()->isVisible());
        QVERIFY(!w->Label10()->isVisible());
        QCOMPARE(w->focusWidget(), w->Lista());
        // The lines: number (whole), type, órgão, sector, status in fixed widths; a copy never
        // dispatched shows the sector it was made for.
        const QModelIndex raiz = w->arvore()->index(0, 0);
        const QString linha = w->arvore()->text(w->arvore()->index(0, 0, raiz));
        QCOMPARE(linha.left(24).trimmed(), numero(u"123"_s, u"DIPRO"_s));
        QCOMPARE(linha.mid(24, 20).trimmed(), u"Ofício"_s);
        QCOMPARE(linha.mid(68, 30).trimmed(), u"Divisão de Distribuição"_s);
        QCOMPARE(linha.mid(98, 16).trimmed(), u"Em tramitação"_s);
        QCOMPARE(linha.mid(114, 1), u"|"_s);
        const QString linhaCopia = w->arvore()->text(w->arvore()->index(1, 0, raiz));
        QCOMPARE(linhaCopia.mid(68, 30).trimmed(),
                 u"Divisão de Engenharia e Arquitetura"_s.left(30).trimmed());
    }

    // Movement lists the working sector's documents only: its own, those last sent to it, and
    // those whose number was released to it; a number without any of them says nothing was found.
    void movementHidesOtherSectorsDocuments_data()
    {
        QTest::addColumn<int>("setor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("consulta");
        QTest::addColumn<QStringList>("titulos");
        const QStringList circular{u"OFICIO-CIRCULAR Nº 311"_s};
        QTest::newRow("copy sent to the sector") << 1400 << u"311"_s << false << circular;
        QTest::newRow("consultation lists every copy")
            << 1400 << u"311"_s << true << QStringList{circular.first(), circular.first(), circular.first()};
        QTest::newRow("another sector's number") << 1400 << u"403"_s << false << QStringList{};
        QTest::newRow("owner sees every copy")
            << 7 << u"311"_s << false << QStringList{circular.first(), circular.first(), circular.first()};
        QTest::newRow("number released to the sector") << 1313 << u"126"_s << false << QStringList{QString()};
        QTest::newRow("sent and received elsewhere") << 1344 << u"76"_s << false << QStringList{};
        QTest::newRow("received from another sector")
            << 1795 << u"76"_s << false << QStringList{u"CERTIDAO DE TRAMITACAO Nº 76"_s};
    }
    void movementHidesOtherSectorsDocuments()
    {
        QFETCH(int, setor);
        QFETCH(QString, texto);
        QFETCH(bool, consulta);
        QFETCH(QStringList, titulos);
        fx->logon(1002, setor);
        auto w = janela(consulta);
        pesquisa(*w, texto);
        ArvoreLinhas *a = w->arvore();
        QCOMPARE(a->rowCount(), 1); // the number is listed either way
        const QModelIndex raiz = a->index(0, 0);
        QStringList achados;
        for (int r = 0; r < a->rowCount(raiz); ++r)
            achados << fx->scalar(
                             u"select coalesce(strtitulo, '') from tbldocumento where intdocumentoid = :i"_s,
                             {{u"i"_s, ArvoreLinhas::idOf(a->text(a->index(r, 0, raiz)))}})
                           .toString();
        QCOMPARE(achados, titulos);
        if (titulos.isEmpty()) {
            QCOMPARE(w->Label1()->text(), u"Não foram encontrados documentos."_s);
            QCOMPARE(w->focusWidget(), w->edtPesquisa());
        } else {
            QCOMPARE(w->Label1()->text(), u"Foram encontrados %1 documento."_s.arg(titulos.size()));
        }
    }

    // A released number has no type yet: its line still carries the number and the key.
    void releasedNumberLineIsComplete()
    {
        auto w = janela(true);
        pesquisa(*w, numero(u"126"_s, u"DIPRO"_s));
        const QString linha = w->arvore()->text(w->arvore()->index(0, 0, w->arvore()->index(0, 0)));
        QCOMPARE(linha.left(24).trimmed(), numero(u"126"_s, u"DIPRO"_s));
        QVERIFY(ArvoreLinhas::idOf(linha) > 0);
    }

    // Consultation by sector lists what was sent there, whoever owns it; accents need not be typed.
    void sectorAndPartyModes()
    {
        auto w = janela(true);
        tecla(w.get(), Qt::Key_F3);
        pesquisa(*w, u"DIVISAO DE DIST"_s);
        QCOMPARE(arvoreComoTexto(*w->arvore()),
                 QStringList{u"Divisão de Distribuição: %1,%2"_s.arg(documento(u"OFICIO PADRAO Nº 123"_s))
                                 .arg(documento(u"OFICIO PADRAO Nº 126"_s))});
        tecla(w.get(), Qt::Key_F4);
        pesquisa(*w, u"KATIA"_s);
        QCOMPARE(arvoreComoTexto(*w->arvore()), QStringList{u"Kátia Fernandes Leão: %1"_s.arg(
                                                    documento(u"PORTARIA DE DESIGNACAO Nº 403"_s))});
        pesquisa(*w, u"NINGUEM COM ESTE NOME"_s);
        QCOMPARE(w->arvore()->rowCount(), 0);
        QCOMPARE(w->Label1()->text(), u"Não foram encontrados documentos."_s);
        QVERIFY(w->Lista()->isVisible());
    }

    // Secret documents are listed like any other; their text stays in the summary's care.
    void secretDocumentIsListed()
    {
        auto w = janela(true);
        pesquisa(*w, u"59"_s + ano);
        QCOMPARE(
            arvoreComoTexto(*w->arvore()),
            QStringList{
                u"%1: %2"_s.arg(numero(u"59"_s, u"GACOR"_s)).arg(documento(u"DESPACHO RESERVADO Nº 59"_s))});
    }

    void choosingAndClosing()
    {
        auto w = janela(true);
        tecla(w.get(), Qt::Key_F8);
        QCOMPARE(fx->dialogs->lastMessage(), u"Digite um valor para ser pesquisado."_s);
        pesquisa(*w, numero(u"124"_s, u"DIPRO"_s));
        // The number itself is not a document.
        QCOMPARE(w->Lista()->currentIndex(), w->arvore()->index(0, 0));
        tecla(w.get(), Qt::Key_Return);
        QCOMPARE(fx->dialogs->lastMessage(), u"Selecione um número de documento!"_s);
        QCOMPARE(w->chosenId(), -1);
        QVERIFY(w->isVisible());
        QCOMPARE(w->focusWidget(), w->Lista());
        // Enter on the document line chooses it and closes the window.
        w->Lista()->setCurrentIndex(w->arvore()->index(0, 0, w->arvore()->index(0, 0)));
        tecla(w.get(), Qt::Key_Return);
        QCOMPARE(w->chosenId(), documento(u"MEMORANDO INTERNO Nº 124"_s));
        QVERIFY(!w->isVisible());
        QVERIFY(!w->closedFlag());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // Shown again: the last search is still there, nothing is chosen, the tree has the focus.
        w->show();
        QCOMPARE(w->chosenId(), -1);
        QCOMPARE(w->arvore()->rowCount(), 1);
        QCOMPARE(w->focusWidget(), w->Lista());
        tecla(w.get(), Qt::Key_F11); // no action
        QVERIFY(w->isVisible());
        tecla(w.get(), Qt::Key_Escape);
        QCOMPARE(w->focusWidget(), w->edtPesquisa());
        tecla(w.get(), Qt::Key_F12);
        QVERIFY(!w->isVisible());
        QVERIFY(w->closedFlag());
        QCOMPARE(w->chosenId(), -1);
    }
};

QTEST_MAIN(EscolherDocumentoTest)
#include "test_escolherdocumento.moc"
