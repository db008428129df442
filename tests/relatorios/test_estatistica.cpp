// SPDX-License-Identifier: GPL-3.0-or-later
// The process statistics window against a copy of the demo database: receipts of the sector in
// the period counted per receiving employee as concluded (the process left the sector at or after
// the receipt) or pending; the period's first minute; cancelled protocols; names with apostrophes;
// a second run starting from empty counts.

#include "ProcessoFixture.h"

#include "DateTimePicker.h"
#include "EstatisticaProcesso.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::relatorios::TFormEstatisticaProcesso;

namespace {

constexpr int Setor = 1420;
const QDate Dia(2026, 3, 10);

QString at(int dayOffset, const char *time)
{
    return Dia.addDays(dayOffset).toString(u"yyyy-MM-dd"_s) + u" "_s + QString::fromLatin1(time);
}

} // namespace

class EstatisticaTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ProcessoFixture> fx;
    int m_numero = 0;

    qlonglong novoProcesso()
    {
        return fx
            ->scalar(u"insert into tblprocesso (intnumeroprotocolo, intorgaoid, inttipoassuntoid, "
                     "dtaentrada, intsetorid) values (:n, 1, 11, '2026-01-01', :s) returning intprocessoid"_s,
                     {{u"n"_s, 9200002026LL + 10000 * ++m_numero}, {u"s"_s, Setor}})
            .toLongLong();
    }
    qlonglong protocolo(qlonglong processo, const QString &envio, int origem, const QString &recebimento,
                        int destino, int recebedor)
    {
        return fx
            ->scalar(u"select gerarprotocolo(:p, cast(:e as timestamp), :o, 1002, cast(:r as timestamp), "
                     ":d, :f, 2)"_s,
                     {{u"p"_s, processo},
                      {u"e"_s, envio},
                      {u"o"_s, origem},
                      {u"r"_s, recebimento.isEmpty() ? QVariant() : QVariant(recebimento)},
                      {u"d"_s, destino},
                      {u"f"_s, recebedor}})
            .toLongLong();
    }
    /// (name, concluded, pending) of the temporary table, by name.
    QStringList contagens()
    {
        QStringList lines;
        const data::Result r = fx->session->exec(
            u"select strFuncionario, intProcConcluido, intProcPendente from tblEstatisticaProcesso "
            "order by strFuncionario"_s);
        for (int i = 0; i < r.rowCount(); ++i)
            lines.append(u"%1 %2 %3"_s.arg(r.value(i, 0).toString(), r.value(i, 1).toString(),
                                           r.value(i, 2).toString()));
        return lines;
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::ProcessoFixture>(u"relatorios_estatistica"_s);
        fx->admin->exec(u"insert into tblfuncionario (intmatriculaid, strfuncionario) values "
                        "(7001, 'Joana D''Arc'), (7002, 'Pedro Alves')"_s);
        // Joana: P1 received and sent on the same second (concluded); P2 received twice in the
        // period, left after the first receipt only (one concluded, one pending).
        const qlonglong p1 = novoProcesso();
        protocolo(p1, at(0, "09:00"), 1400, at(0, "10:00"), Setor, 7001);
        protocolo(p1, at(0, "10:00"), Setor, QString(), 1400, 0);
        const qlonglong p2 = novoProcesso();
        protocolo(p2, at(0, "08:00"), 1400, at(0, "08:30"), Setor, 7001);
        protocolo(p2, at(1, "08:00"), Setor, at(1, "09:00"), 1400, 1003);
        protocolo(p2, at(2, "08:00"), 1400, at(2, "08:30"), Setor, 7001);
        // Pedro: P3 received at 00:00:30 on the first day (outside the period); P4 pending;
        // P5 on a cancelled protocol (not counted).
        const qlonglong p3 = novoProcesso();
        protocolo(p3, at(0, "00:00:10"), 1400, at(0, "00:00:30"), Setor, 7002);
        const qlonglong p4 = novoProcesso();
        protocolo(p4, at(1, "11:00"), 1400, at(1, "11:30"), Setor, 7002);
        const qlonglong p5 = novoProcesso();
        const qlonglong cancelado = protocolo(p5, at(1, "12:00"), 1400, at(1, "12:30"), Setor, 7002);
        fx->admin->exec(u"update tblprotocolo set intstatusprotocoloid = 3 where intprotocoloid = :id"_s,
                        {{u"id"_s, cancelado}});
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1004, Setor);
    }
    void cleanup() { fx->finish(); }

    void countsPerEmployee()
    {
        TFormEstatisticaProcesso form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.DataInicial()->dateTime().date(), QDate::currentDate());
        form.DataInicial()->setDate(Dia);
        form.DataFinal()->setDate(Dia.addDays(5));
        form.findChild<QPushButton *>(u"btImprimir"_s)->click();
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(fx->dialogs->shown().back().text, u"orvel::report::PreviewDialog"_s);
        QCOMPARE(contagens(), (QStringList{u"Joana D'Arc 2 1"_s, u"Pedro Alves 0 1"_s}));
        const QStringList texts = form.relatorio().allTexts();
        QVERIFY(texts.contains(u"ESTATÍSTICA DE PROCESSOS POR SERVIDOR"_s));
        QVERIFY(texts.contains(u"Período: %1 a %2"_s.arg(Dia.toString(u"dd/MM/yyyy"_s),
                                                         Dia.addDays(5).toString(u"dd/MM/yyyy"_s))));
        QVERIFY(texts.contains(u"Joana D'Arc"_s));

        // A second run over another period starts from empty counts.
        form.DataInicial()->setDate(Dia.addDays(1));
        form.DataFinal()->setDate(Dia.addDays(1));
        form.btImprimirClick();
        QCOMPARE(contagens(), (QStringList{u"Pedro Alves 0 1"_s}));
    }
};

QTEST_MAIN(EstatisticaTest)
#include "test_estatistica.moc"
