// SPDX-License-Identifier: GPL-3.0-or-later
// The label generator against a copy of the demo database: a typed number fills its own position
// with the process's texts, empty and unknown positions stay blank, the sheet is blank again after
// the preview closes, and "Limpar" empties the numbers.

#include "ProcessoFixture.h"

#include "GeradorEtiqueta.h"

#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::relatorios::TFormGeradorEtiqueta;

class EtiquetaTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ProcessoFixture> fx;

    // Positions on the sheet are numbered from 1 and table rows from 0, so position 3 is row 2.
    // Column 1 holds the typed process number and column 0 the position's caption, such as
    // "Etiqueta14" in row 13.
    void digita(TFormGeradorEtiqueta &form, int position, const QString &text)
    {
        form.listaEtiqueta()->item(position - 1, 1)->setText(text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::ProcessoFixture>(u"relatorios_etiqueta"_s);
        // A process registered on 5 March 2007 with an accented subject in lower case.
        fx->admin->exec(u"insert into tbltipoassunto (inttipoassuntoid, strtipoassunto) "
                        "values (9101, 'licença-prêmio')"_s);
        // The returned id links the requester row inserted next. The protocol number 123452007 is
        // expected on the label as "12345/2007", with the registration date shortened to 05.03.07.
        const qlonglong id =
            fx->scalar(u"insert into tblprocesso (intnumeroprotocolo, intorgaoid, inttipoassuntoid, "
                       "dtaentrada, intsetorid, intmunicipiocomarcaid) values (123452007, 1, 9101, "
                       "'2007-03-05 10:00', 1344, 1) returning intprocessoid"_s)
                .toLongLong();
        fx->admin->exec(
            u"insert into tblprocessorequerente (intprocessoid, intmatriculaid) values (:p, 1003)"_s,
            {{u"p"_s, id}});
    }
    void cleanupTestCase() { fx.reset(); }
    // Every test starts from a fresh copy of the database, so a sheet filled in one test never
    // carries over to the next.
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    void fillsOnlyTheTypedPositions()
    {
        TFormGeradorEtiqueta form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.listaEtiqueta()->item(13, 0)->text(), u"Etiqueta14"_s);
        digita(form, 3, u"123452007"_s);
        digita(form, 5, u"999999999"_s); // no such process
        digita(form, 7, u"abc"_s);       // no number at all
        // Only position 3 gets a label: 999999999 matches no process and "abc" is not a number, so
        // both stay blank instead of failing the whole sheet.
        form.preencheFolha();
        for (int position = 1; position <= report::LabelSheet::PositionCount; ++position)
            QCOMPARE(form.folha().label(position).has_value(), position == 3);
        const QStringList texts = form.folha().layout().allTexts();
        QVERIFY2(texts.contains(u"PROCESSO N. º 12345/2007"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"REGISTRO: 05.03.07"_s));
        QVERIFY(texts.contains(u"ASSUNTO: LICENÇA-PRÊMIO"_s));
        // Exactly one requester line, because initTestCase links only matricula 1003 to the
        // process.
        QVERIFY(texts.filter(u"REQUERENTE: "_s).size() == 1);
    }

    void sheetIsBlankAfterThePreviewAndLimparEmptiesTheNumbers()
    {
        TFormGeradorEtiqueta form(nullptr, fx->sessao);
        form.show();
        digita(form, 1, u"123452007"_s);
        bool sawLabel = false;
        // The handler runs while the preview is modal, so it sees the sheet still filled.
        // Returning 0 closes the preview, and only then is the sheet emptied again.
        fx->dialogs->onModal(u"orvel::report::PreviewDialog"_s, [&](QDialog *) {
            sawLabel = form.folha().label(1).has_value();
            return 0;
        });
        form.findChild<QToolButton *>(u"btGerar"_s)->click();
        QVERIFY(sawLabel);
        QVERIFY(!form.folha().label(1).has_value());

        form.findChild<QToolButton *>(u"btLimpar"_s)->click();
        for (int row = 0; row < report::LabelSheet::PositionCount; ++row)
            QVERIFY(form.listaEtiqueta()->item(row, 1)->text().isEmpty());
        // "Limpar" clears only the typed numbers in column 1; the position captions in column 0
        // stay.
        QCOMPARE(form.listaEtiqueta()->item(0, 0)->text(), u"Etiqueta1"_s);
    }
};

QTEST_MAIN(EtiquetaTest)
#include "test_etiqueta.moc"
