// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentoArvoreModelo.h"

#include "Connection.h"
#include "ErrorHandler.h"
#include "Query.h"
#include "Session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

// Padding placed between a node's visible text and its key. chaveDoTexto reads only the last 10
// characters, so a template node yields its key when the key has at most 10 digits. A group node
// ends in blanks and so yields no key.
const QString kBrancos(200, u' ');

} // namespace

TFormDocumentoArvoreModelo::TFormDocumentoArvoreModelo(QWidget *parent, framework::Sessao &s)
    : QDialog(parent)
    , m_sessao(s)
    , m_titulo(new QLabel(u"Modelos de Documentos"_s, this))
    , m_arvore(new QTreeView(this))
    , m_modelo(new QStandardItemModel(this))
{
    setObjectName(u"FormDocumentoArvoreModelo"_s);
    setWindowTitle(u"Modelos"_s);
    m_titulo->setObjectName(u"Panel1"_s);
    QFont fonte = m_titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    m_titulo->setFont(fonte);
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setBuddy(m_arvore);
    m_arvore->setObjectName(u"TreeView1"_s);
    m_arvore->setModel(m_modelo);
    m_arvore->setHeaderHidden(true);
    m_arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_arvore->setAccessibleName(u"Modelos de Documentos"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_arvore, 1);
    resize(480, 520);
    framework::connectGuarded(m_arvore, &QTreeView::doubleClicked, this, [this] { TreeView1DblClick(); });
}

TFormDocumentoArvoreModelo::~TFormDocumentoArvoreModelo() = default;

void TFormDocumentoArvoreModelo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, so the tree is rebuilt from the database each time the dialog
    // opens. Errors raised while loading go to the ErrorHandler rather than escaping the event.
    framework::ErrorHandler::run(this, [this] { FormShow(); });
}

void TFormDocumentoArvoreModelo::FormShow()
{
    // The model is cleared before loading so a second show does not append a second copy of every
    // group.
    m_modelo->clear();
    data::Query sql(m_sessao.conexao);
    sql.setSql(u"Select strGrupo, tbldocumentomodelo.* from tbldocumentomodelo   inner join "
               "tbldocumentogrupo on      tbldocumentogrupo.intdocumentogrupoid = "
               "tbldocumentomodelo.intgrupoid Order By strGrupo, strtitulo"_s);
    sql.open();
    QStandardItem *raiz = nullptr;
    QString grupoAnterior;
    for (int linha = 0; linha < sql.rowCount(); ++linha) {
        // Records are addressed from 1 here, hence linha + 1.
        sql.setRecNo(linha + 1);
        const QString grupo = sql.text(u"strgrupo"_s);
        // The query orders rows by strGrupo, so the rows of one group are adjacent. A new group
        // node starts only when the name changes, for example rows A, A, B give two group nodes.
        if (!raiz || grupo != grupoAnterior) {
            raiz = new QStandardItem(grupo);
            raiz->setData(QString(grupo + kBrancos), TextoNoRole);
            m_modelo->appendRow(raiz);
            grupoAnterior = grupo;
        }
        const QString titulo = sql.text(u"strtitulo"_s);
        auto *no = new QStandardItem(titulo);
        no->setData(QString(titulo + kBrancos + sql.text(u"intdocumentomodeloid"_s)), TextoNoRole);
        raiz->appendRow(no);
    }
    m_arvore->expandAll();
    // The first row is a group node, so Enter without moving the selection closes with a key of
    // -1.
    if (m_modelo->rowCount() > 0)
        m_arvore->setCurrentIndex(m_modelo->index(0, 0));
    m_arvore->setFocus();
}

QString TFormDocumentoArvoreModelo::textoSelecionado() const
{
    const QModelIndex atual = m_arvore->currentIndex();
    return atual.isValid() ? atual.data(TextoNoRole).toString() : QString();
}

qlonglong TFormDocumentoArvoreModelo::chaveDoTexto(const QString &texto)
{
    bool ok = false;
    // A node ending in 200 blanks and "42" has "        42" as its last 10 characters, which trims
    // to 42. A group node's blanks trim to an empty string, the parse fails, and the result is -1.
    const qlonglong chave = texto.right(10).trimmed().toLongLong(&ok);
    return ok ? chave : -1;
}

void TFormDocumentoArvoreModelo::TreeView1DblClick()
{
    m_escolhido = true;
    accept();
}

void TFormDocumentoArvoreModelo::keyPressEvent(QKeyEvent *event)
{
    // Enter accepts whatever node is current, a group node included. The caller tells the two
    // apart through chaveModelo.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        TreeView1DblClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_escolhido = false;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orvel::documento
