// SPDX-License-Identifier: GPL-3.0-or-later
#include "Substituir.h"

#include "Connection.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Directory.h"
#include "ErrorHandler.h"
#include "Query.h"
#include "Session.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

// Both grids show a single "campo" column with multi-selection; marca and confirma read that same
// column.
framework::DataGrid *novaGrade(const QString &nome, data::Query *query, QWidget *parent)
{
    auto *grade = new framework::DataGrid(nome, parent);
    grade->setQuery(query);
    grade->setColumns({{u"campo"_s, 60, u"Valor"_s}});
    grade->setMultiSelection(true);
    grade->setAccessibleName(u"Valores da variável"_s);
    return grade;
}

} // namespace

// m_sqlExec runs on s.conexao and fills grid 1; m_sqlExec2 runs on s.adoConexao and fills grid 2.
// prepara chooses between them from the variable's strbanco.
TFormSubstituir::TFormSubstituir(QWidget *parent, framework::Sessao &s)
    : QDialog(parent)
    , m_sessao(s)
{
    setObjectName(u"FormSubstituir"_s);
    setWindowTitle(u"Substituir"_s);
    resize(560, 360);

    // The whole variable table is read once and searched with locate on each prepara.
    m_sqlVariaveis = new data::Query(s.conexao, this);
    m_sqlVariaveis->setObjectName(u"SqlVariaveis"_s);
    m_sqlVariaveis->setSql(u"Select * from tbldocumentovariavel"_s);
    m_sqlExec = new data::Query(s.conexao, this);
    m_sqlExec->setObjectName(u"SqlExec"_s);
    m_sqlExec2 = new data::Query(s.adoConexao, this);
    m_sqlExec2->setObjectName(u"SqlExec2"_s);

    auto *layout = new QVBoxLayout(this);
    auto *linhaVariavel = new QHBoxLayout;
    auto *rotuloVariavel = new QLabel(u"Variável:"_s, this);
    m_labelVariavel = new QLabel(this);
    m_labelVariavel->setObjectName(u"Label_Variavel"_s);
    // Plain text, so a marker containing markup characters is shown exactly as it is.
    m_labelVariavel->setTextFormat(Qt::PlainText);
    QFont negrito = m_labelVariavel->font();
    negrito.setBold(true);
    m_labelVariavel->setFont(negrito);
    rotuloVariavel->setBuddy(m_labelVariavel);
    linhaVariavel->addWidget(rotuloVariavel);
    linhaVariavel->addWidget(m_labelVariavel, 1);
    layout->addLayout(linhaVariavel);

    auto *rotuloValor = new QLabel(u"Substituir:"_s, this);
    layout->addWidget(rotuloValor);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(u"Memo1"_s);
    m_memo->setTabChangesFocus(true);
    // The memo is filtered so that eventFilter can turn Enter into a confirmation.
    m_memo->installEventFilter(this);
    rotuloValor->setBuddy(m_memo);
    layout->addWidget(m_memo, 1);
    m_grid1 = novaGrade(u"wwDBGrid1"_s, m_sqlExec, this);
    m_grid2 = novaGrade(u"wwDBGrid2"_s, m_sqlExec2, this);
    layout->addWidget(m_grid1, 1);
    layout->addWidget(m_grid2, 1);
    m_dicaMarcar = new QLabel(u"{Pressione espaço para selecionar o registro}"_s, this);
    layout->addWidget(m_dicaMarcar);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    m_substituir = new QPushButton(u"&Substituir"_s, this);
    m_substituir->setObjectName(u"SBSubstituir"_s);
    m_substituir->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_todos = new QPushButton(u"Sub. &Todos"_s, this);
    m_todos->setObjectName(u"SBTodos"_s);
    m_todos->setIcon(style()->standardIcon(QStyle::SP_DialogYesToAllButton));
    m_cancelar = new QPushButton(u"&Cancelar"_s, this);
    m_cancelar->setObjectName(u"SBCancelar"_s);
    m_cancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton *b : {m_substituir, m_todos, m_cancelar}) {
        // Without auto-default, Enter in the memo or a grid does not press whichever button has
        // focus; the memo's Enter is handled by eventFilter instead.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    framework::connectGuarded(m_substituir, &QPushButton::clicked, this, [this] { SBSubstituirClick(); });
    framework::connectGuarded(m_todos, &QPushButton::clicked, this, [this] { SBTodosClick(); });
    framework::connectGuarded(m_cancelar, &QPushButton::clicked, this, [this] { SBCancelarClick(); });
    // Mirrors grid selections into the slot lists. Only column-0 indexes count, so a row with
    // several selected cells is marked once. Unmarks are applied before marks within one change.
    const auto acompanhaMarcas = [this](framework::DataGrid *grade, int numero) {
        connect(grade->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, numero](const QItemSelection &marcadas, const QItemSelection &desmarcadas) {
                    for (const QModelIndex &i : desmarcadas.indexes())
                        if (i.column() == 0)
                            numero == 1 ? wwDBGrid1MultiSelectRecord(i.row(), false)
                                        : wwDBGrid2MultiSelectRecord(i.row(), false);
                    for (const QModelIndex &i : marcadas.indexes())
                        if (i.column() == 0)
                            numero == 1 ? wwDBGrid1MultiSelectRecord(i.row(), true)
                                        : wwDBGrid2MultiSelectRecord(i.row(), true);
                });
    };
    acompanhaMarcas(m_grid1, 1);
    acompanhaMarcas(m_grid2, 2);

    // Until a marker has been prepared, all is typed.
    modoDigitacao();
}

