// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleReports.h"

#include "report/ReportContext.h"
#include "report/StandardPage.h"

#include <algorithm>

namespace orvel::report::sample {

namespace {

// Fixed vocabularies; rows choose entries by modular arithmetic on the id, so the same count
// always yields the same data.
const QStringList Orgaos{QStringLiteral("Corregedoria-Geral da Justiça"),
                         QStringLiteral("Tribunal de Justiça")};
const QStringList Setores{QStringLiteral("Assessoria Jurídica"), QStringLiteral("Diretoria Administrativa"),
                          QStringLiteral("Protocolo Geral"),
                          QStringLiteral("Secretaria de Gestão de Pessoas")};
const QStringList Tipos{QStringLiteral("Ofício"), QStringLiteral("Requerimento"), QStringLiteral("Memorando"),
                        QStringLiteral("Petição")};
const QStringList Status{QStringLiteral("Em andamento"), QStringLiteral("Arquivado"),
                         QStringLiteral("Concluído")};
const QStringList Assuntos{QStringLiteral("Licença-prêmio"), QStringLiteral("férias"),
                           QStringLiteral("Aposentadoria"), QStringLiteral("Remoção"),
                           QStringLiteral("Auxílio-saúde")};
const QStringList Nomes{QStringLiteral("Ana Beatriz Gonçalves"),   QStringLiteral("João Carlos Ribeiro"),
                        QStringLiteral("Márcia Conceição Araújo"), QStringLiteral("Luís Fernando Lima"),
                        QStringLiteral("Sebastião Antônio Souza"), QStringLiteral("Patrícia Helena Nóbrega"),
                        QStringLiteral("Raimundo Nonato Brandão")};
const QStringList Municipios{QStringLiteral("Capital"), QStringLiteral("Vila Nova"),
                             QStringLiteral("São Sebastião do Campo"), QStringLiteral("Boa Esperança")};
const QStringList Movimentos{QStringLiteral("Encaminhado para análise"),
                             QStringLiteral("Juntada de documentos"), QStringLiteral("Despacho do diretor")};

// Column order of process rows: processRows builds each row in exactly this order and fieldIndex
// looks positions up here, so both must change together.
const QStringList ProcessFields{
    QStringLiteral("intprocessoid"),
    QStringLiteral("intnumeroprotocolo"),
    QStringLiteral("strorgao"),
    QStringLiteral("strsetororigem"),
    QStringLiteral("dtarecebimento"),
    QStringLiteral("strtipodocumento"),
    QStringLiteral("strnumerodocumento"),
    QStringLiteral("strstatusprocesso"),
    QStringLiteral("intdias"),
    QStringLiteral("strtipoassunto"),
    QStringLiteral("strobservacao"),
};

// Concatenates 100 + 7 × id with a year from 2005 to 2007: id 1 gives "107" + "2006" = "1072006",
// id 3 gives "1212005".
QString numberOf(int id)
{
    return QString::number(100 + id * 7) + QString::number(2005 + id % 3);
}

QList<QVariantList> processRows(int count)
{
    QList<QVariantList> rows;
    rows.reserve(count);
    // Process id is received id × (37 h + 61 s) after 1 Feb 2006 08:30; e.g. id 1 lands on 2 Feb
    // 2006 21:31:01.
    const QDateTime base(QDate(2006, 2, 1), QTime(8, 30, 0));
    for (int id = 1; id <= count; ++id) {
        // With two bodies, (id × 5) % 2 equals id % 2, so bodies alternate by parity; sectors
        // cycle 3, 2, 1, 0 for ids 1 to 4.
        const int orgao = (id * 5) % Orgaos.size();
        const int setor = (id * 3) % Setores.size();
        // Every fifth process gets an observation; the rest get empty text, which the grouped
        // report's observation band skips.
        const QString observation =
            id % 5 == 0 ? QStringLiteral("Processo com anexos físicos; conferir volumes antes "
                                         "do envio ao arquivo.")
                        : QString();
        rows.append(QVariantList{
            qlonglong(id), numberOf(id).toLongLong(), Orgaos.at(orgao), Setores.at(setor),
            base.addSecs(qint64(id) * 37 * 3600 + id * 61), Tipos.at(id % Tipos.size()),
            QString(QString::number(id * 13) + QStringLiteral("/2006")), Status.at(id % Status.size()),
            qlonglong((id * 11) % 40), Assuntos.at(id % Assuntos.size()), observation});
    }
    return rows;
}

// Exact-case position in ProcessFields, or -1 when the name is absent, unlike RowSource's
// case-insensitive lookup.
int fieldIndex(const QString &name)
{
    return int(ProcessFields.indexOf(name));
}

} // namespace

SampleReports::SampleReports(Installation installation)
    : m_installation(std::move(installation))
{
}

std::unique_ptr<MemoryRowSource> SampleReports::processes(int count)
{
    QList<QVariantList> rows = processRows(count);
    const int o = fieldIndex(QStringLiteral("strorgao"));
    const int s = fieldIndex(QStringLiteral("strsetororigem"));
    const int n = fieldIndex(QStringLiteral("intnumeroprotocolo"));
    // Rows are ordered by body, then sector, then protocol number, matching the key order of
    // grouped()'s group; stable_sort keeps generation order for full ties.
    std::stable_sort(rows.begin(), rows.end(), [=](const QVariantList &a, const QVariantList &b) {
        // QVariant inequality is tested first, then QString's operator<, which orders by code
        // units rather than locale collation.
        if (a[o] != b[o])
            return a[o].toString() < b[o].toString();
        if (a[s] != b[s])
            return a[s].toString() < b[s].toString();
        return a[n].toLongLong() < b[n].toLongLong();
    });
    return std::make_unique<MemoryRowSource>(ProcessFields, rows);
}

std::unique_ptr<MemoryRowSource> SampleReports::processesBySector(int count)
{
    QList<QVariantList> rows = processRows(count);
    const int s = fieldIndex(QStringLiteral("strsetororigem"));
    const int d = fieldIndex(QStringLiteral("intdias"));
    std::stable_sort(rows.begin(), rows.end(), [=](const QVariantList &a, const QVariantList &b) {
        if (a[s] != b[s])
            return a[s].toString() < b[s].toString();
        // Within a sector, processes with the most days come first.
        return a[d].toLongLong() > b[d].toLongLong();
    });
    return std::make_unique<MemoryRowSource>(ProcessFields, rows);
}

// Built once on first call and shared. Each of 2000 processes gets 1 + id % 3 parties, picking
// names at (id + 3k) % 7; id 1 gets two, "João Carlos Ribeiro" and "Sebastião Antônio Souza". Ids
// above 2000 get none.
const MemoryRowSource &SampleReports::parties()
{
    static const MemoryRowSource source = [] {
        MemoryRowSource s({QStringLiteral("intprocessoid"), QStringLiteral("strfuncionario")});
        for (int id = 1; id <= 2000; ++id) {
            const int count = 1 + id % 3;
            for (int k = 0; k < count; ++k)
                s.addRow({qlonglong(id), Nomes.at((id + k * 3) % Nomes.size())});
        }
        return s;
    }();
    return source;
}

const MemoryRowSource &SampleReports::movements()
{
    static const MemoryRowSource source = [] {
        MemoryRowSource s({QStringLiteral("intprocessoid"), QStringLiteral("dtamovimentacao"),
                           QStringLiteral("strtipomovimentacao"), QStringLiteral("strmovimentacao")});
        const QDateTime base(QDate(2006, 3, 1), QTime(14, 5, 0));
        for (int id = 1; id <= 2000; ++id) {
            // Multiples of 3 get no movement. k counts down, so rows run from latest to earliest
            // date, and the k == 1 row, "Recebimento automático", comes last; e.g. id 2 gives 7
            // March then 5 March.
            const int count = id % 3; // some processes have no movement
            for (int k = count; k > 0; --k) {
                s.addRow(
                    {qlonglong(id), base.addDays(id + k * 2),
                     k == 1 ? QStringLiteral("Recebimento automático") : QStringLiteral("Encaminhamento"),
                     Movimentos.at((id + k) % Movimentos.size())});
            }
        }
        return s;
    }();
    return source;
}

// Nine rows whose protocol numbers come from ids 30 down to 22, each sent 26 hours and 17 seconds
// before the previous one, starting at 24 Feb 2006 16:45:12.
std::unique_ptr<MemoryRowSource> SampleReports::forwardingRows()
{
    auto rows = std::make_unique<MemoryRowSource>(QStringList{
        QStringLiteral("intnumeroprotocolo"), QStringLiteral("strtipoassunto"),
        QStringLiteral("strsetororigem"), QStringLiteral("strsetordestino"), QStringLiteral("dtaenvio")});
    const QDateTime base(QDate(2006, 2, 24), QTime(16, 45, 12));
    for (int i = 0; i < 9; ++i) {
        rows->addRow({numberOf(30 - i).toLongLong(), Assuntos.at(i % Assuntos.size()),
                      QStringLiteral("Protocolo Geral"), Setores.at((i + 1) % Setores.size()),
                      base.addSecs(-qint64(i) * 26 * 3600 - i * 17)});
    }
    return rows;
}

// Returns the same numbers processRows stores as intnumeroprotocolo for ids 1 to count.
QStringList SampleReports::sampleNumbers(int count)
{
    QStringList out;
    for (int id = 1; id <= count; ++id)
        out << numberOf(id);
    return out;
}

// A multiply-by-31 hash of the characters, wrapping in unsigned arithmetic, gives the same label
// for the same number. Dividing the seed by 7 and 3 first gives subject and municipality indices
// that differ from the requester's. The date falls within 300 days of 5 Mar 2007.
LabelData SampleReports::label(const QString &processNumber)
{
    uint seed = 0;
    for (const QChar c : processNumber)
        seed = seed * 31 + c.unicode();
    LabelData data;
    data.processNumber = processNumber;
    data.requester = Nomes.at(int(seed % uint(Nomes.size())));
    data.subject = Assuntos.at(int((seed / 7) % uint(Assuntos.size())));
    data.municipality = Municipios.at(int((seed / 3) % uint(Municipios.size())));
    data.registrationDate = QDate(2007, 3, 5).addDays(int(seed % 300));
    return data;
}

Report SampleReports::grouped() const
{
    Report r;
    // apply() must run first: it replaces the page header, title band and page footer, so the
    // period label added below would otherwise be lost.
    StandardPage::apply(r, m_installation, QStringLiteral("Processos Recebidos"));
    // Derived from the font apply() just set, so they follow any change to the standard page font.
    const FontSpec bold = r.font.withBold();
    const FontSpec small = r.font.withSize(9);

    r.titleBand.add(
        ReportItem::label(QStringLiteral("Período: 01/02/2006 a 28/02/2006"), 0, 3.0, r.page.bandWidth())
            .named(QStringLiteral("lblPeriodo"))
            .withAlignment(Qt::AlignHCenter));

    ReportGroup group;
    // Two keys, body then sector; the row source must be sorted in this key order, as processes()
    // is.
    group.keys = {QStringLiteral("strorgao"), QStringLiteral("strsetororigem")};
    group.repeatHeaderOnNewPage = true;
    group.header.height = 16;
    group.header.add(ReportItem::label(QStringLiteral("Órgão"), 0, 1.5).withFont(bold));
    group.header.add(ReportItem::dataField(QStringLiteral("strorgao"), 14, 1.5, 80));
    group.header.add(ReportItem::label(QStringLiteral("Setor de Origem:"), 96, 1.5).withFont(bold));
    group.header.add(ReportItem::dataField(QStringLiteral("strsetororigem"), 127, 1.5, 63));
    group.header.add(ReportItem::label(QStringLiteral("Processo"), 0, 9).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Data Recebimento"), 24, 9).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Tipo Documento"), 58, 9).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Núm. Documento"), 90, 9).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Status"), 122, 9).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Dias"), 156, 9).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Acumulado"), 170, 9).withFont(bold));
    // A thin rule at 14.5 inside the 16-high header underlines the column titles.
    group.header.add(ReportItem::rule(0, 14.5, 0, 0.5));
    group.footer.height = 8;
    group.footer.add(ReportItem::label(QStringLiteral("Total de Processo:"), 96, 1.5).withFont(bold));
    // Evaluated from the context when the group footer prints.
    group.footer.add(ReportItem::computed([](const ReportContext &c) { return c.count(); }, 130, 1.5, 12)
                         .named(QStringLiteral("totalGrupo"))
                         .withAlignment(Qt::AlignRight));
    group.footer.add(ReportItem::computed(
                         [](const ReportContext &c) { return c.sum(QStringLiteral("dias")); }, 146, 1.5, 18)
                         .named(QStringLiteral("diasGrupo"))
                         .withAlignment(Qt::AlignRight));
    r.groups.push_back(std::move(group));

    // Registers a running sum named "dias" over intdias; the group footer, the detail's
    // "Acumulado" column and the summary read it by that name, so the names must match.
    r.sums.push_back(SumSpec{QStringLiteral("dias"), QStringLiteral("intdias"), {}});

    r.detail.height = 5.5;
    r.detail.add(
        ReportItem::dataField(QStringLiteral("intnumeroprotocolo"), 0, 1, 20).withAlignment(Qt::AlignRight));
    r.detail.add(ReportItem::dataField(QStringLiteral("dtarecebimento"), 24, 1, 32)
                     .withFormat(QStringLiteral("dd/mm/yyyy")));
    r.detail.add(ReportItem::dataField(QStringLiteral("strtipodocumento"), 58, 1, 31));
    r.detail.add(ReportItem::dataField(QStringLiteral("strnumerodocumento"), 90, 1, 31));
    r.detail.add(ReportItem::dataField(QStringLiteral("strstatusprocesso"), 122, 1, 30));
    r.detail.add(ReportItem::dataField(QStringLiteral("intdias"), 152, 1, 12).withAlignment(Qt::AlignRight));
    // The running sum is printed on every detail line, grouped with "#,##0" so 1234 prints
    // "1.234".
    r.detail.add(
        ReportItem::computed([](const ReportContext &c) { return c.sum(QStringLiteral("dias")); }, 166, 1, 24)
            .named(QStringLiteral("acumulado"))
            .withFormat(QStringLiteral("#,##0"))
            .withAlignment(Qt::AlignRight));

    // Parties, one line each, labelled on the first line only.
    SubDetail parties;
    parties.name = QStringLiteral("requerentes");
    // Called once per master row: it keeps only the parties whose intprocessoid equals the current
    // master row's.
    parties.source = [](const ReportContext &c) -> std::unique_ptr<RowSource> {
        return SampleReports::parties().filtered(QStringLiteral("intprocessoid"),
                                                 c.masterValue(QStringLiteral("intprocessoid")));
    };
    parties.detail.height = 4.5;
    parties.detail.font = small;
    parties.detail.add(ReportItem::computed(
                           [](const ReportContext &c) {
                               // Only the first party line carries the label; later lines get
                               // spaces, so names stay in the column at 50.
                               return c.subRowIndex() == 0 ? QStringLiteral("Requerente(s) ")
                                                           : QStringLiteral("   ");
                           },
                           24, 0.5)
                           .named(QStringLiteral("rotuloRequerente")));
    parties.detail.add(ReportItem::dataField(QStringLiteral("strfuncionario"), 50, 0.5, 100));
    r.subDetails.push_back(std::move(parties));

    SubDetail moves;
    moves.name = QStringLiteral("movimentacoes");
    // Filtered by the master row's id like the parties; processes that are multiples of 3 have no
    // movements.
    moves.source = [](const ReportContext &c) -> std::unique_ptr<RowSource> {
        return SampleReports::movements().filtered(QStringLiteral("intprocessoid"),
                                                   c.masterValue(QStringLiteral("intprocessoid")));
    };
    moves.header.height = 4.5;
    moves.header.font = small.withItalic();
    moves.header.add(ReportItem::label(QStringLiteral("Data Movimentação"), 24, 0.5));
    moves.header.add(ReportItem::label(QStringLiteral("Tipo Movimentação"), 58, 0.5));
    moves.header.add(ReportItem::label(QStringLiteral("Descrição"), 104, 0.5));
    moves.detail.height = 4.5;
    moves.detail.font = small;
    moves.detail.add(ReportItem::dataField(QStringLiteral("dtamovimentacao"), 24, 0.5, 33));
    moves.detail.add(ReportItem::dataField(QStringLiteral("strtipomovimentacao"), 58, 0.5, 45));
    moves.detail.add(ReportItem::dataField(QStringLiteral("strmovimentacao"), 104, 0.5, 86));
    r.subDetails.push_back(std::move(moves));

    // The observation prints only when the process has one; long text wraps.
    SubDetail observation;
    observation.name = QStringLiteral("observacao");
    observation.detail.height = 5;
    observation.detail.font = small;
    // The band prints only when the observation has non-blank text; in the sample data that is
    // every fifth process.
    observation.detail.printWhen = [](const ReportContext &c) {
        return !c.value(QStringLiteral("strobservacao")).toString().trimmed().isEmpty();
    };
    observation.detail.add(
        ReportItem::label(QStringLiteral("Observação"), 24, 0.5).withFont(small.withBold()));
    observation.detail.add(
        ReportItem::dataField(QStringLiteral("strobservacao"), 50, 0.5, 60, 4).withFit(TextFit::Wrap));
    r.subDetails.push_back(std::move(observation));

    // The summary repeats the count and the "dias" sum for the whole report, below a rule.
    r.summary.height = 10;
    r.summary.add(ReportItem::rule(0, 1, 0, 1.0));
    r.summary.add(ReportItem::label(QStringLiteral("Total de Processos:"), 96, 3).withFont(bold));
    r.summary.add(ReportItem::computed([](const ReportContext &c) { return c.count(); }, 130, 3, 12)
                      .named(QStringLiteral("totalGeral"))
                      .withAlignment(Qt::AlignRight));
    r.summary.add(
        ReportItem::computed([](const ReportContext &c) { return c.sum(QStringLiteral("dias")); }, 146, 3, 18)
            .named(QStringLiteral("diasGeral"))
            .withAlignment(Qt::AlignRight));
    return r;
}

