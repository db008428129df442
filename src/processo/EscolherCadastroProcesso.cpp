// SPDX-License-Identifier: GPL-3.0-or-later
#include "EscolherCadastroProcesso.h"

#include "ArvoreLinhas.h"
#include "Connection.h"
#include "Dialogs.h"
#include "Query.h"
#include "Session.h"

#include <QLabel>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace orvel::processo {

namespace {
// The protocol division registers and corrects every process.
bool divisaoDeProtocolo(int setor)
{
    return setor == 1344 || setor == 1313;
}
} // namespace

// Sets the chooser's title, columns and the query EscolherClick runs to check that a process was
// sent to the user's sector; the query belongs to this form and is reused for every choice.
TFormEscolherCadastroProcesso::TFormEscolherCadastroProcesso(QWidget *parent, framework::Sessao &sessao)
    : TFormEscolherBasico(parent, sessao)
{
    setObjectName(u"FormEscolherCadastroProcesso"_s);
    setWindowTitle(u"Escolher Processo"_s);
    lblTitulo()->setText(u"Número:"_s);
    m_listarTodos = addToolButton(ToolBar2(), u"ListarTodos"_s, u"&Listar todos"_s, u"view-list-details"_s,
                                  QStyle::SP_FileDialogDetailedView);
    // It has never listed anything; a button that does nothing when pressed is shown disabled.
    m_listarTodos->setEnabled(false);
    setColunas({{u"Número"_s, 12},
                {u"Data"_s, 12},
                {u"Órgão"_s, 24},
                {u"Tipo Assunto"_s, 20},
                {u"Setor Destino"_s, 30},
                {u"Status"_s, 12}});

    // Only protocols of this process, addressed to the parameter sector, with status id 1 or 2
    // count; both parameters are set before each open.
    m_sqlProcessosSetor = new data::Query(sessao.conexao, this);
    m_sqlProcessosSetor->setObjectName(u"SqlProcessosSetor"_s);
    m_sqlProcessosSetor->setSql(
        u"select viewProcesso.intNumeroProtocolo, viewProtocolo.intProcessoId, viewProtocolo.dtaEnvio, "
        "viewProtocolo.strSetorOrigem, viewProtocolo.strFuncionarioOrigem, viewProcesso.strTipoAssunto, "
        "viewProcesso.strObjeto from viewProtocolo inner join viewProcesso on "
        "viewProtocolo.intProcessoId = viewProcesso.intProcessoId where viewProtocolo.intSetorDestinoid = "
        ":intUnidadeTrabalhoId and viewProcesso.intProcessoid =:intProcessoid and "
        "viewProtocolo.intStatusProtocoloId in (1,2) order by viewProtocolo.intProcessoId"_s);
}

TFormEscolherCadastroProcesso::~TFormEscolherCadastroProcesso() = default;

// Every search puts one root entry in the tree and lets pesquisaNumero place the matches under it;
// expanding the root shows them without a click, and the result passes back unchanged.
std::optional<qlonglong> TFormEscolherCadastroProcesso::pesquisa(const QString &texto)
{
    const QModelIndex raiz = arvore()->appendOne({}, u"Protocolos Recebidos"_s);
    const std::optional<qlonglong> n = pesquisaNumero(texto, raiz);
    Lista()->expand(raiz);
    return n;
}

// Returns false on both paths, so the base keeps its own handling after the search; a single hit
// is read as the first child of the tree's first root entry.
bool TFormEscolherCadastroProcesso::depoisDaPesquisa(qlonglong encontrados)
{
    if (encontrados != 1)
        return false;
    // One process: chosen and selected, the window stays open for the clerk to confirm it.
    const QModelIndex unico = arvore()->index(0, 0, arvore()->index(0, 0));
    setChosenId(framework::ArvoreLinhas::idOf(arvore()->text(unico)));
    Lista()->setCurrentIndex(unico);
    return false;
}

void TFormEscolherCadastroProcesso::EscolherClick()
{
    const QModelIndex i = selecionado();
    // No selection, or an entry whose text carries no id (idOf below zero), counts as nothing
    // chosen.
    const qlonglong id = i.isValid() ? framework::ArvoreLinhas::idOf(arvore()->text(i)) : -1;
    if (id < 0) {
        // The chosen id is reset on each refusal, so a preselection made by depoisDaPesquisa does
        // not outlive it.
        setChosenId(-1);
        framework::Dialogs::instance().message(u"Selecione um número de processo!"_s);
        return;
    }
    const int setor = sessao().intunidadetrabalhoid;
    if (!divisaoDeProtocolo(setor)) {
        // Closing before the parameters are set lets the new values take effect on open; closing
        // after leaves no result held between clicks.
        m_sqlProcessosSetor->close();
        m_sqlProcessosSetor->setParam(u"intUnidadeTrabalhoId"_s, setor);
        m_sqlProcessosSetor->setParam(u"intProcessoid"_s, id);
        m_sqlProcessosSetor->open();
        const bool enviado = !m_sqlProcessosSetor->isEmpty();
        m_sqlProcessosSetor->close();
        if (!enviado) {
            setChosenId(-1);
            framework::Dialogs::instance().message(u"Este processo não foi enviado ao seu setor."_s);
            return;
        }
    }
    setChosenId(id);
    accept();
}

} // namespace orvel::processo
