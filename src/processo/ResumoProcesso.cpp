// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResumoProcesso.h"

#include "Basico.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "FichaProcesso.h"
#include "Query.h"
#include "Session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using orvel::framework::TFormBasico;

namespace orvel::processo {

namespace {

// Creates a data field bound by column name that the user can read but not edit.
framework::DataEdit *campoSomenteLeitura(const QString &coluna, QWidget *parent)
{
    auto *e = new framework::DataEdit(coluna, parent);
    e->setReadOnly(true);
    return e;
}

// The object name is the column, which is how campo finds the widget. Tab leaves the box instead
// of inserting a tab. The height is capped at linhas lines plus a 12-pixel margin: for example, 4
// lines of 16 pixels give 76.
QPlainTextEdit *textoSomenteLeitura(const QString &coluna, QWidget *parent, int linhas)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(coluna);
    t->setReadOnly(true);
    t->setTabChangesFocus(true);
    t->setMaximumHeight(t->fontMetrics().lineSpacing() * linhas + 12);
    return t;
}

} // namespace

// The session is kept so that printing can reach its connection after construction.
TFormResumoProcesso::TFormResumoProcesso(QWidget *parent, framework::Sessao &sessao)
    : TFormModelo(parent)
    , m_sessao(sessao)
{
    setObjectName(u"FormResumoProcesso"_s);
    setWindowTitle(u"Resumo Processo"_s);
    resize(900, 640);

    m_imprimir = addToolButton(ToolBar2(), u"Imprimir"_s, u"&Imprimir (F11)"_s, u"document-print"_s,
                               QStyle::SP_DialogSaveButton, [this] { ImprimirClick(); });

    // Each query belongs to the window and uses the session's connection. No query is opened here;
    // each waits for intprocessoid to be set.
    auto query = [this, &sessao](const QString &name, const QString &sql) {
        auto *q = new data::Query(sessao.conexao, this);
        q->setObjectName(name);
        q->setSql(sql);
        return q;
    };
    m_sqlPrincipal =
        query(u"SqlPrincipal"_s, u"select * from viewprocesso where intprocessoid = :intprocessoid"_s);
    m_sqlRequerente = query(u"SqlRequerente"_s,
                            u"select * from viewprocessorequerente where intprocessoid = :intprocessoid"_s);
    // Protocols come newest first, so the first row of the grid is the latest dispatch.
    m_sqlProtocolo =
        query(u"SqlProtocolo"_s,
              u"select * from viewprotocolo where intprocessoid = :intprocessoid order by dtaenvio desc"_s);
    // An outer join: a movement recorded in a sector missing from the catalogue still belongs to
    // the history.
    m_sqlMovimentacao =
        query(u"SqlMovimentacao"_s,
              u"SELECT viewmovimentacao.*, viewsetor.strsetor FROM viewmovimentacao left join viewsetor "
              "on viewmovimentacao.intsetorid = viewsetor.intsetorid where intprocessoid = :intprocessoid "
              "order by dtamovimentacao desc, intmovimentacaoid desc"_s);

    auto *layout = new QVBoxLayout(body());
    auto *topo = new QHBoxLayout;
    // Each top field sits in its own form layout inside one row. Its minimum width is caracteres
    // zero-widths plus 12 pixels. The field is also added to m_campos, so preenche fills it and
    // limpa clears it.
    auto campoTopo = [&](const QString &rotulo, const QString &coluna, int caracteres) {
        auto *form = new QFormLayout;
        auto *e = campoSomenteLeitura(coluna, body());
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u'0') * caracteres + 12);
        TFormBasico::addField(form, rotulo, e);
        topo->addLayout(form);
        m_campos << e;
    };
    campoTopo(u"Número:"_s, u"intnumeroprotocolo"_s, 12);
    campoTopo(u"Data de Abertura:"_s, u"dtaentrada"_s, 19);
    campoTopo(u"Documento:"_s, u"strnumerodocumento"_s, 16);
    topo->addStretch(1);
    layout->addLayout(topo);

    m_paginas = new QTabWidget(body());
    m_paginas->setObjectName(u"PageControl1"_s);
    layout->addWidget(m_paginas, 1);

    // "&Processo (F2)"
    auto *processo = new QWidget(m_paginas);
    processo->setObjectName(u"tabProcesso"_s);
    auto *pLayout = new QHBoxLayout(processo);
    auto *dados = new QFormLayout;
    // Every control added here also goes into m_campos, so one loop fills or clears them all from
    // the main query.
    auto adiciona = [this](QFormLayout *form, const QString &rotulo, QWidget *controle) {
        TFormBasico::addField(form, rotulo, controle);
        m_campos << controle;
    };
    adiciona(dados, u"Assunto:"_s, campoSomenteLeitura(u"strtipoassunto"_s, processo));
    adiciona(dados, u"Município:"_s, campoSomenteLeitura(u"strmunicipio"_s, processo));
    adiciona(dados, u"Data do Processo:"_s, campoSomenteLeitura(u"dtaprocesso"_s, processo));
    adiciona(dados, u"Órgão:"_s, campoSomenteLeitura(u"strorgao"_s, processo));
    adiciona(dados, u"Status:"_s, campoSomenteLeitura(u"strstatusprocesso"_s, processo));
    adiciona(dados, u"Objeto"_s, textoSomenteLeitura(u"strobjeto"_s, processo, 4));
    adiciona(dados, u"Obs.:"_s, textoSomenteLeitura(u"strObservacao"_s, processo, 4));
    pLayout->addLayout(dados, 1);
    auto *ultimas = new QGroupBox(u"Últimas Informações"_s, processo);
    ultimas->setObjectName(u"GroupBox1"_s);
    auto *uLayout = new QFormLayout(ultimas);
    adiciona(uLayout, u"Movimentação:"_s, campoSomenteLeitura(u"strtipomovimentacao"_s, ultimas));
    adiciona(uLayout, u"Setor Origem:"_s, campoSomenteLeitura(u"strsetororigem"_s, ultimas));
    adiciona(uLayout, u"Funcionário Origem:"_s, campoSomenteLeitura(u"strfuncionarioorigem"_s, ultimas));
    adiciona(uLayout, u"Setor Atual:"_s, campoSomenteLeitura(u"strsetordestino"_s, ultimas));
    adiciona(uLayout, u"Funcionário Recebedor:"_s, campoSomenteLeitura(u"strfuncionariodestino"_s, ultimas));
    adiciona(uLayout, u"Data de Envio:"_s, campoSomenteLeitura(u"dtaenvio"_s, ultimas));
    adiciona(uLayout, u"Data de Recebimento:"_s, campoSomenteLeitura(u"dtarecebimento"_s, ultimas));
    adiciona(uLayout, u"Data de Movimentação:"_s, campoSomenteLeitura(u"dtamovimentacao"_s, ultimas));
    pLayout->addWidget(ultimas, 1);
    // The tabs are added in the order Processo, Protocolos, Requerente, Movimentações (indices
    // 0–3). FormKeyDown relies on this order to map F2–F5 to them.
    m_paginas->addTab(processo, u"&Processo (F2)"_s);

    // "&Protocolos (F3)"
    m_gridProtocolo = new framework::DataGrid(u"GridProtocolo"_s, m_paginas);
    m_gridProtocolo->setQuery(m_sqlProtocolo);
    m_gridProtocolo->setColumns({{u"dtaenvio"_s, 19, u"Data Envio"_s},
                                 {u"strsetororigem"_s, 28, u"Setor Origem"_s},
                                 {u"strfuncionarioorigem"_s, 24, u"Funcionário Origem"_s},
                                 {u"dtarecebimento"_s, 19, u"Data Recebimento"_s},
                                 {u"strsetordestino"_s, 28, u"Setor Destino"_s},
                                 {u"strfuncionariodestino"_s, 24, u"Funcionário Recebimento"_s},
                                 {u"strstatusprotocolo"_s, 12, u"Status"_s}});
    m_gridProtocolo->setAccessibleName(u"Protocolos do processo"_s);
    m_paginas->addTab(m_gridProtocolo, u"&Protocolos (F3)"_s);

    // "&Requerente(F4)"
    m_gridRequerente = new framework::DataGrid(u"GridRequerente"_s, m_paginas);
    m_gridRequerente->setQuery(m_sqlRequerente);
    m_gridRequerente->setColumns({{u"intmatriculaid"_s, 10, u"Matrícula"_s},
                                  {u"strfuncionario"_s, 40, u"Nome Funcionário"_s},
                                  {u"bolfuncionario"_s, 10, u"Funcionario"_s}});
    m_gridRequerente->setAccessibleName(u"Requerentes do processo"_s);
    m_paginas->addTab(m_gridRequerente, u"&Requerente(F4)"_s);

    // "&Movimentações (F5)"
    auto *movimentacoes = new QWidget(m_paginas);
    movimentacoes->setObjectName(u"tabMovimentacao"_s);
    auto *mLayout = new QVBoxLayout(movimentacoes);
    m_gridMovimentacao = new framework::DataGrid(u"GridMovimentacao"_s, movimentacoes);
    m_gridMovimentacao->setQuery(m_sqlMovimentacao);
    m_gridMovimentacao->setColumns({{u"dtamovimentacao"_s, 19, u"Data"_s},
                                    {u"strtipomovimentacao"_s, 28, u"Tipo Movimentação"_s},
                                    {u"strsetordestino"_s, 28, u"Setor Destino"_s},
                                    {u"strsetor"_s, 28, u"Setor Movimentação"_s}});
    m_gridMovimentacao->setAccessibleName(u"Movimentações do processo"_s);
    mLayout->addWidget(m_gridMovimentacao, 1);
    auto *obs = new QFormLayout;
    // This box is left out of m_campos because its text comes from the current movement, not from
    // the main query.
    m_strmovimentacao = textoSomenteLeitura(u"strmovimentacao"_s, movimentacoes, 4);
    TFormBasico::addField(obs, u"Observação:"_s, m_strmovimentacao);
    mLayout->addLayout(obs);
    m_paginas->addTab(movimentacoes, u"&Movimentações (F5)"_s);

    // Each move in the movement list refreshes the observation box with that movement's text.
    framework::connectGuarded(m_sqlMovimentacao, &data::Query::afterScroll, this,
                              [this] { SqlMovimentacaoAfterScroll(); });
}

