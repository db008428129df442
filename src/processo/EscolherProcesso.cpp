// SPDX-License-Identifier: GPL-3.0-or-later
#include "EscolherProcesso.h"

#include "ArvoreLinhas.h"
#include "Connection.h"
#include "Dialogs.h"
#include "FichaProcesso.h"
#include "Query.h"
#include "Session.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace orvel::processo {

namespace {

// Entry line of the sector and description modes: no órgão, three blanks before the status.
QString linhaSemOrgao()
{
    // Built as one SQL expression: each field goes through campo with the width of its heading in
    // the setor and objeto columns of setModo (12, 12, 20, 30, 3, 12), the literal of three blanks
    // filling the unnamed 3-wide column, and the pieces are joined with ||.
    return TFormEscolherBasico::campo(u"intnumeroprotocolo"_s, 12) + u" || "_s
           + TFormEscolherBasico::campo(u"dtaentrada"_s, 12) + u" || "_s
           + TFormEscolherBasico::campo(u"strtipoassunto"_s, 20) + u" || "_s
           + TFormEscolherBasico::campo(u"strsetordestino"_s, 30) + u" || '   ' || "_s
           + TFormEscolherBasico::campo(u"strstatusprocesso"_s, 12) + u" || "_s
           + TFormEscolherBasico::fimDaLinha();
}

// The parties of the first level. The employees and the external parties are read from their
// own tables, so that each party's processes are looked up by the column of its kind (an
// employee's registration number never finds the processes of an external party that happens
// to carry the same code).
QString sqlRequerente(const QString &condicaoFuncionario, const QString &condicaoRequerente)
{
    // Employees are tagged with bolfuncionario 1 and external parties with 0. Paging is by key:
    // :primeira true returns the first page, otherwise only rows after the last one read, compared
    // in the same order as the sort, so pages neither overlap nor skip. For a last row ("B", 0, 7)
    // the next page starts at ("B", 0, 8), ("B", 1, 2) or any later name.
    return u"select item, subitem, bolfuncionario from ("
           " select strfuncionario as item, intmatriculaid as subitem, 1 as bolfuncionario"
           "   from tblfuncionario where %1"
           " union all"
           " select strrequerente, intrequerenteid, 0 from tblrequerente where %2) partes "
           "where :primeira or (item, bolfuncionario, subitem) > (:item, :bolfuncionario, :subitem) "
           "order by item, bolfuncionario, subitem limit :limite"_s.arg(condicaoFuncionario,
                                                                        condicaoRequerente);
}

// The processes of those parties, one line each, as the tree lists them.
QString sqlContaRequerente(const QString &condicaoFuncionario, const QString &condicaoRequerente)
{
    // Counts link rows of tblprocessorequerente, not parties: the total is the number of process
    // lines the second level will list for every matching party, employees and external parties
    // summed.
    return u"select (select count(*) from tblprocessorequerente"
           "  join tblfuncionario on tblfuncionario.intmatriculaid = tblprocessorequerente.intmatriculaid"
           "  where %1)"
           " + (select count(*) from tblprocessorequerente"
           "  join tblrequerente on tblrequerente.intrequerenteid = tblprocessorequerente.intrequerenteid"
           "  where %2)"_s.arg(condicaoFuncionario, condicaoRequerente);
}

// The second level of the party mode: the processes of one party, by the column of its kind.
// The page of the party's rows is read first, and the process lines for those ids only: joined
// directly, the process view is too wide for the planner to look its rows up one by one.
QString sqlProcessosParte(const QString &condicao)
{
    // The key (intprocessoid, intprocessorequerenteid) keeps paging exact when one party is linked
    // to a process by more than one row. strparte takes the employee's name when the link's
    // intmatriculaid is set and not zero, otherwise the external party's name.
    return u"with pagina as materialized ("
           " select tblprocessorequerente.intprocessoid, tblprocessorequerente.intprocessorequerenteid,"
           "  case when coalesce(tblprocessorequerente.intmatriculaid, 0) <> 0"
           "   then tblfuncionario.strfuncionario else tblrequerente.strrequerente end as strparte"
           " from tblprocessorequerente"
           " left join tblfuncionario on tblfuncionario.intmatriculaid = tblprocessorequerente.intmatriculaid"
           " left join tblrequerente on tblrequerente.intrequerenteid = tblprocessorequerente.intrequerenteid"
           " where "_s
           + condicao
           + u" and (tblprocessorequerente.intprocessoid, tblprocessorequerente.intprocessorequerenteid)"
             " > (:ultimo, :ultimaparte)"
             " order by tblprocessorequerente.intprocessoid, tblprocessorequerente.intprocessorequerenteid"
             " limit :limite) "
             "select ("_s
           + TFormEscolherBasico::campo(u"viewprocesso.intnumeroprotocolo"_s, 12) + u" || "_s
           + TFormEscolherBasico::campo(u"viewprocesso.dtaentrada"_s, 12) + u" || "_s
           + TFormEscolherBasico::campo(u"pagina.strparte"_s, 24) + u" || "_s
           + TFormEscolherBasico::campo(u"viewprocesso.strtipoassunto"_s, 20) + u" || "_s
           + TFormEscolherBasico::campo(u"viewprocesso.strsetordestino"_s, 30) + u" || '   ' || "_s
           + TFormEscolherBasico::campo(u"viewprocesso.strstatusprocesso"_s, 12) + u" || "_s
           + TFormEscolherBasico::fimDaLinha(u"viewprocesso.intprocessoid"_s)
           + u") as subitem, pagina.intprocessoid, pagina.intprocessorequerenteid "
             "from pagina join (select * from viewprocesso"
             "  where intprocessoid = any(array(select intprocessoid from pagina))) viewprocesso"
             " on viewprocesso.intprocessoid = pagina.intprocessoid "
             "order by pagina.intprocessoid, pagina.intprocessorequerenteid"_s;
}

// "{1,2,3}" as the database writes an integer array.
QList<qlonglong> idsDoArray(const QString &texto)
{
    // Braces and blanks are dropped and the rest split on commas: "{4, 9}" gives 4 and 9, "{}" or
    // an empty text gives an empty list, and a part that is not a number gives 0.
    QList<qlonglong> ids;
    const QString miolo = texto.trimmed().remove(u'{').remove(u'}');
    for (const QString &parte : miolo.split(u',', Qt::SkipEmptyParts))
        ids << parte.trimmed().toLongLong();
    return ids;
}

} // namespace

