// SPDX-License-Identifier: GPL-3.0-or-later
// The copies window against a copy of the demo database: copies to two sectors with and without
// the automatic forwarding, what each copy carries (content, parties, movements, protocols),
// sectors refused as duplicates, the list of chosen sectors, one save being all or nothing, and
// the values read from the registration window's controls.

#include "DocumentoFixture.h"

#include "Copias.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "Dialogs.h"
#include "LookupCombo.h"
#include "Query.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::DocumentoCopias;
using orvel::documento::TFormCopias;

namespace {

// The refusal expected whenever a sector already has a copy of the number, or is already in the
// list.
const QString Duplicada = u"Cópia para este Setor já Cadastrada."_s;
// Stored as text in the source row by init, and given to the window as Latin-1 bytes by
// documento(). The quote and apostrophe escapes check that the copied content is kept byte for
// byte.
const QString Rtf = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Of\\'edcio de teste, "
                    "\\b texto\\b0  com \\'93aspas\\'94 e 'ap\\'f3strofo'.\\par}"_s;

} // namespace

// Each slot gets a fresh source document: sector 1344, clerk 1002, organ 1, with two parties.
class CopiasTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DocumentoFixture> fx;
    // Id of the source document that init inserts.
    int m_origem = 0;
    // Number shared by the source and all its copies; queries find the copies through it.
    QString m_numero;
    // Grows for the whole run, so the source numbers are 901/2024-DIPRO, 902/2024-DIPRO and so on,
    // one per test.
    int m_sequencia = 0;

    // Returns the first column of the first row as an int; params default to none.
    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }
    // Binds the current number to :n.
    data::Params numero() const { return {{u"n"_s, m_numero}}; }

    /// The document as the registration window shows it after it was saved.
    DocumentoCopias documento() const
    {
        // Must match the row init inserts: type 1, subject 2, recipient 1005, signatory 1007,
        // secrecy 'S' as true, and the same title, note and RTF. Otherwise the field-by-field
        // comparisons in copiesToTwoSectors would not hold.
        DocumentoCopias d;
        d.intdocumentoid = m_origem;
        d.strnumerodocumento = m_numero;
        d.inttipodocumentoid = 1;
        d.intdocumentotipoassuntoid = 2;
        d.intdestinatarioid = 1005;
        d.intsignatarioid = 1007;
        d.strobservacao = u"Entregar à Dra. Luíza D'Ávila; \"urgente\""_s;
        d.bolsegredo = true;
        d.strtitulo = u"OFÍCIO D'OESTE Nº "_s + m_numero;
        d.txtdocumento = Rtf.toLatin1();
        return d;
    }

    /// Chooses a sector by its code, as typed in the code box, and adds it.
    static void adiciona(TFormCopias &form, const QString &codigo)
    {
        // Typing into the code box and pressing SpeedButton5 adds the sector, or shows a refusal
        // message.
        form.intsetor()->setText(codigo);
        form.SpeedButton5()->click();
    }
    // The chosen sectors' codes in list order, as strings, for direct comparison.
    static QStringList lista(const TFormCopias &form)
    {
        QStringList codigos;
        for (const auto &s : form.setoresEscolhidos())
            codigos << QString::number(s.codigo);
        return codigos;
    }
    /// A copy made behind the window's back, as by another workstation.
    void copiaExterna(int setor)
    {
        // Inserts through the admin connection a row with the same number and the given
        // intsetordestinoid, which the window then counts as an existing copy for that sector.
        // Only the required columns are filled, so it matches neither the source's content nor the
        // copy checks.
        fx->admin->exec(u"insert into tbldocumento (strnumerodocumento, intmunicipiocomarcaid, "
                        "intstatusdocumentoid, bolsegredo, intsetorid, intorgaoid, intsetordestinoid) "
                        "values (:n, 1, 1, 'N', 1344, 1, :setor)"_s,
                        {{u"n"_s, m_numero}, {u"setor"_s, setor}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DocumentoFixture>(u"documento_copias"_s);
        // The copies are expected to carry intorgaoid 1, taken from the session.
        fx->sessao.intorgaoid = 1;
    }
    void cleanupTestCase() { fx.reset(); }

    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
        // A fresh source document of the sector for every test, with two parties.
        m_numero = u"%1/2024-DIPRO"_s.arg(900 + ++m_sequencia);
        const DocumentoCopias d = documento();
        m_origem =
            fx->scalar(u"insert into tbldocumento (strnumerodocumento, dtacriacao, inttipodocumentoid, "
                       "intmunicipiocomarcaid, intstatusdocumentoid, strobservacao, bolsegredo, "
                       "intsetorid, intorgaoid, txtdocumento, strtitulo, intdestinatarioid, "
                       "intsignatarioid, intdocumentotipoassuntoid) values (:n, localtimestamp, 1, 1, "
                       "1, :obs, 'S', 1344, 1, :txt, :titulo, 1005, 1007, 2) returning intdocumentoid"_s,
                       {{u"n"_s, m_numero},
                        {u"obs"_s, d.strobservacao},
                        {u"txt"_s, Rtf},
                        {u"titulo"_s, d.strtitulo}})
                .toInt();
        // Two parties. Each copy must carry both, giving 4 rows for two copies.
        fx->admin->exec(u"insert into tbldocumentorequerente (intdocumentoid, intmatriculaid) values "
                        "(:d, 1005), (:d, 1006)"_s,
                        {{u"d"_s, m_origem}});
    }
    void cleanup() { fx->finish(); }

    void copiesToTwoSectors_data()
    {
        QTest::addColumn<bool>("encaminhar");
        QTest::newRow("with automatic forwarding") << true;
        QTest::newRow("without forwarding") << false;
    }

    void copiesToTwoSectors()
    {
        QFETCH(bool, encaminhar);
        // The sector's document counter, read before saving. It is compared afterwards to show
        // that copies reuse the source's number rather than drawing a new one.
        const int contador =
            count(u"select intnumerodocumento from tblconfiguracao where intsetorid = 1344"_s);

        TFormCopias form(nullptr, fx->sessao, documento());
        form.show();
        QCOMPARE(form.windowTitle(), u"Cópias"_s);
        QCOMPARE(form.SqlCopiasEnviadas()->rowCount(), 0);
        // One sector chosen by name (its code follows), one by its typed code.
        form.intSetorDestinoId()->setValue(u"1400"_s);
        QCOMPARE(form.intsetor()->text(), u"1400"_s);
        form.SpeedButton5()->click();
        adiciona(form, u"1356"_s);
        QCOMPARE(lista(form), (QStringList{u"1400"_s, u"1356"_s}));
        // The grid shows the sector's name in column 0 of its row.
        QCOMPARE(form.StringGrid1()->model()->index(0, 0).data().toString(),
                 u"Secretaria da 1ª Câmara Cível"_s);
        form.chkAutomatico()->setChecked(encaminhar);
        form.btnOk()->click();

        // A save with no message and no error closes the dialog as accepted.
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // Two more rows under the same number, each for its sector, the source's content kept as
        // it was (quotes included) and the counter untouched.
        QCOMPARE(count(u"select count(*) from tbldocumento where strnumerodocumento = :n"_s, numero()), 3);
        // Joins each copy to the source and compares every copied field. Both copies must match,
        // sent from 1344 and addressed to 1400 or 1356, with no term municipality.
        QCOMPARE(count(u"select count(*) from tbldocumento c join tbldocumento o on o.intdocumentoid = :o "
                       "where c.strnumerodocumento = o.strnumerodocumento and c.intsetordestinoid in "
                       "(1400, 1356) and c.intsetorid = 1344 and c.intorgaoid = 1 and "
                       "c.intstatusdocumentoid = 1 and c.intmunicipiocomarcaid = 1 and "
                       "c.intmunicipiotermoid is null and c.inttipodocumentoid = o.inttipodocumentoid "
                       "and c.intdocumentotipoassuntoid = o.intdocumentotipoassuntoid and "
                       "c.intdestinatarioid = o.intdestinatarioid and c.intsignatarioid = "
                       "o.intsignatarioid and c.strobservacao = o.strobservacao and c.bolsegredo = 'S' "
                       "and c.strtitulo = o.strtitulo and c.txtdocumento = o.txtdocumento"_s,
                       {{u"o"_s, m_origem}}),
                 2);
        QCOMPARE(count(u"select intnumerodocumento from tblconfiguracao where intsetorid = 1344"_s),
                 contador);

        // The source row has no intsetordestinoid, so this subquery selects only the copies (and
        // any external copy, of which this test has none).
        const QString copias = u"(select intdocumentoid from tbldocumento where strnumerodocumento = :n "
                               "and intsetordestinoid is not null)"_s;
        // Each copy: its registration movement in the sending sector and the source's parties.
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid in "_s + copias
                           + u" and intdocumentotipomovimentacaoid = 5 and intsetorid = 1344 and "
                             "strmovimentacao = 'Movimentação automática de cadastro do documento.'"_s,
                       numero()),
                 2);
        QCOMPARE(count(u"select count(*) from tbldocumentorequerente r join tbldocumento c on "
                       "c.intdocumentoid = r.intdocumentoid where c.intdocumentoid in "_s
                           + copias + u" and r.intmatriculaid in (1005, 1006)"_s,
                       numero()),
                 4);

        // With the forwarding, each copy is sent to its sector and awaits receipt there.
        const int esperado = encaminhar ? 2 : 0;
        QCOMPARE(count(u"select count(*) from tbldocumentoprotocolo p join tbldocumento c on "
                       "c.intdocumentoid = p.intdocumentoid where c.intdocumentoid in "_s
                           + copias
                           + u" and p.intsetororigemid = 1344 and p.intfuncionarioorigemid = 1002 and "
                             "p.intsetordestinoid = c.intsetordestinoid and p.intstatusprotocoloid = 1 and "
                             "p.dtarecebimento is null and p.intdocumentotipomovimentacaoid = 1"_s,
                       numero()),
                 esperado);
        // Each forwarding also logs a type-15 movement in the destination sector, tied to its
        // protocol.
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao m join tbldocumento c on "
                       "c.intdocumentoid = m.intdocumentoid join tbldocumentoprotocolo p on "
                       "p.intdocumentoprotocoloid = m.intdocumentoprotocoloid where c.intdocumentoid in "_s
                           + copias
                           + u" and m.intdocumentotipomovimentacaoid = 15 and m.intsetorid = "
                             "c.intsetordestinoid and m.strmovimentacao = 'Encaminhamento automático do "
                             "documento.'"_s,
                       numero()),
                 esperado);
        QCOMPARE(count(u"select count(*) from viewdocumento where intdocumentoid in "_s + copias
                           + u" and intstatusprotocoloid = 1 and intsetordestinoid in (1400, 1356)"_s,
                       numero()),
                 esperado);
        // The source document itself is left as it was.
        QCOMPARE(count(u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :o"_s,
                       {{u"o"_s, m_origem}}),
                 0);
    }

    // Each row gives an optional sector that already holds a copy, the codes added in order, the
    // list expected afterwards and the number of refusals. In the first, 1400 is refused because
    // of the external copy. In the second, the repeated 1356 is refused.
    void duplicatesAreRefused_data()
    {
        QTest::addColumn<QString>("copiaAnterior"); // a sector that already has a copy, or empty
        QTest::addColumn<QStringList>("adicionados");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<int>("recusas");
        QTest::newRow("sector that already received a copy")
            << u"1400"_s << QStringList{u"1400"_s, u"1356"_s} << QStringList{u"1356"_s} << 1;
        QTest::newRow("sector twice in the list") << QString() << QStringList{u"1356"_s, u"1795"_s, u"1356"_s}
                                                  << QStringList{u"1356"_s, u"1795"_s} << 1;
    }

    void duplicatesAreRefused()
    {
        QFETCH(QString, copiaAnterior);
        QFETCH(QStringList, adicionados);
        QFETCH(QStringList, lista);
        QFETCH(int, recusas);
        if (!copiaAnterior.isEmpty())
            copiaExterna(copiaAnterior.toInt());

        TFormCopias form(nullptr, fx->sessao, documento());
        form.show();
        // An existing copy shows in the sent-copies list as soon as the window opens.
        QCOMPARE(form.SqlCopiasEnviadas()->rowCount(), copiaAnterior.isEmpty() ? 0 : 1);
        for (const QString &codigo : adicionados)
            adiciona(form, codigo);
        QCOMPARE(CopiasTest::lista(form), lista);
        QCOMPARE(int(fx->dialogs->messages().size()), recusas);
        // Beyond its text, the refusal must use the confirmation caption and the error icon.
        const auto &shown = fx->dialogs->shown().back();
        QCOMPARE(shown.text, Duplicada);
        QCOMPARE(shown.caption, framework::Dialogs::confirmationCaption());
        QVERIFY(shown.icon == framework::Dialogs::Icon::Error);
    }

    void chosenSectorsList()
    {
        TFormCopias form(nullptr, fx->sessao, documento());
        form.show();
        // Nothing chosen, or a code of no sector: a sector is asked for.
        form.SpeedButton5()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Você deve preencher o setor."_s);
        adiciona(form, u"99999"_s);
        QVERIFY(form.intSetorDestinoId()->value().isEmpty());
        QCOMPARE(int(fx->dialogs->messages().size()), 2);
        QVERIFY(form.setoresEscolhidos().isEmpty());

        // Removing the selected sector keeps the others in their order.
        for (const QString &codigo : {u"1356"_s, u"1400"_s, u"1795"_s})
            adiciona(form, codigo);
        // Selects row 1, sector 1400, and removes it.
        form.StringGrid1()->setCurrentIndex(form.StringGrid1()->model()->index(1, 0));
        form.SpeedButton6()->click();
        QCOMPARE(lista(form), (QStringList{u"1356"_s, u"1795"_s}));
        // Each click removes the selected first row until the list is empty.
        while (!form.setoresEscolhidos().isEmpty()) {
            form.StringGrid1()->setCurrentIndex(form.StringGrid1()->model()->index(0, 0));
            form.SpeedButton6()->click();
        }
        form.SpeedButton6()->click(); // nothing left to remove
        QVERIFY(form.setoresEscolhidos().isEmpty());

        // Saving an empty list is refused and writes nothing.
        fx->dialogs->clear();
        form.btnOk()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Insira pelo menos um setor."_s);
        QVERIFY(form.isVisible());
        // Still only the source row.
        QCOMPARE(count(u"select count(*) from tbldocumento where strnumerodocumento = :n"_s, numero()), 1);

        // "&Cancelar" closes without writing.
        adiciona(form, u"1356"_s);
        // Cancelling, even with a sector chosen, rejects the dialog and inserts nothing.
        form.btnCancelar()->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(count(u"select count(*) from tbldocumento where strnumerodocumento = :n"_s, numero()), 1);
    }

    // A document with id 0 and no number counts as unsaved. The save is refused, the window stays
    // open and the table's total row count is unchanged.
    void unsavedDocumentIsNotCopied()
    {
        const int documentos = count(u"select count(*) from tbldocumento"_s);
        DocumentoCopias novo = documento();
        novo.intdocumentoid = 0;
        novo.strnumerodocumento.clear();
        TFormCopias form(nullptr, fx->sessao, novo);
        form.show();
        adiciona(form, u"1356"_s);
        form.btnOk()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Este Documento não foi salvo"_s);
        QVERIFY(form.isVisible());
        QCOMPARE(count(u"select count(*) from tbldocumento"_s), documentos);
    }

    // Both sectors pass the duplicate check when added. The external copy for 1400 is made
    // afterwards, so only the save meets it.
    void oneSaveIsAllOrNothing()
    {
        const int movimentos = count(u"select count(*) from tbldocumentomovimentacao"_s);
        TFormCopias form(nullptr, fx->sessao, documento());
        form.show();
        adiciona(form, u"1356"_s);
        adiciona(form, u"1400"_s);
        form.chkAutomatico()->setChecked(true);
        // Another workstation copies the number to the second sector in the meantime.
        copiaExterna(1400);
        form.btnOk()->click();

        // The save fails with the single Duplicada refusal and keeps the window and its list as
        // they were.
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{Duplicada});
        QVERIFY(form.isVisible());
        QCOMPARE(lista(form), (QStringList{u"1356"_s, u"1400"_s}));
        // The first sector's copy, made before the failure, was undone with the rest.
        QCOMPARE(count(u"select count(*) from tbldocumento where strnumerodocumento = :n and "
                       "intsetordestinoid = 1356"_s,
                       numero()),
                 0);
        // No movements or protocols remain from the failed save.
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao"_s), movimentos);
        QCOMPARE(count(u"select count(*) from tbldocumentoprotocolo p join tbldocumento c on "
                       "c.intdocumentoid = p.intdocumentoid where c.strnumerodocumento = :n"_s,
                       numero()),
                 0);
        // The list of copies sent shows the other workstation's copy.
        QCOMPARE(form.SqlCopiasEnviadas()->rowCount(), 1);

        // Taking that sector out, the save goes through.
        form.StringGrid1()->setCurrentIndex(form.StringGrid1()->model()->index(1, 0));
        form.SpeedButton6()->click();
        form.btnOk()->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(count(u"select count(*) from tbldocumento where strnumerodocumento = :n and "
                       "intsetordestinoid = 1356"_s,
                       numero()),
                 1);
    }

    // lerControles finds the controls by object name under the given widget. Each control here is
    // named after its field, including "strTitulo" with a capital T.
    void readsTheRegistrationWindowControls()
    {
        // A window with the registration window's controls, named as there.
        QWidget janela;
        // The spaces around 42 are expected to be ignored when the id is read.
        auto *chave = new QLineEdit(u"  42 "_s, &janela);
        chave->setObjectName(u"intdocumentoid"_s);
        auto *numeroEdit = new framework::DataEdit(u"strnumerodocumento"_s, &janela);
        numeroEdit->setText(u"123/2005-DIA"_s);
        data::Query funcionarios(fx->session.get());
        funcionarios.setSql(u"select intmatriculaid, strfuncionario from viewdocumentofuncionario"_s);
        funcionarios.open();
        // Lookup source for the type combo. Value 2 must be read back as the id 2.
        data::Query tipos(fx->session.get());
        tipos.setSql(u"select inttipodocumentoid, strtipodocumento from tbltipodocumento"_s);
        tipos.open();
        auto *tipo = new framework::LookupCombo(u"inttipodocumentoid"_s, &janela);
        tipo->setLookup(&tipos, u"inttipodocumentoid"_s, u"strtipodocumento"_s);
        tipo->setValue(u"2"_s);
        // Gets no lookup and no value, so the subject is read as null.
        auto *assunto = new framework::LookupCombo(u"intdocumentotipoassuntoid"_s, &janela);
        auto *destinatario = new framework::LookupCombo(u"intdestinatarioid"_s, &janela);
        destinatario->setLookup(&funcionarios, u"intmatriculaid"_s, u"strfuncionario"_s);
        destinatario->setValue(u"1005"_s);
        auto *signatario = new framework::LookupCombo(u"intsignatarioid"_s, &janela);
        signatario->setLookup(&funcionarios, u"intmatriculaid"_s, u"strfuncionario"_s);
        // A signatory with no value chosen is read as null.
        signatario->clearValue();
        auto *observacao = new QTextEdit(&janela);
        observacao->setObjectName(u"strobservacao"_s);
        observacao->setPlainText(u"Primeira linha\nsegunda 'linha'"_s);
        auto *segredo = new QCheckBox(&janela);
        segredo->setObjectName(u"bolsegredo"_s);
        segredo->setChecked(true);
        auto *titulo = new QLineEdit(u"OFÍCIO Nº 123/2005-DIA"_s, &janela);
        titulo->setObjectName(u"strTitulo"_s);
        // The subject combo only needs to exist under its name.
        Q_UNUSED(assunto);

        // The second argument is the RTF content, returned unchanged as txtdocumento.
        const DocumentoCopias d = DocumentoCopias::lerControles(&janela, QByteArray("{\\rtf1 x}"));
        QCOMPARE(d.intdocumentoid, 42);
        QCOMPARE(d.strnumerodocumento, u"123/2005-DIA"_s);
        QCOMPARE(d.inttipodocumentoid.toLongLong(), 2);
        QVERIFY(d.intdocumentotipoassuntoid.isNull());
        QCOMPARE(d.intdestinatarioid.toLongLong(), 1005);
        QVERIFY(d.intsignatarioid.isNull()); // none chosen: written as null
        QCOMPARE(d.strobservacao, u"Primeira linha\nsegunda 'linha'"_s);
        QVERIFY(d.bolsegredo);
        QCOMPARE(d.strtitulo, u"OFÍCIO Nº 123/2005-DIA"_s);
        QCOMPARE(d.txtdocumento, QByteArray("{\\rtf1 x}"));
    }
};

QTEST_MAIN(CopiasTest)
#include "test_copias.moc"