// Groups by origin sector only, matching the order processesBySector() produces.
Report SampleReports::landscape() const
{
    Report r;
    StandardPage::apply(r, m_installation, QStringLiteral("Quantidade de Dias por Setor"),
                        QPageLayout::Landscape);
    const FontSpec bold = r.font.withBold();
    // The column header's labels are fixed text, not data fields.
    r.columnHeader.height = 8;
    r.columnHeader.add(ReportItem::label(QStringLiteral("Órgão:"), 0, 1.5).withFont(bold));
    r.columnHeader.add(ReportItem::label(QStringLiteral("Tribunal de Justiça"), 16, 1.5));
    r.columnHeader.add(ReportItem::label(QStringLiteral("Setor Destino:"), 150, 1.5).withFont(bold));
    r.columnHeader.add(ReportItem::label(QStringLiteral("Setor de Auditoria"), 178, 1.5));

    ReportGroup group;
    group.keys = {QStringLiteral("strsetororigem")};
    group.repeatHeaderOnNewPage = true;
    group.header.height = 14;
    group.header.add(ReportItem::label(QStringLiteral("Setor Origem"), 0, 1.5).withFont(bold));
    group.header.add(ReportItem::dataField(QStringLiteral("strsetororigem"), 30, 1.5, 120));
    group.header.add(ReportItem::label(QStringLiteral("Processo"), 0, 8).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Assunto"), 30, 8).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Data Entrada"), 110, 8).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Prazo"), 160, 8).withFont(bold));
    group.header.add(ReportItem::label(QStringLiteral("Dias"), 250, 8).withFont(bold));
    group.header.add(ReportItem::rule(0, 13, 0, 0.5));
    group.footer.height = 8;
    group.footer.add(ReportItem::label(QStringLiteral("Total de Processos:"), 200, 1.5).withFont(bold));
    group.footer.add(ReportItem::computed([](const ReportContext &c) { return c.count(); }, 240, 1.5, 27)
                         .named(QStringLiteral("totalGrupo"))
                         .withAlignment(Qt::AlignRight));
    r.groups.push_back(std::move(group));

    r.detail.height = 5.5;
    r.detail.add(
        ReportItem::dataField(QStringLiteral("intnumeroprotocolo"), 0, 1, 24).withAlignment(Qt::AlignRight));
    r.detail.add(ReportItem::dataField(QStringLiteral("strtipoassunto"), 30, 1, 78));
    r.detail.add(ReportItem::dataField(QStringLiteral("dtarecebimento"), 110, 1, 48));
    r.detail.add(ReportItem::computed(
                     [](const ReportContext &c) {
                         // The deadline is the receipt time plus 72 hours; e.g. a receipt at 2 Feb
                         // 21:31:01 gives 5 Feb 21:31:01.
                         return c.value(QStringLiteral("dtarecebimento")).toDateTime().addSecs(72 * 3600);
                     },
                     160, 1, 48)
                     .named(QStringLiteral("dtafinal")));
    r.detail.add(ReportItem::dataField(QStringLiteral("intdias"), 240, 1, 27).withAlignment(Qt::AlignRight));
    r.summary.height = 8;
    r.summary.add(ReportItem::label(QStringLiteral("Total Geral:"), 200, 1.5).withFont(bold));
    // Same count expression as the group footer, placed in the summary band.
    r.summary.add(ReportItem::computed([](const ReportContext &c) { return c.count(); }, 240, 1.5, 27)
                      .named(QStringLiteral("totalGeral"))
                      .withAlignment(Qt::AlignRight));
    return r;
}

} // namespace orvel::report::sample