// Builds the mode buttons, the print button, a bold label above the column headings and every
// query once; the queries belong to the form and get their parameters anew on each use. The form
// starts in number mode.
TFormEscolherProcesso::TFormEscolherProcesso(QWidget *parent, framework::Sessao &sessao)
    : TFormEscolherBasico(parent, sessao)
{
    setObjectName(u"FormEscolherProcesso"_s);

    m_numero = addModeButton(u"Numero"_s, u"&Número (F2)"_s, [this] { NumeroClick(); });
    m_requerente = addModeButton(u"Requerente"_s, u"&Requerente (F3)"_s, [this] { RequerenteClick(); });
    m_setor = addModeButton(u"Setor"_s, u"&Setor (F4)"_s, [this] { SetorClick(); });
    m_objeto = addModeButton(u"Objeto"_s, u"&Objeto (F5)"_s, [this] { ObjetoClick(); });
    m_imprimir = addToolButton(ToolBar2(), u"Imprimir"_s, u"&Imprimir (F11)"_s, u"document-print"_s,
                               QStyle::SP_DialogSaveButton, [this] { ImprimirClick(); });

    m_lblLista = new QLabel(body());
    m_lblLista->setObjectName(u"lblLista"_s);
    QFont negrito = m_lblLista->font();
    negrito.setBold(true);
    m_lblLista->setFont(negrito);
    m_lblLista->setBuddy(Lista());
    auto *layout = static_cast<QVBoxLayout *>(body()->layout());
    // Inserted at the position of the column headings' label, so it sits just above them.
    layout->insertWidget(layout->indexOf(lblColunas()), m_lblLista);

    auto query = [this, &sessao](const QString &name, const QString &sql) {
        auto *q = new data::Query(sessao.conexao, this);
        q->setObjectName(name);
        q->setSql(sql);
        return q;
    };
    // to_ascii on both sides with ilike makes the name match ignore accents and case; both halves
    // of each party query share :strfuncionario (or :codigo), so one parameter serves both tables.
    const QString porNome = u"to_ascii(%1) ilike to_ascii(:strfuncionario)"_s;
    m_sqlRequerente = query(u"SqlRequerente"_s,
                            sqlRequerente(porNome.arg(u"strfuncionario"_s), porNome.arg(u"strrequerente"_s)));
    m_sqlRequerenteCodigo = query(u"SqlRequerenteCodigo"_s, sqlRequerente(u"intmatriculaid = :codigo"_s,
                                                                          u"intrequerenteid = :codigo"_s));
    m_sqlContaRequerente =
        query(u"SqlContaRequerente"_s, sqlContaRequerente(porNome.arg(u"tblfuncionario.strfuncionario"_s),
                                                          porNome.arg(u"tblrequerente.strrequerente"_s)));
    m_sqlContaRequerenteCodigo = query(u"SqlContaRequerenteCodigo"_s,
                                       sqlContaRequerente(u"tblfuncionario.intmatriculaid = :codigo"_s,
                                                          u"tblrequerente.intrequerenteid = :codigo"_s));
    // One process query per party kind; buscaProcessos picks it by the group's bolfuncionario.
    m_sqlProcessosFuncionario =
        query(u"SqlProcessosFuncionario"_s,
              sqlProcessosParte(u"tblprocessorequerente.intmatriculaid = :intmatriculaid"_s));
    m_sqlProcessosRequerente =
        query(u"SqlProcessosRequerente"_s,
              sqlProcessosParte(u"tblprocessorequerente.intrequerenteid = :intrequerenteid"_s));
    // The sectors that hold processes now, found through the process reference table (one row
    // per process, indexed by its current sector) instead of reading every process of them.
    m_sqlSetor =
        query(u"SqlSetor"_s,
              u"select viewsetor.strsetor as item, viewsetor.intsetorid as subitem from viewsetor "
              "where to_ascii(viewsetor.strsetor) ilike to_ascii(:strsetordestino) "
              "and exists (select 1 from tblprocessoreferencia"
              "             where tblprocessoreferencia.intsetordestinoatualid = viewsetor.intsetorid) "
              "and (:primeira or (viewsetor.strsetor, viewsetor.intsetorid) > (:item, :subitem)) "
              "order by viewsetor.strsetor, viewsetor.intsetorid limit :limite"_s);
    // Counts processes, one reference row each, in every matching sector: the total of the process
    // lines the sector mode can list.
    m_sqlContaSetor =
        query(u"SqlContaSetor"_s,
              u"select count(*) from tblprocessoreferencia"
              " join viewsetor on viewsetor.intsetorid = tblprocessoreferencia.intsetordestinoatualid"
              " where to_ascii(viewsetor.strsetor) ilike to_ascii(:strsetordestino)"_s);
    // By the sector's id: two sectors of the same name keep their own processes. The page of ids
    // comes from the reference table through its sector index ("+ 0" keeps the planner from
    // walking every process in id order looking for a small sector's few), then their lines.
    m_sqlProcessosSetor = query(
        u"SqlProcessosSetor"_s,
        u"with pagina as materialized ("
        " select intprocessoid from tblprocessoreferencia"
        " where intsetordestinoatualid = :intsetordestinoid and intprocessoid > :ultimo"
        " order by intprocessoid + 0 limit :limite) "
        "select ("_s
            + linhaSemOrgao()
            + u") as subitem, intprocessoid from viewprocesso "
              "where intprocessoid = any(array(select intprocessoid from pagina)) order by intprocessoid"_s);
    // Each description comes with the ids of its first processes (one page and one more), read
    // in the same pass over the matching processes: a description's processes are then read by
    // id, and only a description with more than a page of them is looked up by its text.
    m_sqlObjeto =
        query(u"SqlObjeto"_s, u"select strobjeto as item, (array_agg(intprocessoid order by "
                              u"intprocessoid))[1 : :limiteprocessos] as ids "
                              "from viewprocesso where to_ascii(strobjeto) ilike to_ascii(:strobjeto) "
                              "and (:primeira or strobjeto > :item) "
                              "group by strobjeto order by strobjeto limit :limite"_s);
    // Counts matching processes, not descriptions, as the total of the process lines.
    m_sqlContaObjeto =
        query(u"SqlContaObjeto"_s,
              u"select count(*) from viewprocesso where to_ascii(strobjeto) ilike to_ascii(:strobjeto)"_s);
    // Takes the ids as a text array literal such as "{4,9}", cast to integer[] in the query.
    m_sqlProcessosIds =
        query(u"SqlProcessosIds"_s,
              u"select ("_s + linhaSemOrgao()
                  + u") as subitem, intprocessoid from viewprocesso "
                    "where intprocessoid = any(cast(:ids as integer[])) order by intprocessoid"_s);
    // The accent-free equality lets the description's trigram index find the processes of one
    // description; the plain equality keeps it exact.
    m_sqlProcessosObjeto =
        query(u"SqlProcessosObjeto"_s,
              u"select ("_s + linhaSemOrgao()
                  + u") as subitem, intprocessoid from viewprocesso "
                    "where to_ascii(strobjeto) = to_ascii(:strobjeto) and strobjeto = :strobjeto "
                    "and intprocessoid > :ultimo order by intprocessoid + 0 limit :limite"_s);

    setModo(Modo::Numero);
}