TFormResumoProcesso::~TFormResumoProcesso() = default;

// Searches the registered controls for an object name that matches the column, ignoring case.
// Returns nullptr when no control matches.
QWidget *TFormResumoProcesso::campo(const QString &coluna) const
{
    for (QWidget *w : m_campos)
        if (w->objectName().compare(coluna, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// Loads only the main row; the detail queries are opened by FormShow. The result is false when no
// process has this id.
bool TFormResumoProcesso::openRecord(qlonglong id)
{
    m_sqlPrincipal->close();
    m_sqlPrincipal->setParam(u"intprocessoid"_s, id);
    m_sqlPrincipal->open();
    return !m_sqlPrincipal->isEmpty();
}

void TFormResumoProcesso::FormShow()
{
    // With no process loaded, every field and detail list is cleared, and the user is told the
    // process does not exist.
    if (!m_sqlPrincipal->isOpen() || m_sqlPrincipal->isEmpty()) {
        limpa();
        framework::Dialogs::instance().message(u"Processo não cadastrado"_s);
        return;
    }
    const QVariant id = m_sqlPrincipal->value(u"intprocessoid"_s);
    // The detail lists are reopened with the id read from the loaded row, so all three show the
    // same process.
    for (data::Query *q : {m_sqlRequerente, m_sqlProtocolo, m_sqlMovimentacao}) {
        q->close();
        q->setParam(u"intprocessoid"_s, id);
        q->open();
    }
    preenche();
    m_paginas->setCurrentIndex(0);
}

void TFormResumoProcesso::FormClose()
{
    for (data::Query *q : {m_sqlPrincipal, m_sqlRequerente, m_sqlProtocolo, m_sqlMovimentacao})
        q->close();
}

// Detail queries are closed rather than emptied, so the grids show no stale rows from an earlier
// process.
void TFormResumoProcesso::limpa()
{
    for (QWidget *w : m_campos)
        framework::ControlBinding::clear(w);
    for (data::Query *q : {m_sqlRequerente, m_sqlProtocolo, m_sqlMovimentacao})
        q->close();
    m_strmovimentacao->clear();
}

void TFormResumoProcesso::preenche()
{
    // Every registered control is filled from the single row of the main query.
    for (QWidget *w : m_campos)
        framework::ControlBinding::fill(w, *m_sqlPrincipal);
    // A process sent and not yet received is still in the sector that sent it; only a received
    // protocol puts it in its destination.
    if (m_sqlPrincipal->intValue(u"intstatusprotocoloid"_s) != 2) {
        auto *atual = static_cast<QLineEdit *>(campo(u"strsetordestino"_s));
        atual->setText(m_sqlPrincipal->text(u"strsetororigem"_s));
        atual->setCursorPosition(0);
    }
    // The observation box does not follow from the main query, so it is synchronized with the
    // movement list's current row here.
    SqlMovimentacaoAfterScroll();
}

void TFormResumoProcesso::SqlMovimentacaoAfterScroll()
{
    // With no movements, the box is cleared instead of keeping the previous process's text.
    if (!m_sqlMovimentacao->isOpen() || m_sqlMovimentacao->isEmpty()) {
        m_strmovimentacao->clear();
        return;
    }
    m_strmovimentacao->setPlainText(m_sqlMovimentacao->text(u"strmovimentacao"_s));
}

bool TFormResumoProcesso::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    // F2–F5 are consecutive key codes, so key − F2 gives the tab index: F4 gives 2, the Requerente
    // tab.
    case Qt::Key_F5: m_paginas->setCurrentIndex(event->key() - Qt::Key_F2); return true;
    case Qt::Key_F11: ImprimirClick(); return true;
    default: return TFormModelo::FormKeyDown(event);
    }
}

void TFormResumoProcesso::ImprimirClick()
{
    // The process shown; for an id without a process, the empty sheet of that id.
    const qlonglong id = m_sqlPrincipal->isOpen() && !m_sqlPrincipal->isEmpty()
                             ? m_sqlPrincipal->value(u"intprocessoid"_s).toLongLong()
                             : m_sqlPrincipal->param(u"intprocessoid"_s).toLongLong();
    // The sheet is printed through the session kept in the constructor, for the id chosen above.
    imprimeFichaProcesso(this, m_sessao, id);
}

} // namespace orvel::processo