TFormSubstituir::~TFormSubstituir() = default;

void TFormSubstituir::setMarcador(const QString &marcador)
{
    // prepara reads the variable name back from this label, so the label is the only place the
    // marker is stored.
    m_labelVariavel->setText(marcador);
}

QString TFormSubstituir::marcador() const
{
    return m_labelVariavel->text();
}

void TFormSubstituir::setDocumento(const QVariant &intdocumentoid, const QVariant &intsignatarioid,
                                   const QVariant &intdestinatarioid)
{
    m_intdocumentoid = intdocumentoid;
    m_intsignatarioid = intsignatarioid;
    m_intdestinatarioid = intdestinatarioid;
}

bool TFormSubstituir::modoDigitado() const
{
    // Uses isHidden rather than isVisible, so the mode is correct even before the dialog is shown.
    return !m_memo->isHidden();
}

QStringList TFormSubstituir::marcados(int grid) const
{
    // Null slots are skipped and slot order is kept. A value marked into an earlier freed slot
    // therefore comes before values marked before it.
    QStringList valores;
    for (const QString &v : grid == 1 ? m_marcados1 : m_marcados2)
        if (!v.isNull())
            valores.append(v);
    return valores;
}

void TFormSubstituir::modoDigitacao()
{
    // Closing both queries is what keeps escolhaAutomatica and confirma away from any grid rows.
    m_sqlExec->close();
    m_sqlExec2->close();
    m_grid1->hide();
    m_grid2->hide();
    m_dicaMarcar->hide();
    m_memo->show();
    m_memo->clear();
    m_memo->setFocus();
}

// Returns false for an empty query and leaves the widgets as they were. Otherwise, it shows only
// that grid, resets all marks and moves to the first row, which confirma falls back to when
// nothing is marked.
bool TFormSubstituir::modoGrade(int grid)
{
    data::Query *query = grid == 1 ? m_sqlExec : m_sqlExec2;
    if (query->isEmpty())
        return false;
    framework::DataGrid *grade = grid == 1 ? m_grid1 : m_grid2;
    m_memo->hide();
    (grid == 1 ? m_grid2 : m_grid1)->hide();
    grade->show();
    m_dicaMarcar->show();
    grade->clearMarks();
    limpaMarcas();
    query->first();
    return true;
}