TFormEscolherProcesso::~TFormEscolherProcesso() = default;

// Only the first showing resets to number mode with an empty search field; later showings keep the
// mode and text the user left.
void TFormEscolherProcesso::FormShow()
{
    TFormEscolherBasico::FormShow();
    if (m_primeiraExibicao) {
        m_primeiraExibicao = false;
        NumeroClick();
    }
}

// Keys handled here return true so the base does not see them; any other key goes to the base.
bool TFormEscolherProcesso::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2: NumeroClick(); return true;
    case Qt::Key_F3: RequerenteClick(); return true;
    case Qt::Key_F4: SetorClick(); return true;
    case Qt::Key_F5: ObjetoClick(); return true;
    case Qt::Key_F11: ImprimirClick(); return true;
    default: return TFormEscolherBasico::FormKeyDown(event);
    }
}

void TFormEscolherProcesso::setModo(Modo modo)
{
    m_modo = modo;
    struct Aspecto
    {
        QString titulo, rotulo, lista;
        int largura;
    };
    // Indexed by int(modo), so the entries must stay in the order of Modo's values; number mode's
    // empty list text hides the label and it gets a narrower field.
    static const Aspecto aspectos[] = {
        {u"Escolher Processo por Número"_s, u"Número:"_s, QString(), 150},
        {u"Escolher Processo por Nome"_s, u"Nome:"_s, u"Nome do Requerente"_s, 375},
        {u"Escolher Processo por Setor"_s, u"Setor:"_s, u"Nome do Setor"_s, 375},
        {u"Escolher Processo por Objeto"_s, u"Objeto:"_s, u"Nome do Objeto"_s, 375},
    };
    const Aspecto &a = aspectos[int(modo)];
    setWindowTitle(a.titulo);
    lblTitulo()->setText(a.rotulo);
    edtPesquisa()->setFixedWidth(a.largura);
    m_lblLista->setText(a.lista);
    m_lblLista->setVisible(!a.lista.isEmpty());
    m_imprimir->setEnabled(modo != Modo::Numero);
    using Colunas = QList<QPair<QString, int>>;
    // The requerente mode adds the party column, 24 wide, to match the line sqlProcessosParte
    // builds; the setor and objeto modes match the line of linhaSemOrgao.
    if (modo == Modo::Numero)
        setColunas(Colunas{{u"Número"_s, 12},
                           {u"Data"_s, 12},
                           {u"Órgão"_s, 24},
                           {u"Tipo Assunto"_s, 20},
                           {u"Setor Destino"_s, 30},
                           {u"Status"_s, 12}});
    else if (modo == Modo::Requerente)
        setColunas(Colunas{{u"Número"_s, 12},
                           {u"Data"_s, 12},
                           {u"Requerente"_s, 24},
                           {u"Tipo Assunto"_s, 20},
                           {u"Setor Destino"_s, 30},
                           {QString(), 3},
                           {u"Status"_s, 12}});
    else
        setColunas(Colunas{{u"Número"_s, 12},
                           {u"Data"_s, 12},
                           {u"Tipo Assunto"_s, 20},
                           {u"Setor Destino"_s, 30},
                           {QString(), 3},
                           {u"Status"_s, 12}});
    // Each mode change starts from an empty search field with the focus on it.
    edtPesquisa()->clear();
    edtPesquisa()->setFocus();
}

