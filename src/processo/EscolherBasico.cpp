// SPDX-License-Identifier: GPL-3.0-or-later
#include "EscolherBasico.h"

#include "ArvoreLinhas.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "Query.h"
#include "Session.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QThreadPool>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::processo {

TFormEscolherBasico::TFormEscolherBasico(QWidget *parent, framework::Sessao &sessao)
    : TFormModelo(parent)
    , m_sessao(sessao)
{
    setWindowTitle(u"Escolher Processo"_s);
    resize(980, 560);

    // F8 and F9 reach the same handlers through FormKeyDown.
    m_pesquisar = addToolButton(ToolBar2(), u"Pesquisar"_s, u"&Pesquisar (F8)"_s, u"edit-find"_s,
                                QStyle::SP_FileDialogContentsView, [this] { PesquisarClick(); });
    m_selecionar = addToolButton(ToolBar2(), u"Selecionar"_s, u"&Selecionar (F9)"_s, u"dialog-ok"_s,
                                 QStyle::SP_DialogOkButton, [this] { EscolherClick(); });

    auto *layout = new QVBoxLayout(body());
    auto *linha = new QHBoxLayout;
    m_lblTitulo = new QLabel(u"Número:"_s, body());
    m_lblTitulo->setObjectName(u"lblTitulo"_s);
    m_edtPesquisa = new QLineEdit(body());
    m_edtPesquisa->setObjectName(u"edtPesquisa"_s);
    m_edtPesquisa->setFixedWidth(150);
    m_lblTitulo->setBuddy(m_edtPesquisa);
    linha->addWidget(m_lblTitulo);
    linha->addWidget(m_edtPesquisa);
    linha->addStretch(1);
    m_expandir = new QPushButton(u"Expandir"_s, body());
    m_expandir->setObjectName(u"SpeedButton1"_s);
    m_reduzir = new QPushButton(u"Reduzir"_s, body());
    m_reduzir->setObjectName(u"SpeedButton2"_s);
    for (QPushButton *b : {m_expandir, m_reduzir}) {
        // A push button that is not auto-default never becomes the button that Enter presses.
        // Enter is therefore left to FormKeyDown, which searches or chooses.
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    layout->addLayout(linha);

    // Fixed-width lines: the captions and the entries share a monospaced font.
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_lblColunas = new QLabel(body());
    m_lblColunas->setObjectName(u"lblColunas"_s);
    m_lblColunas->setFont(fixa);
    // The captions are blank-padded columns, so they must never be read as rich text.
    m_lblColunas->setTextFormat(Qt::PlainText);
    layout->addWidget(m_lblColunas);

    m_arvore = new framework::ArvoreLinhas(this);
    // Whenever the model needs more children of an entry, it hands the read to buscaMais, which
    // each chooser implements for its mode.
    m_arvore->setFetcher([this](const QModelIndex &entrada) { buscaMais(entrada); });
    m_lista = new QTreeView(body());
    m_lista->setObjectName(u"Lista"_s);
    m_lista->setFont(fixa);
    m_lista->setModel(m_arvore);
    m_lista->setHeaderHidden(true);
    m_lista->setUniformRowHeights(true);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setAccessibleName(u"Processos encontrados"_s);
    // Double-click chooses an entry instead of folding it.
    m_lista->setExpandsOnDoubleClick(false);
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

    m_sqlNumero = new data::Query(sessao.conexao, this);
    m_sqlNumero->setObjectName(u"SqlNumero"_s);
    // Six fixed-width fields of 12, 12, 24, 20, 30 and 12 characters make up a 110-character line
    // before the closing process id. The same number in several órgãos comes out ordered by órgão,
    // then by process.
    m_sqlNumero->setSql(u"select ("_s + campo(u"intnumeroprotocolo"_s, 12) + u" || "_s
                        + campo(u"dtaentrada"_s, 12) + u" || "_s + campo(u"strorgao"_s, 24) + u" || "_s
                        + campo(u"strtipoassunto"_s, 20) + u" || "_s + campo(u"strsetordestino"_s, 30)
                        + u" || "_s + campo(u"strstatusprocesso"_s, 12) + u" || "_s + fimDaLinha()
                        + u") as item from viewprocesso where intnumeroprotocolo = :intnumeroprotocolo "
                          "order by intorgaoid, intprocessoid"_s);

    framework::connectGuarded(m_expandir, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    framework::connectGuarded(m_reduzir, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(m_lista, &QTreeView::doubleClicked, this,
            [this] { framework::ErrorHandler::run(m_lista, [this] { EscolherClick(); }); });
    // Expanding a group or scrolling can bring into sight entries whose children are not read yet,
    // so both fill the visible part.
    connect(m_lista, &QTreeView::expanded, this,
            [this] { framework::ErrorHandler::run(m_lista, [this] { fillVisible(); }); });
    connect(m_lista->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { framework::ErrorHandler::run(m_lista, [this] { fillVisible(); }); });
}

TFormEscolherBasico::~TFormEscolherBasico() = default;

QString TFormEscolherBasico::campo(const QString &expressao, int largura)
{
    return framework::ArvoreLinhas::campo(expressao, largura);
}

QString TFormEscolherBasico::fimDaLinha(const QString &coluna)
{
    return framework::ArvoreLinhas::fimDaLinha(coluna);
}

QToolButton *TFormEscolherBasico::addModeButton(const QString &name, const QString &caption,
                                                std::function<void()> handler)
{
    // The static cast relies on ToolBar2's layout being a box layout.
    QToolButton *b = addToolButton(ToolBar2(), name, caption, u"view-list-tree"_s,
                                   QStyle::SP_FileDialogListView, std::move(handler));
    // The modes come before the search and selection commands.
    auto *box = static_cast<QBoxLayout *>(ToolBar2()->layout());
    box->removeWidget(b);
    // Each mode button goes just before "Pesquisar". Several mode buttons therefore appear in the
    // order they were added.
    box->insertWidget(box->indexOf(m_pesquisar), b);
    return b;
}

void TFormEscolherBasico::setColunas(const QList<QPair<QString, int>> &colunas)
{
    QString linha;
    for (const auto &[titulo, largura] : colunas)
        linha += titulo.leftJustified(largura, QLatin1Char(' '), true);
    // The tree draws its entries right of the expansion marks.
    m_lblColunas->setIndent(m_lista->indentation() + 4);
    m_lblColunas->setText(linha);
}

void TFormEscolherBasico::FormShow()
{
    m_chosenId = -1;
    m_closed = false;
    // A tree kept from an earlier search takes the focus; otherwise typing starts in the search
    // box.
    if (m_arvore->rowCount() > 0)
        m_lista->setFocus();
    else
        m_edtPesquisa->setFocus();
}

void TFormEscolherBasico::FecharClick()
{
    // The flag is set before the base close. closedFlag thus tells F12 or "&Fechar" apart from any
    // other way of closing.
    m_closed = true;
    TFormModelo::FecharClick();
}

bool TFormEscolherBasico::FormKeyDown(QKeyEvent *event)
{
    // Enter on the numeric keypad carries the keypad modifier. Both Enter keys count as
    // unmodified, while Shift+Enter and similar combinations go to the base class.
    const bool semModificador = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_F8: PesquisarClick(); return true;
    case Qt::Key_F9: EscolherClick(); return true;
    // Escape is consumed here, so the base class never sees it. The search text is selected so
    // that the next number replaces it.
    case Qt::Key_Escape:
        m_edtPesquisa->setFocus();
        m_edtPesquisa->selectAll();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

void TFormEscolherBasico::PesquisarClick()
{
    const QString texto = m_edtPesquisa->text().trimmed();
    // An empty or all-blank text runs no search and keeps the tree as it was.
    if (texto.isEmpty()) {
        framework::Dialogs::instance().message(u"Digite um valor para ser pesquisado."_s);
        m_edtPesquisa->setFocus();
        return;
    }
    m_label1->clear();
    m_lista->hide();
    m_label10->show();
    // The search below runs on this thread without returning to the event loop. repaint draws the
    // waiting line now instead of after the search.
    m_label10->repaint();
    m_arvore->clear();
    *m_latestSerial = ++m_searchSerial; // an older count no longer answers, nor starts
    m_counting = false;
    std::optional<qlonglong> encontrados;
    try {
        encontrados = pesquisa(texto);
    } catch (...) {
        m_label10->hide();
        m_lista->show();
        throw;
    }
    m_label10->hide();
    // A refused text (nullopt) is shown as zero processes found.
    qlonglong n = encontrados.value_or(0);
    if (n == Contando && m_arvore->rowCount() == 0) {
        // Nothing at the top level: nothing to count.
        *m_latestSerial = ++m_searchSerial;
        m_counting = false;
        n = 0;
    }
    if (n == Contando)
        m_label1->setText(u"Contando os processos encontrados ......"_s);
    else
        showCount(n);
    m_lista->show();
    // A mode may close the window here, for example on a single hit; then nothing more is done
    // with its widgets.
    if (depoisDaPesquisa(n))
        return;
    // Beyond the first page, this reads whatever the first screen and one screen below still lack.
    fillVisible();
    if (m_arvore->rowCount() > 0) {
        // An entry already made current is kept; otherwise the first entry becomes current.
        if (!m_lista->currentIndex().isValid())
            m_lista->setCurrentIndex(m_arvore->index(0, 0));
        m_lista->setFocus();
    } else {
        m_edtPesquisa->setFocus();
    }
}

void TFormEscolherBasico::showCount(qlonglong encontrados)
{
    m_label1->setText(encontrados == 0 ? u"Não foram encontrados processos."_s
                                       : u"Foram encontrados %1 processos."_s.arg(encontrados));
}

void TFormEscolherBasico::countInBackground(const QString &sql, const data::Params &params)
{
    const quint64 serial = ++m_searchSerial;
    *m_latestSerial = serial;
    m_counting = true;
    // The worker opens a connection of its own from copied parameters and never touches the
    // session's connection.
    const data::ConnectionParams conexao = m_sessao.conexao->params();
    QPointer<TFormEscolherBasico> janela(this);
    // The shared counter outlives the window, so a task still queued after the window is gone can
    // read it.
    std::shared_ptr<std::atomic<quint64>> ultima = m_latestSerial;
    QThreadPool::globalInstance()->start([janela, serial, ultima, conexao, sql, params] {
        if (*ultima != serial)
            return; // a newer search came before this count could start
        qlonglong total = 0;
        QString erro;
        try {
            data::Connection c(conexao);
            c.open();
            // A null count converts to 0.
            total = c.scalar(sql, params).toLongLong();
        } catch (const data::DatabaseError &e) {
            erro = e.message();
        } catch (const std::exception &e) {
            erro = QString::fromLocal8Bit(e.what());
        }
        // Queued on the application object: the answer is handled on the thread of the widgets.
        // The application stays valid even if the window is destroyed meanwhile.
        QMetaObject::invokeMethod(
            qApp,
            [janela, serial, total, erro] {
                // A destroyed window (null QPointer) or a newer search that changed m_searchSerial
                // discards the answer.
                if (!janela || janela->m_searchSerial != serial)
                    return;
                janela->m_counting = false;
                if (erro.isEmpty()) {
                    janela->showCount(total);
                } else {
                    janela->m_label1->clear();
                    // On failure the result line is cleared and the error is reported against this
                    // window.
                    framework::ErrorHandler::report(janela, erro);
                }
            },
            Qt::QueuedConnection);
    });
}

std::optional<qlonglong> TFormEscolherBasico::pesquisaNumero(const QString &texto, const QModelIndex &parent)
{
    bool ok = false;
    // The whole text must be an integer; "12a" is refused with "Valor inválido". PesquisarClick
    // has already refused blank text.
    const qlonglong numero = texto.toLongLong(&ok);
    if (!ok) {
        framework::Dialogs::instance().message(u"Valor inválido"_s);
        return std::nullopt;
    }
    m_sqlNumero->close();
    m_sqlNumero->setParam(u"intnumeroprotocolo"_s, numero);
    m_sqlNumero->open();
    QStringList linhas;
    for (int row = 0; row < m_sqlNumero->rowCount(); ++row)
        linhas << m_sqlNumero->result().value(row, u"item"_s).toString();
    // The rows are copied into the list first, so the query can be closed before the tree changes.
    m_sqlNumero->close();
    // Entries get no keys, and the parent is marked complete because every row was read at once.
    acrescenta(parent, linhas, {}, true);
    return linhas.size();
}

void TFormEscolherBasico::acrescenta(const QModelIndex &parent, const QStringList &textos,
                                     const QVariantList &chaves, bool completo)
{
    // The result is the index of the first appended row, invalid when the page was empty.
    const QModelIndex primeiro = m_arvore->append(parent, textos, chaves);
    // An empty page still marks the parent, so canFetch stops asking for more.
    m_arvore->setComplete(parent, completo);
    if (!primeiro.isValid())
        return;
    // The whole tree is shown expanded; a group's processes are read once it comes into sight.
    for (int row = primeiro.row(); row < m_arvore->rowCount(parent); ++row) {
        const QModelIndex i = m_arvore->index(row, 0, parent);
        if (m_arvore->hasChildren(i))
            m_lista->expand(i);
    }
    if (parent.isValid())
        m_lista->expand(parent);
}

QModelIndex TFormEscolherBasico::selecionado() const
{
    return m_lista->currentIndex();
}

std::optional<QModelIndex> TFormEscolherBasico::proximaBusca() const
{
    // Rows the clerk may see now, and a screen more, so that scrolling finds them ready.
    const int altura = qMax(1, m_lista->fontMetrics().height() + 2);
    // For a 400-pixel viewport with 18-pixel rows: 800 / 18 = 44, plus 2 is 46 rows. A 100-pixel
    // viewport gives 13, so the floor of 40 applies.
    const int linhas = qMax(40, 2 * m_lista->viewport()->height() / altura + 2);
    // The topmost visible row is the start. When nothing is laid out there, the walk starts at the
    // first entry.
    QModelIndex i = m_lista->indexAt(QPoint(1, 1));
    if (!i.isValid())
        i = m_arvore->index(0, 0);
    for (int vistas = 0; i.isValid() && vistas < linhas; ++vistas) {
        const QModelIndex pai = i.parent();
        if (!pai.isValid()) {
            // An expanded group with no children read yet, which can still fetch, is read first.
            if (m_lista->isExpanded(i) && m_arvore->rowCount(i) == 0 && m_arvore->canFetch(i))
                return i;
        } else if (i.row() == m_arvore->rowCount(pai) - 1 && m_lista->isExpanded(pai)
                   && m_arvore->canFetch(pai)) {
            return pai;
        }
        const QModelIndex abaixo = m_lista->indexBelow(i);
        if (!abaixo.isValid())
            return m_arvore->canFetch({}) ? std::optional<QModelIndex>(QModelIndex()) : std::nullopt;
        i = abaixo;
    }
    return std::nullopt;
}

void TFormEscolherBasico::fillVisible()
{
    // Fetching expands rows, which emits expanded and comes back here; the flag stops that
    // re-entry.
    if (m_filling)
        return;
    m_filling = true;
    struct Reset
    {
        bool &flag;
        // The destructor clears the flag on every return and on an exception from a fetch.
        ~Reset() { flag = false; }
    } reset{m_filling};
    // Each round reads one page; the guard stops a fetcher that never completes its entry.
    for (int rodada = 0; rodada < 1000; ++rodada) {
        const std::optional<QModelIndex> alvo = proximaBusca();
        if (!alvo)
            return;
        const int antes = m_arvore->rowCount(*alvo);
        m_arvore->fetch(*alvo);
        // A read that added no rows but still reports more to fetch would loop forever, so the
        // fill stops.
        if (m_arvore->rowCount(*alvo) == antes && m_arvore->canFetch(*alvo))
            return;
    }
}

void TFormEscolherBasico::SpeedButton1Click()
{
    m_lista->expandAll();
    // Expanding everything can reveal groups whose processes were never read.
    fillVisible();
}

void TFormEscolherBasico::SpeedButton2Click()
{
    m_lista->collapseAll();
    // Collapsing brings more top-level entries into the screen, which may call for their next
    // page.
    fillVisible();
}

} // namespace orvel::processo