// Resets the result and the marks, then chooses between typed and grid mode for the current
// marker. The order matters: the queries are closed before the SQL is swapped, and parameters are
// cleared before binding.
void TFormSubstituir::prepara()
{
    m_acao.clear();
    m_valor.clear();
    limpaMarcas();
    if (!m_sqlVariaveis->isOpen())
        m_sqlVariaveis->open();

    const QString texto = marcador();
    // Drops two characters from each end of the marker. For example, a 9-character marker yields
    // the 5 characters starting at index 2.
    const QString nome = texto.mid(2, texto.size() - 4);
    if (!m_sqlVariaveis->locate(u"strdocumentovariavel"_s, nome)) {
        modoDigitacao();
        return;
    }
    const QString banco = m_sqlVariaveis->text(u"strbanco"_s).trimmed();
    const bool multiplo = m_sqlVariaveis->text(u"bolmultiplo"_s).trimmed() == u"S"_s;
    // strbanco "O" selects grid 1 on conexao and "N" selects grid 2 on adoConexao. Any other
    // value, including an empty one, leaves the value to be typed.
    if (banco != u"O"_s && banco != u"N"_s) {
        modoDigitacao();
        return;
    }

    const int grade = banco == u"O"_s ? 1 : 2;
    data::Query *query = grade == 1 ? m_sqlExec : m_sqlExec2;
    // This check throws before any query is closed, so the previous state is left untouched.
    if (grade == 2 && !m_sessao.adoConexao)
        throw data::DatabaseError(u"A conexão com o cadastro de funcionários não está aberta."_s);
    m_sqlExec->close();
    m_sqlExec2->close();
    const QString sql = m_sqlVariaveis->text(u"strsql"_s);
    if (sql.trimmed().isEmpty())
        throw data::DatabaseError(u"A variável %1 não tem a consulta que lhe dá valor."_s.arg(nome));
    query->setSql(sql);
    query->clearParams();
    // Parameters are matched by lowercase name against a fixed set for each connection. A name
    // outside that set stays unbound after clearParams.
    for (const QString &parametro : query->paramNames()) {
        const QString p = parametro.toLower();
        if (grade == 1) {
            if (p == u"intmunicipiocomarcaid"_s)
                query->setParam(parametro, 1);
            else if (p == u"intsetorid"_s)
                query->setParam(parametro, m_sessao.intunidadetrabalhoid);
            else if (p == u"intorgaoid"_s)
                query->setParam(parametro, m_sessao.intorgaoid);
            else if (p == u"intdocumentoid"_s)
                query->setParam(parametro, m_intdocumentoid);
        } else {
            if (p == u"intsignatarioid"_s)
                query->setParam(parametro, m_intsignatarioid);
            else if (p == u"intdestinatarioid"_s)
                query->setParam(parametro, m_intdestinatarioid);
        }
    }
    query->open();
    // A query that finds nothing leaves the value to be typed.
    if (!modoGrade(grade)) {
        modoDigitacao();
        return;
    }
    // A single-valued variable sets m_umRegistro for escolhaAutomatica. A multi-valued one instead
    // puts focus on the grid so the user can mark rows with space.
    if (!multiplo)
        m_umRegistro = true;
    else
        (grade == 1 ? m_grid1 : m_grid2)->setFocus();
}

// Clears any earlier action and centres the dialog on the available area of its screen. The
// automatic choice is queued with a zero timer, so it runs after the show completes, and
// ErrorHandler reports anything it throws.
void TFormSubstituir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_acao.clear();
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    if (modoDigitado())
        m_memo->setFocus();
    // A single row needs no choice: taken as soon as the dialog is up.
    QTimer::singleShot(0, this,
                       [this] { framework::ErrorHandler::run(this, [this] { escolhaAutomatica(); }); });
}

void TFormSubstituir::escolhaAutomatica()
{
    // Skips the choice when the dialog is no longer visible or an action was already set.
    if (!isVisible() || !m_acao.isEmpty())
        return;
    for (data::Query *query : {m_sqlExec, m_sqlExec2}) {
        // Fires for the first open query that has exactly one row, or fewer than two rows once
        // m_umRegistro is set.
        if (query->isOpen() && (query->rowCount() == 1 || (query->rowCount() < 2 && m_umRegistro))) {
            SBSubstituirClick();
            return;
        }
    }
}