void TFormEscolherProcesso::NumeroClick()
{
    setModo(Modo::Numero);
}

void TFormEscolherProcesso::RequerenteClick()
{
    setModo(Modo::Requerente);
}

void TFormEscolherProcesso::SetorClick()
{
    setModo(Modo::Setor);
    // The search field is filled with the user's sector name and searched at once, unless that
    // name is blank.
    edtPesquisa()->setText(sessao().strunidadetrabalho);
    if (!edtPesquisa()->text().trimmed().isEmpty())
        PesquisarClick();
}

void TFormEscolherProcesso::ObjetoClick()
{
    setModo(Modo::Objeto);
}

// m_texto is kept because buscaGrupos builds each later page from it. Number mode leaves the
// search to pesquisaNumero with no root entry; the other modes read the first page of groups and
// start counting their processes in the background.
std::optional<qlonglong> TFormEscolherProcesso::pesquisa(const QString &texto)
{
    m_texto = texto;
    if (m_modo == Modo::Numero)
        return pesquisaNumero(texto, {});
    m_porCodigo = false;
    if (m_modo == Modo::Requerente) {
        // Digits name a party by its code (registration number or external party's code).
        bool digitos = true;
        // An empty text passes this loop as digits, then fails toLongLong, so it returns 0 without
        // reading anything; "12a" is searched as the name pattern "%12a%", and "3000000000"
        // exceeds the int range and returns 0.
        for (const QChar c : texto)
            digitos = digitos && c.isDigit();
        m_porCodigo = digitos;
        if (digitos) {
            bool ok = false;
            const qlonglong codigo = texto.toLongLong(&ok);
            // Codes are integers; a longer number names nobody.
            if (!ok || codigo > std::numeric_limits<int>::max())
                return 0;
        }
    }
    buscaGrupos(true);
    // No groups on the first page means nothing to count.
    if (arvore()->rowCount() == 0)
        return 0;
    data::Query *conta = nullptr;
    QString parametro;
    // The pattern wraps the text in % for ilike; a code search replaces it with the number.
    QVariant valor = QString(u"%"_s + m_texto + u"%"_s);
    switch (m_modo) {
    case Modo::Numero: return 0;
    case Modo::Requerente:
        conta = m_porCodigo ? m_sqlContaRequerenteCodigo : m_sqlContaRequerente;
        parametro = m_porCodigo ? u"codigo"_s : u"strfuncionario"_s;
        if (m_porCodigo)
            valor = m_texto.toLongLong();
        break;
    case Modo::Setor:
        conta = m_sqlContaSetor;
        parametro = u"strsetordestino"_s;
        break;
    case Modo::Objeto:
        conta = m_sqlContaObjeto;
        parametro = u"strobjeto"_s;
        break;
    }
    // The count's SQL text and its one parameter go to countInBackground, and Contando is returned
    // in place of a number while it runs.
    countInBackground(conta->sql(), data::Params{{parametro, valor}});
    return Contando;
}

