// SPDX-License-Identifier: GPL-3.0-or-later
#include "EscolherDocumento.h"

#include "ArvoreLinhas.h"
#include "CharCase.h"
#include "Connection.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "Query.h"
#include "Session.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using orvel::framework::ArvoreLinhas;

namespace orvel::documento {

namespace {

// A number such as "1234/2026-DIPRO" is longer than twelve characters: its field must hold it
// whole, or two numbers would read alike.
constexpr int LarguraNumero = 24;
// "Em tramitação" whole.
constexpr int LarguraStatus = 16;

// Per-mode look of the window: its title, the caption before the search field, the hint shown
// after it, the name of the SQL parameter that receives the search pattern, and the width in
// pixels given to the search field.
struct Aspecto
{
    QString titulo, rotulo, dica, parametro;
    int largura;
};

// The table is indexed by the enum's integer value, so its entries must stay in the order Numero,
// Setor, Funcionario of Modo. The function-local static is built once and shared by every window.
const Aspecto &aspecto(TFormEscolherDocumento::Modo modo)
{
    static const Aspecto aspectos[] = {
        {u"Escolher Documento por Número"_s, u"Número:"_s, u"Utilize o formato: 123/2005-DIA"_s,
         u"strnumerodocumento"_s, 150},
        {u"Escolher Documento por Setor"_s, u"Setor:"_s, u"Nome do Setor"_s, u"strsetordestino"_s, 375},
        {u"Escolher Documento por Funcionário"_s, u"Funcionário:"_s, u"Nome do Funcionário"_s,
         u"strfuncionario"_s, 375},
    };
    return aspectos[int(modo)];
}

// A document line: number, type, órgão, the sector (where it was last sent, else where its copy
// went, else the sector that owns it), status, then "|" and the key.
QString linha()
{
    // The field widths here (24, 20, 24, 30, 16) must match the column captions built in the
    // constructor, or the caption row stops lining up with the lines. The key closes the line
    // through fimDaLinha so that EscolherClick can read it back with ArvoreLinhas::idOf.
    return ArvoreLinhas::campo(u"d.strnumerodocumento"_s, LarguraNumero) + u" || "_s
           + ArvoreLinhas::campo(u"d.strtipodocumento"_s, 20) + u" || "_s
           + ArvoreLinhas::campo(u"d.strorgao"_s, 24) + u" || "_s
           + ArvoreLinhas::campo(
               u"coalesce(d.strsetordestino, d.strsetordestinoinicial, d.strsetororigeminicial)"_s, 30)
           + u" || "_s + ArvoreLinhas::campo(u"d.strstatusdocumento"_s, LarguraStatus) + u" || "_s
           + ArvoreLinhas::fimDaLinha(u"d.intdocumentoid"_s);
}

// The documents of the working sector: the ones it owns, the ones last sent to it and the ones
// whose number was released to it (that sector writes and dispatches them).
const QString doSetor = u" and (d.intsetorid = :intsetorid or d.intsetordestinoid = :intsetorid"
                        " or exists (select 1 from tbldocumentosetor s"
                        " where s.intdocumentoid = d.intdocumentoid and s.intsetorid = :intsetorid))"_s;

// The items of each mode, and the document lines of all of them in one statement: a line belongs
// to the item its "grupo" names, as if each item's documents had been read by their own equality.
QString sqlItens(TFormEscolherDocumento::Modo modo)
{
    // Number items compare with lower() and like, so only case is ignored; sector and employee
    // items go through to_ascii and ilike, so accents and case are both ignored. The Funcionario
    // case breaks out to the final return so every path yields a statement. That statement reads
    // viewfuncionario without distinct.
    switch (modo) {
    case TFormEscolherDocumento::Modo::Numero:
        return u"select distinct strnumerodocumento as item from viewdocumento "
               "where lower(strnumerodocumento) like lower(:strnumerodocumento) order by item"_s;
    case TFormEscolherDocumento::Modo::Setor:
        return u"select distinct strsetordestino as item from viewdocumento "
               "where to_ascii(strsetordestino) ilike to_ascii(:strsetordestino) order by item"_s;
    case TFormEscolherDocumento::Modo::Funcionario: break;
    }
    return u"select strfuncionario as item from viewfuncionario "
           "where to_ascii(strfuncionario) ilike to_ascii(:strfuncionario) order by item"_s;
}

// Each condition matches the one sqlItens uses for the same mode, so every line's grupo equals one
// of the items read. With consulta false, doSetor is appended and the statement then needs
// :intsetorid bound. Ordering by grupo and then by key keeps each item's documents in key order.
// In Funcionario mode the lines come from viewdocumentorequerente, so an employee with no document
// gets no lines.
QString sqlLinhas(TFormEscolherDocumento::Modo modo, bool consulta)
{
    QString grupo, origem, condicao;
    switch (modo) {
    case TFormEscolherDocumento::Modo::Numero:
        grupo = u"d.strnumerodocumento"_s;
        origem = u"viewdocumento"_s;
        condicao = u"lower(d.strnumerodocumento) like lower(:strnumerodocumento)"_s;
        break;
    case TFormEscolherDocumento::Modo::Setor:
        grupo = u"d.strsetordestino"_s;
        origem = u"viewdocumento"_s;
        condicao = u"to_ascii(d.strsetordestino) ilike to_ascii(:strsetordestino)"_s;
        break;
    case TFormEscolherDocumento::Modo::Funcionario:
        grupo = u"d.strfuncionario"_s;
        origem = u"viewdocumentorequerente"_s;
        condicao = u"to_ascii(d.strfuncionario) ilike to_ascii(:strfuncionario)"_s;
        break;
    }
    return u"select "_s + grupo + u" as grupo, ("_s + linha() + u") as subitem from "_s + origem
           + u" d where "_s + condicao + (consulta ? QString() : doSetor) + u" order by "_s + grupo
           + u", d.intdocumentoid"_s;
}

} // namespace

TFormEscolherDocumento::TFormEscolherDocumento(QWidget *parent, framework::Sessao &sessao)
    : TFormModelo(parent)
    , m_sessao(sessao)
{
    setObjectName(u"FormEscolherDocumento"_s);
    setWindowTitle(u"Escolher Documento"_s);
    resize(980, 560);

    // The mode buttons share one icon and differ only in name, caption and handler.
    auto modo = [this](const QString &name, const QString &caption, std::function<void()> handler) {
        return addToolButton(ToolBar2(), name, caption, u"view-list-tree"_s, QStyle::SP_FileDialogListView,
                             std::move(handler));
    };
    m_numero = modo(u"Numero"_s, u"&Número (F2)"_s, [this] { NumeroClick(); });
    m_setor = modo(u"Setor"_s, u"&Setor (F3)"_s, [this] { SetorClick(); });
    m_funcionario = modo(u"Funcionario"_s, u"&Funcionário (F4)"_s, [this] { FuncionarioClick(); });
    // Created with an empty handler and hidden, so it does nothing on click.
    m_documento = modo(u"Documento"_s, u"&Documento (F5)"_s, {});
    m_documento->hide();
    m_pesquisar = addToolButton(ToolBar2(), u"Pesquisar"_s, u"&Pesquisar (F8)"_s, u"edit-find"_s,
                                QStyle::SP_FileDialogContentsView, [this] { PesquisarClick(); });
    m_escolher = addToolButton(ToolBar2(), u"Escolher"_s, u"&Selecionar (F9)"_s, u"dialog-ok"_s,
                               QStyle::SP_DialogOkButton, [this] { EscolherClick(); });
    m_imprimir = addToolButton(ToolBar2(), u"Imprimir"_s, u"&Imprimir (F11)"_s, u"document-print"_s,
                               QStyle::SP_DialogSaveButton, [this] { ImprimirClick(); });

    auto *layout = new QVBoxLayout(body());
    auto *linhaPesquisa = new QHBoxLayout;
    m_lblTitulo = new QLabel(u"Número:"_s, body());
    m_lblTitulo->setObjectName(u"lblTitulo"_s);
    m_edtPesquisa = new QLineEdit(body());
    m_edtPesquisa->setObjectName(u"edtPesquisa"_s);
    // Fits the Número mode; setModo replaces the width on every mode change.
    m_edtPesquisa->setFixedWidth(150);
    framework::setCharCase(m_edtPesquisa, framework::CharCase::Upper);
    m_lblTitulo->setBuddy(m_edtPesquisa);
    m_label8 = new QLabel(body());
    m_label8->setObjectName(u"Label8"_s);
    linhaPesquisa->addWidget(m_lblTitulo);
    linhaPesquisa->addWidget(m_edtPesquisa);
    linhaPesquisa->addWidget(m_label8);
    linhaPesquisa->addStretch(1);
    m_expandir = new QPushButton(u"Expandir"_s, body());
    m_expandir->setObjectName(u"SpeedButton2"_s);
    m_reduzir = new QPushButton(u"Reduzir"_s, body());
    m_reduzir->setObjectName(u"SpeedButton1"_s);
    // With autoDefault off, Return typed in the search field does not press these buttons;
    // FormKeyDown decides what Return does instead.
    for (QPushButton *b : {m_expandir, m_reduzir}) {
        b->setAutoDefault(false);
        linhaPesquisa->addWidget(b);
    }
    layout->addLayout(linhaPesquisa);

    // Fixed-width lines: the captions and the entries share a monospaced font.
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_lblColunas = new QLabel(body());
    m_lblColunas->setObjectName(u"lblColunas"_s);
    m_lblColunas->setFont(fixa);
    m_lblColunas->setTextFormat(Qt::PlainText);
    QString colunas;
    // leftJustified pads each caption with spaces or cuts it to exactly its width. For example,
    // "Tipo Documento" (14 characters) becomes 20 characters. The widths mirror those in linha().
    for (const auto &[titulo, largura] : {std::pair{u"Número"_s, LarguraNumero},
                                          {u"Tipo Documento"_s, 20},
                                          {u"Órgão"_s, 24},
                                          {u"Setor Destino"_s, 30},
                                          {u"Status"_s, LarguraStatus}})
        colunas += titulo.leftJustified(largura, u' ', true);
    m_lblColunas->setText(colunas);
    layout->addWidget(m_lblColunas);

    m_arvore = new ArvoreLinhas(this);
    m_lista = new QTreeView(body());
    m_lista->setObjectName(u"Lista"_s);
    m_lista->setFont(fixa);
    m_lista->setModel(m_arvore);
    m_lista->setHeaderHidden(true);
    m_lista->setUniformRowHeights(true);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setAccessibleName(u"Documentos encontrados"_s);
    m_lista->setExpandsOnDoubleClick(false);
    m_lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *expandirTudo = new QAction(u"Expandir Tudo"_s, m_lista);
    auto *reduzirTudo = new QAction(u"Reduzir Tudo"_s, m_lista);
    m_lista->addAction(expandirTudo);
    m_lista->addAction(reduzirTudo);
    // Document lines sit one level deep in the tree, so the caption row is shifted by the tree's
    // indentation plus 4 pixels to stand over their columns.
    m_lblColunas->setIndent(m_lista->indentation() + 4);
    layout->addWidget(m_lista, 1);

    m_label10 = new QLabel(u"Aguarde. Pesquisando ......"_s, body());
    m_label10->setObjectName(u"Label10"_s);
    m_label10->hide();
    layout->addWidget(m_label10);
    m_label1 = new QLabel(body());
    m_label1->setObjectName(u"Label1"_s);
    layout->addWidget(m_label1);

    setTabOrder(m_edtPesquisa, m_expandir);
    setTabOrder(m_expandir, m_reduzir);
    setTabOrder(m_reduzir, m_lista);

    // Both queries share the session's connection: m_sqlPrincipal reads the top-level items and
    // m_sqlNo reads the document lines.
    m_sqlPrincipal = new data::Query(sessao.conexao, this);
    m_sqlPrincipal->setObjectName(u"SqlPrincipal"_s);
    m_sqlNo = new data::Query(sessao.conexao, this);
    m_sqlNo->setObjectName(u"SqlNo"_s);

    framework::connectGuarded(m_expandir, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    framework::connectGuarded(m_reduzir, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    framework::connectGuarded(expandirTudo, &QAction::triggered, this, [this] { SpeedButton2Click(); });
    framework::connectGuarded(reduzirTudo, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    // Double-click does not toggle a row, so a double-click on an item row reaches EscolherClick,
    // which turns it down with a message.
    connect(m_lista, &QTreeView::doubleClicked, this,
            [this] { framework::ErrorHandler::run(m_lista, [this] { EscolherClick(); }); });

    // Called last because it writes to m_lblTitulo, m_label8, m_edtPesquisa and m_sqlPrincipal,
    // which must already exist.
    setModo(Modo::Numero);
}

TFormEscolherDocumento::~TFormEscolherDocumento() = default;

// Worked example for "1232005DIA": there is no hyphen and the last digit is at index 6. Since 7 is
// not below 5, a hyphen goes at 7, giving "1232005-DIA". That hyphen is at 7 and 8 > 5, so a slash
// goes at 3, giving "123/2005-DIA". Text with no digit and no hyphen comes back unchanged. "12-3"
// also comes back unchanged, since its hyphen has too few characters before it.
QString TFormEscolherDocumento::TrataNumeroDoc(const QString &texto)
{
    QString numero = texto;
    if (!numero.contains(u'-')) {
        qsizetype ultimo = -1;
        for (qsizetype i = numero.size() - 1; i >= 0; --i) {
            if (numero.at(i).isDigit()) {
                ultimo = i;
                break;
            }
        }
        if (ultimo >= 0) {
            // Counted from 1: a last digit before the fifth character leaves no room for a year.
            if (ultimo + 1 < 5)
                return numero;
            numero.insert(ultimo + 1, u'-');
        }
    }
    const qsizetype hifen = numero.indexOf(u'-');
    // At least five characters must precede the hyphen. The slash then goes before the last four
    // of them, which leaves at least one character ahead of it.
    if (!numero.contains(u'/') && hifen + 1 > 5)
        numero.insert(hifen - 4, u'/');
    return numero;
}

// The search text is cleared and the statement and parameters of m_sqlPrincipal are replaced. A
// pattern bound under the previous mode's parameter name is therefore dropped. The tree is not
// cleared, so the previous results stay listed until the next search.
void TFormEscolherDocumento::setModo(Modo modo)
{
    m_modo = modo;
    const Aspecto &a = aspecto(modo);
    setWindowTitle(a.titulo);
    m_lblTitulo->setText(a.rotulo);
    m_label8->setText(a.dica);
    m_edtPesquisa->setFixedWidth(a.largura);
    m_edtPesquisa->clear();
    m_sqlPrincipal->close();
    m_sqlPrincipal->clearParams();
    m_sqlPrincipal->setSql(sqlItens(modo));
    m_edtPesquisa->setFocus();
}

// The choice and the closed flag are reset on each showing, so a choice from an earlier showing is
// never returned again. Only before the first search is the Número mode restored; afterwards the
// mode, text and tree are kept.
void TFormEscolherDocumento::FormShow()
{
    m_chosenId = -1;
    m_closed = false;
    // The chooser keeps its last search between showings.
    if (!m_pesquisou)
        NumeroClick();
    // The list gets the focus only when it is shown and holds rows; otherwise typing starts in the
    // search field.
    if (m_lista->isVisible() && m_arvore->rowCount() > 0)
        m_lista->setFocus();
    else
        m_edtPesquisa->setFocus();
}

void TFormEscolherDocumento::FecharClick()
{
    // Set before the base handler runs, so it is already true while the window closes.
    m_closed = true;
    TFormModelo::FecharClick();
}

bool TFormEscolherDocumento::FormKeyDown(QKeyEvent *event)
{
    // Keypad Enter carries KeypadModifier, so it still counts as unmodified. Shift+Return or
    // Ctrl+Return does not count and falls through to the base handler.
    const bool semModificador = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    // Escape is consumed here, sending the focus back to the search field with its text selected
    // instead of reaching the base handler.
    case Qt::Key_Escape:
        m_edtPesquisa->setFocus();
        m_edtPesquisa->selectAll();
        return true;
    case Qt::Key_F2: NumeroClick(); return true;
    case Qt::Key_F3: SetorClick(); return true;
    case Qt::Key_F4: FuncionarioClick(); return true;
    case Qt::Key_F8: PesquisarClick(); return true;
    case Qt::Key_F9: EscolherClick(); return true;
    // Clicks the button so the key takes the same path as a mouse press.
    case Qt::Key_F11: m_imprimir->click(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return searches from the search field and chooses from the list; from any other widget
        // it goes to the base handler.
        if (semModificador && focusWidget() == m_edtPesquisa) {
            PesquisarClick();
            return true;
        }
        if (semModificador && focusWidget() == m_lista) {
            EscolherClick();
            return true;
        }
        break;
    default: break;
    }
    return TFormModelo::FormKeyDown(event);
}

void TFormEscolherDocumento::NumeroClick()
{
    setModo(Modo::Numero);
}

// The field is filled with the working sector's name, and the search starts at once when that name
// is not blank.
void TFormEscolherDocumento::SetorClick()
{
    setModo(Modo::Setor);
    m_edtPesquisa->setText(m_sessao.strunidadetrabalho);
    if (!m_edtPesquisa->text().trimmed().isEmpty())
        PesquisarClick();
}

void TFormEscolherDocumento::FuncionarioClick()
{
    setModo(Modo::Funcionario);
}

void TFormEscolherDocumento::PesquisarClick()
{
    if (m_edtPesquisa->text().trimmed().isEmpty()) {
        framework::Dialogs::instance().message(u"Digite um valor para ser pesquisado."_s);
        m_edtPesquisa->setFocus();
        return;
    }
    // The completed number is written back into the field before the pattern is taken from it, so
    // the user sees what was searched.
    if (m_modo == Modo::Numero)
        m_edtPesquisa->setText(TrataNumeroDoc(m_edtPesquisa->text()));
    m_pesquisou = true;
    m_label1->clear();
    m_lista->hide();
    m_label10->show();
    // The queries block the event loop, so the waiting label is painted now or it would never
    // appear.
    m_label10->repaint();
    m_arvore->clear();
    qlonglong encontrados = 0;
    try {
        const QString parametro = aspecto(m_modo).parametro;
        // A prefix match: "123/2005" also finds "123/2005-DIA". A '%' or '_' typed by the user
        // acts as a LIKE wildcard.
        const QString padrao = m_edtPesquisa->text().trimmed() + u'%';
        m_sqlPrincipal->close();
        m_sqlPrincipal->setParam(parametro, padrao);
        {
            // Restores the cursor on leaving the block, including when either open() throws.
            struct Ampulheta
            {
                Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
                ~Ampulheta() { QApplication::restoreOverrideCursor(); }
            } ampulheta;
            m_sqlPrincipal->open();
            // Consultation or movement as the loop that opened the window asked.
            m_sqlNo->close();
            m_sqlNo->clearParams();
            m_sqlNo->setSql(sqlLinhas(m_modo, m_sessao.bolconsultadocumento));
            m_sqlNo->setParam(parametro, padrao);
            // Bound only for movement; the consultation statement has no :intsetorid.
            if (!m_sessao.bolconsultadocumento)
                m_sqlNo->setParam(u"intsetorid"_s, m_sessao.intunidadetrabalhoid);
            m_sqlNo->open();
        }
        // Lines are grouped by the exact text of grupo. An item matches its lines only when the
        // strings are equal, and an item with no lines gets the empty list returned by value().
        QHash<QString, QStringList> linhas;
        for (int row = 0; row < m_sqlNo->rowCount(); ++row)
            linhas[m_sqlNo->valueAt(row, 0).toString()] << m_sqlNo->valueAt(row, 1).toString();
        m_sqlNo->close();

        QStringList itens;
        for (int row = 0; row < m_sqlPrincipal->rowCount(); ++row)
            itens << m_sqlPrincipal->valueAt(row, 0).toString();
        m_sqlPrincipal->close();

        // The tree was cleared above, so the items land at rows 0 to n-1. This is why index(row,
        // 0) in the loop addresses the item read at that row.
        m_arvore->append({}, itens);
        for (int row = 0; row < itens.size(); ++row) {
            const QStringList &documentos = linhas.value(itens.at(row));
            m_arvore->append(m_arvore->index(row, 0), documentos);
            encontrados += documentos.size();
        }
        m_lista->expandAll();
    } catch (...) {
        m_label10->hide();
        m_lista->show();
        throw;
    }
    m_label10->hide();
    m_lista->show();

    // The count covers document lines, not items.
    m_label1->setText(encontrados == 0 ? u"Não foram encontrados documentos."_s
                                       : u"Foram encontrados %1 documento."_s.arg(encontrados));
    if (encontrados == 0) {
        m_edtPesquisa->setFocus();
        return;
    }
    // The current row is the first item row, not a document. The user has to move onto a document
    // line below it before choosing.
    m_lista->setCurrentIndex(m_arvore->index(0, 0));
    m_lista->setFocus();
}

// Only rows at level 1 are document lines carrying a key. Item rows, an invalid index and a key
// idOf cannot read (a negative id) all leave the choice at -1 and keep the window open.
void TFormEscolherDocumento::EscolherClick()
{
    const QModelIndex i = m_lista->currentIndex();
    const qlonglong id =
        i.isValid() && ArvoreLinhas::level(i) == 1 ? ArvoreLinhas::idOf(m_arvore->text(i)) : -1;
    if (id < 0) {
        m_chosenId = -1;
        framework::Dialogs::instance().message(u"Selecione um número de documento!"_s);
        m_lista->setFocus();
        return;
    }
    m_chosenId = id;
    accept();
}

void TFormEscolherDocumento::SpeedButton1Click()
{
    m_lista->collapseAll();
}

void TFormEscolherDocumento::SpeedButton2Click()
{
    m_lista->expandAll();
}

} // namespace orvel::documento