// Works on a fixed list of MaxMarcados slots. Marking writes the row's "campo" value, or column 0
// when there is no such column, into the first null slot; when every slot is full, the mark is
// dropped. Unmarking nulls every slot holding that value, so equal values from different rows all
// go at once.
void TFormSubstituir::marca(QStringList &slots, data::Query *query, int row, bool marcado)
{
    if (row < 0 || row >= query->rowCount())
        return;
    const int coluna = query->fieldIndex(u"campo"_s);
    const QString valor = query->valueAt(row, coluna < 0 ? 0 : coluna).toString();
    if (slots.size() < MaxMarcados)
        slots.resize(MaxMarcados);
    if (marcado) {
        const qsizetype livre = slots.indexOf(QString());
        if (livre >= 0)
            slots[livre] = valor;
    } else {
        for (QString &s : slots)
            if (!s.isNull() && s == valor)
                s = QString();
    }
}

void TFormSubstituir::wwDBGrid1MultiSelectRecord(int row, bool marcado)
{
    marca(m_marcados1, m_sqlExec, row, marcado);
}

void TFormSubstituir::wwDBGrid2MultiSelectRecord(int row, bool marcado)
{
    marca(m_marcados2, m_sqlExec2, row, marcado);
}

void TFormSubstituir::limpaMarcas()
{
    // Each list is refilled with MaxMarcados null strings, which is what marca looks for as free
    // slots.
    m_marcados1 = QStringList(MaxMarcados);
    m_marcados2 = QStringList(MaxMarcados);
}

// In typed mode, an empty memo shows a message and keeps the dialog open. In grid mode, the marked
// values are joined with '\r' (for example, "A" and "B" give "A\rB"); with nothing marked, the
// current row's "campo" is used. The marks and the query are then reset.
void TFormSubstituir::confirma(const QString &acao)
{
    if (modoDigitado()) {
        if (m_memo->toPlainText().isEmpty()) {
            framework::Dialogs::instance().message(u"Nenhum valor Atriuido"_s);
            m_memo->setFocus();
            return;
        }
        m_valor = m_memo->toPlainText();
    } else {
        // The active grid is inferred from visibility: if grid 1 is hidden, grid 2 is the one in
        // use.
        const int grade = m_grid1->isHidden() ? 2 : 1;
        data::Query *query = grade == 1 ? m_sqlExec : m_sqlExec2;
        const QStringList valores = marcados(grade);
        if (!valores.isEmpty())
            m_valor = valores.join(u'\r');
        else if (!query->isEmpty())
            m_valor = query->text(u"campo"_s);
        else
            m_valor.clear();
        (grade == 1 ? m_grid1 : m_grid2)->clearMarks();
        limpaMarcas();
        query->close();
    }
    // The action is set before accept so the caller can read it once exec returns.
    m_acao = acao;
    accept();
}

void TFormSubstituir::SBSubstituirClick()
{
    confirma(QString::fromLatin1(AcaoSubstituir));
}

void TFormSubstituir::SBTodosClick()
{
    confirma(QString::fromLatin1(AcaoTodos));
}

void TFormSubstituir::SBCancelarClick()
{
    reject();
}

// Clears both the action and the value, so a cancel, including Escape, which QDialog routes here,
// leaves the caller with no value.
void TFormSubstituir::reject()
{
    m_acao.clear();
    m_valor.clear();
    QDialog::reject();
}

bool TFormSubstituir::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the memo confirms the value; Shift+Enter starts a new line.
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            && !(tecla->modifiers() & Qt::ShiftModifier)) {
            // Runs through ErrorHandler so that anything confirma throws is reported instead of
            // escaping the event filter.
            framework::ErrorHandler::run(m_memo, [this] { SBSubstituirClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvel::documento