// Only in number mode does a single hit with an id close the window with that id chosen, returning
// true; every other case returns false.
bool TFormEscolherProcesso::depoisDaPesquisa(qlonglong encontrados)
{
    if (m_modo != Modo::Numero || encontrados != 1)
        return false;
    const qlonglong id = framework::ArvoreLinhas::idOf(arvore()->text(arvore()->index(0, 0)));
    if (id < 0)
        return false;
    setChosenId(id);
    accept();
    return true;
}

// An invalid parent stands for the top level, so the next page of groups is read; any other index
// asks for the next page of that group's processes.
void TFormEscolherProcesso::buscaMais(const QModelIndex &parent)
{
    if (!parent.isValid())
        buscaGrupos(false);
    else
        buscaProcessos(parent);
}

void TFormEscolherProcesso::buscaGrupos(bool primeira)
{
    data::Query *q = nullptr;
    const QString padrao = u"%"_s + m_texto + u"%"_s;
    switch (m_modo) {
    case Modo::Numero: return;
    case Modo::Requerente:
        if (m_porCodigo) {
            q = m_sqlRequerenteCodigo;
            q->setParam(u"codigo"_s, m_texto.toLongLong());
        } else {
            q = m_sqlRequerente;
            q->setParam(u"strfuncionario"_s, padrao);
        }
        break;
    case Modo::Setor:
        q = m_sqlSetor;
        q->setParam(u"strsetordestino"_s, padrao);
        break;
    case Modo::Objeto:
        q = m_sqlObjeto;
        q->setParam(u"strobjeto"_s, padrao);
        // One id more than a page lets a description tell that it has more processes than the
        // page: with a page of 50, 51 ids mean the rest must be read by its text.
        q->setParam(u"limiteprocessos"_s, pageSize() + 1);
        break;
    }
    // Keyset paging: the page after the last entry read. A group's key is (item, subitem,
    // bolfuncionario, ids).
    const int linhas = arvore()->rowCount();
    // On the first page, or with no rows yet, the key is empty: :primeira becomes true and value()
    // of the empty list gives null for every other key parameter.
    const QVariantList ultimo =
        primeira || linhas == 0 ? QVariantList() : arvore()->key(arvore()->index(linhas - 1, 0)).toList();
    q->close();
    q->setParam(u"primeira"_s, ultimo.isEmpty());
    q->setParam(u"item"_s, ultimo.value(0));
    // Each mode binds only the key columns its own query names: position 1 is subitem and 2
    // bolfuncionario.
    if (m_modo == Modo::Requerente) {
        q->setParam(u"bolfuncionario"_s, ultimo.value(2));
        q->setParam(u"subitem"_s, ultimo.value(1));
    } else if (m_modo == Modo::Setor) {
        q->setParam(u"subitem"_s, ultimo.value(1));
    }
    q->setParam(u"limite"_s, pageSize());
    q->open();
    const data::Result &r = q->result();
    QStringList textos;
    QVariantList chaves;
    const int colSubitem = r.columnIndex(u"subitem"_s);
    const int colBol = r.columnIndex(u"bolfuncionario"_s);
    const int colIds = r.columnIndex(u"ids"_s);
    for (int row = 0; row < r.rowCount(); ++row) {
        const QVariant item = r.value(row, 0);
        textos << item.toString();
        // The ids column is kept as the database's text of the array, read back later by
        // idsDoArray.
        chaves << QVariant(QVariantList{item, colSubitem >= 0 ? r.value(row, colSubitem) : QVariant(),
                                        colBol >= 0 ? r.value(row, colBol) : QVariant(),
                                        colIds >= 0 ? r.text(row, colIds) : QVariant()});
    }
    // A page shorter than pageSize means the top level has no more groups.
    const bool completo = r.rowCount() < pageSize();
    q->close();
    // A group's processes are read when it comes into sight; until then it is incomplete.
    struct Retoma
    {
        TFormEscolherProcesso *w;
        bool antes;
        // Restores the state that holdFill(true) returned, on every way out of buscaGrupos, the
        // early return included.
        ~Retoma() { w->holdFill(antes); }
    } retoma{this, holdFill(true)};
    const QModelIndex primeiro = arvore()->append({}, textos, chaves);
    arvore()->setComplete({}, completo);
    // An invalid index means this page added no rows, so there is nothing to mark.
    if (!primeiro.isValid())
        return;
    // Only the rows this page added are marked and expanded; groups from earlier pages keep their
    // state.
    for (int row = primeiro.row(); row < arvore()->rowCount(); ++row) {
        const QModelIndex grupo = arvore()->index(row, 0);
        arvore()->setComplete(grupo, false);
        Lista()->expand(grupo);
    }
    if (m_modo == Modo::Objeto)
        processosDasDescricoes(primeiro.row());
}

// Called after each page of groups in objeto mode, with the row of the first group that page
// added.
void TFormEscolherProcesso::processosDasDescricoes(int desde)
{
    // Descriptions mostly name one or two processes each: the first page of every description
    // of this page is read at once, by the ids the top level brought along.
    QStringList todos;
    std::vector<QList<qlonglong>> porGrupo;
    for (int row = desde; row < arvore()->rowCount(); ++row) {
        QList<qlonglong> ids =
            idsDoArray(arvore()->key(arvore()->index(row, 0)).toList().value(3).toString());
        // The array may carry one id beyond a page, which is left out here.
        ids = ids.mid(0, pageSize());
        for (qlonglong id : ids)
            todos << QString::number(id);
        porGrupo.push_back(ids);
    }
    if (todos.isEmpty())
        return;
    m_sqlProcessosIds->close();
    // All groups' ids go in one array literal, so the whole page of descriptions costs one query.
    m_sqlProcessosIds->setParam(u"ids"_s, QString(u"{"_s + todos.join(u',') + u"}"_s));
    m_sqlProcessosIds->open();
    QHash<qlonglong, QString> linhas;
    const data::Result &r = m_sqlProcessosIds->result();
    for (int row = 0; row < r.rowCount(); ++row)
        linhas.insert(r.value(row, u"intprocessoid"_s).toLongLong(), r.value(row, u"subitem"_s).toString());
    m_sqlProcessosIds->close();
    for (int k = 0; k < int(porGrupo.size()); ++k) {
        const QModelIndex grupo = arvore()->index(desde + k, 0);
        const QList<qlonglong> &ids = porGrupo[size_t(k)];
        // With a page of 50, a group whose array holds 50 ids or fewer is complete; 51 marks it
        // incomplete, and buscaProcessos reads its next page by the description's text.
        const bool todosLidos =
            idsDoArray(arvore()->key(grupo).toList().value(3).toString()).size() <= pageSize();
        QStringList textos;
        QVariantList chaves;
        for (qlonglong id : ids) {
            const auto linha = linhas.constFind(id);
            if (linha == linhas.constEnd())
                continue; // gone since the top level was read
            textos << *linha;
            // The key's first value is the process id, read back by buscaProcessos as the last one
            // shown.
            chaves << QVariant(QVariantList{id, QVariant()});
        }
        acrescenta(grupo, textos, chaves, todosLidos);
    }
}

// Reads the next page of one group's processes, keyed on the last child already shown, and appends
// it with acrescenta.
void TFormEscolherProcesso::buscaProcessos(const QModelIndex &grupo)
{
    const QVariantList chave = arvore()->key(grupo).toList();
    const int linhas = arvore()->rowCount(grupo);
    const QVariantList ultimo =
        linhas == 0 ? QVariantList() : arvore()->key(arvore()->index(linhas - 1, 0, grupo)).toList();
    data::Query *q = nullptr;
    bool completo = false;
    switch (m_modo) {
    case Modo::Numero: return;
    case Modo::Requerente: {
        // bolfuncionario 1 marks an employee, whose processes are found by registration number; 0
        // an external party, by its code.
        const bool funcionario = chave.value(2).toInt() == 1;
        q = funcionario ? m_sqlProcessosFuncionario : m_sqlProcessosRequerente;
        q->setParam(funcionario ? u"intmatriculaid"_s : u"intrequerenteid"_s, chave.value(1));
        // The link row id breaks ties between rows of the same process; -1 is used before any
        // child is read.
        q->setParam(u"ultimaparte"_s, ultimo.isEmpty() ? QVariant(-1) : ultimo.value(1));
        break;
    }
    case Modo::Setor:
        q = m_sqlProcessosSetor;
        q->setParam(u"intsetordestinoid"_s, chave.value(1));
        break;
    case Modo::Objeto: {
        const QList<qlonglong> ids = idsDoArray(chave.value(3).toString());
        // The ids are used only for a group with no children yet; later pages, or a description
        // whose array is empty, go by the description's text after the last process shown.
        if (linhas == 0 && !ids.isEmpty()) {
            // The first page by the ids the top level brought along.
            QStringList pagina;
            for (int k = 0; k < ids.size() && k < pageSize(); ++k)
                pagina << QString::number(ids.at(k));
            q = m_sqlProcessosIds;
            q->setParam(u"ids"_s, QString(u"{"_s + pagina.join(u',') + u"}"_s));
            // An array of no more than a page means these are all the description's processes.
            completo = ids.size() <= pageSize();
        } else {
            q = m_sqlProcessosObjeto;
            q->setParam(u"strobjeto"_s, chave.value(0));
        }
        break;
    }
    }
    q->close();
    // Before any child, -1 is the lower bound for the process id.
    q->setParam(u"ultimo"_s, ultimo.isEmpty() ? QVariant(-1) : ultimo.value(0));
    q->setParam(u"limite"_s, pageSize());
    q->open();
    const data::Result &r = q->result();
    QStringList textos;
    QVariantList chaves;
    const int colProcesso = r.columnIndex(u"intprocessoid"_s);
    const int colParte = r.columnIndex(u"intprocessorequerenteid"_s);
    for (int row = 0; row < r.rowCount(); ++row) {
        textos << r.value(row, u"subitem"_s).toString();
        chaves << QVariant(
            QVariantList{r.value(row, colProcesso), colParte >= 0 ? r.value(row, colParte) : QVariant()});
    }
    // Complete when the ids already said so or the page came back short.
    completo = completo || r.rowCount() < pageSize();
    q->close();
    acrescenta(grupo, textos, chaves, completo);
}

void TFormEscolherProcesso::EscolherClick()
{
    const QModelIndex i = selecionado();
    // Number mode lists processes at the top level; the other modes list groups there and
    // processes one level down, so choosing a group is refused.
    const int nivelEsperado = m_modo == Modo::Numero ? 0 : 1;
    const qlonglong id = i.isValid() && framework::ArvoreLinhas::level(i) == nivelEsperado
                             ? framework::ArvoreLinhas::idOf(arvore()->text(i))
                             : -1;
    if (id < 0) {
        setChosenId(-1);
        framework::Dialogs::instance().message(u"Selecione um número de processo!"_s);
        return;
    }
    setChosenId(id);
    accept();
}

void TFormEscolherProcesso::ImprimirClick()
{
    // In number mode the button is off and F11 prints nothing either.
    if (m_modo == Modo::Numero)
        return;
    const QModelIndex i = selecionado();
    // Only a process line under a group prints; with nothing of that kind selected the press does
    // nothing and shows no message.
    const qlonglong id = i.isValid() && framework::ArvoreLinhas::level(i) == 1
                             ? framework::ArvoreLinhas::idOf(arvore()->text(i))
                             : -1;
    if (id < 0)
        return;
    imprimeFichaProcesso(this, sessao(), id);
}

} // namespace orvel::processo
