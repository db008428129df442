// SPDX-License-Identifier: GPL-3.0-or-later
#include "CadastrarProcesso.h"

#include "CommandRegistry.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "DateTimePicker.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "Query.h"
#include "Session.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace orvel::processo {

using framework::ControlBinding;
using framework::Dialogs;

// Finds a process by number and órgão. It serves both to test whether a number is taken and, after
// the insert, to read back the new row's id from the first row.
const QString TFormCadastrarProcesso::SqlExisteTexto =
    u"select intprocessoid from tblprocesso where intnumeroprotocolo = :intnumeroprotocolo and "
    "intorgaoid = :intorgaoid"_s;
// The insert gives no intprocessoid back; insereProcesso reads the new id through SqlExisteTexto.
const QString TFormCadastrarProcesso::SqlInserirTexto =
    u"insert into tblprocesso (intnumeroprotocolo, inttipoassuntoid, intorgaoid, "
    "strobservacao,strobjeto,intmunicipiocomarcaid,inttipodocumentoid, dtaEntrada "
    ",strnumerodocumento,intsetorid) Values ( :intnumeroprotocolo, :inttipoassuntoid, "
    ":intorgaoid, :strobservacao, :strobjeto, :intmunicipiocomarcaid, :inttipodocumentoid, "
    ":dtaEntrada, :strnumerodocumento, :intsetorid )"_s;
// Updates the editable columns by intprocessoid; dtaEntrada is not among them, so the entry date
// stays as it was registered.
const QString TFormCadastrarProcesso::SqlSalvarTexto =
    u"update tblprocesso set strobservacao = :strobservacao, inttipoassuntoid = :inttipoassuntoid, "
    "intnumeroprotocolo = :intnumeroprotocolo, intorgaoid = :intorgaoid,strobjeto = :strobjeto "
    ",intmunicipiocomarcaid = :intmunicipiocomarcaid, inttipodocumentoid = :inttipodocumentoid, "
    "strnumerodocumento = :strnumerodocumento, intsetorid = :intsetorid where intprocessoid = "
    ":intprocessoid"_s;
// The opening protocol comes from sector 123 (employee 0), sent at the entry date and received
// at once by the registering sector and clerk.
const QString TFormCadastrarProcesso::SqlProtocoloTexto =
    u"select gerarprotocolo(cast(:intprocessoid as integer), cast(:dtaEntrada as timestamp), 123, "
    "0, cast(now() as timestamp), cast(:intunidadetrabalhoid as integer), cast(:intmatriculaid as "
    "integer), 5)"_s;
// Records the automatic opening movement in the session's working sector, run right after the
// protocol inside the same insert.
const QString TFormCadastrarProcesso::SqlMovimentacaoTexto =
    u"select gerarmovimentacaoautomatica(cast(:intprocessoid as integer), 5, cast(now() as "
    "timestamp), cast('Movimentação automática de abertura do processo.' as varchar), "
    "cast(:intunidadetrabalhoid as integer))"_s;
// Links a staff member by matrícula, while the next statement links an external party by
// intrequerenteid; adicionaRequerente picks one by the search row's bolfuncionario.
const QString TFormCadastrarProcesso::SqlInserirFuncionarioTexto =
    u"insert into tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid) "
    "values (:intprocessoid, :intmatriculaid, :inttipoparticipacaoid)"_s;
const QString TFormCadastrarProcesso::SqlInserirRequerenteTexto =
    u"insert into tblprocessorequerente (intprocessoid, intrequerenteid, inttipoparticipacaoid) "
    "values (:intprocessoid, :intrequerenteid, :inttipoparticipacaoid)"_s;
// The returning clause gives the new party's id, which cadastraRequerente reads from the first
// cell.
const QString TFormCadastrarProcesso::SqlCadastrarRequerenteTexto =
    u"insert into tblrequerente (strrequerente) values (:strrequerente) returning intrequerenteid"_s;

namespace {

// The chooser registered in CommandRegistry that localizarProcesso opens.
const QString ChooserCadastro = u"TFormEscolherCadastroProcesso"_s;
// The command whose window MovimentarClick opens with the process id filled in.
const QString ComandoMovimentar = u"MovimentarProcesso1"_s;
const QString NaoSalvo = u"Este processo não foi salvo"_s;

// The party search: its condition line is chosen before each search.
const QString PesquisaInicio = u"select * from viewfuncionario where\n"_s;
const QString PesquisaFim = u"\norder by  strfuncionario"_s;
// Matches the matrícula as text, so after pesquisaRequerente's % wrapping "12" finds 12, 120 and
// 312.
const QString CondicaoNumero = u" cast(intmatriculaid as varchar) ilike :strfuncionario "_s;
// to_ascii on both sides together with ilike makes the name search ignore accents and case, so
// "joao" finds "João".
const QString CondicaoNome = u" to_ascii(strfuncionario) ilike to_ascii(:strfuncionario) "_s;

// True when w is the control itself or lies inside it, so focus on a compound control's inner
// editor still counts.
bool inside(const QWidget *w, const QWidget *control)
{
    return w && control && (w == control || control->isAncestorOf(w));
}

// A DatabaseError supplies its own message; any other exception supplies its what() text.
QString textoErro(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
    return db ? db->message() : QString::fromLocal8Bit(e.what());
}

// A flat button with an 18-pixel icon that takes focus by Tab and by click, using its hint as both
// tooltip and accessible name.
QToolButton *speedButton(QWidget *parent, const QString &name, const QString &hint, const QIcon &icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(18, 18));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Sets up the tool bar, the queries, the process fields and the parties panel, then leaves the
// window empty and locked until "&Novo" or "&Localizar".
TFormCadastrarProcesso::TFormCadastrarProcesso(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormCadastrarProcesso"_s);
    setWindowTitle(u"Cadastrar Processo"_s);

    // Tool bar: "&Novo", "&Salvar", "&Localizar", "&Cancelar" (the delete button, which here only
    // discards edits), "&Movimentar"; no printing, no record counter, no navigation.
    Imprimir()->hide();
    ToolBar3()->hide();
    QtdRegistros()->hide();
    Apagar()->setText(u"&Cancelar"_s);
    m_movimentar = addToolButton(ToolBar2(), u"Movimentar"_s, u"&Movimentar"_s, u"go-next"_s,
                                 QStyle::SP_ArrowForward, [this] { MovimentarClick(); });

    // The main query is keyed by intprocessoid; carregaProcesso and localizarProcesso set that
    // parameter before each open.
    SqlPrincipal()->setSql(u"select * from tblprocesso where intprocessoid = :intprocessoid"_s);
    SqlInserir()->setSql(SqlInserirTexto);
    SqlSalvar()->setSql(SqlSalvarTexto);
    // The server's clock as it reads there, as the protocol functions record their times.
    m_sqlDataAtual = addQuery(u"SqlDataAtual"_s, u"select cast(now() as timestamp) as dtaatual"_s, 1);
    m_sqlExiste = addQuery(u"SqlExiste"_s, SqlExisteTexto, 1);
    m_sqlProtocolo = addQuery(u"SqlProtocolo"_s, SqlProtocoloTexto, 1);
    m_sqlMovimentacao = addQuery(u"SqlMovimentacao"_s, SqlMovimentacaoTexto, 1);
    m_sqlLocalizar = addQuery(u"SqlLocalizar"_s,
                              u"select * from tblprocesso where intNumeroprotocolo = "
                              ":intNumeroprotocolo and intOrgaoId =:intOrgaoId"_s,
                              1);
    // The search starts with the name condition; pesquisaRequerente rebuilds the SQL with the
    // number condition when the text is all digits.
    m_sqlRequerente = addQuery(u"SqlRequerente"_s, PesquisaInicio + CondicaoNome + PesquisaFim, 1);
    // These are the grid's rows, the parties already linked to m_processoId, and abreRequerentes
    // reloads them after each add or removal.
    m_sqlRequerentes = addQuery(u"SqlRequerentes"_s,
                                u"select * from viewprocessorequerente where intprocessoid = "
                                ":intprocessoid order by strfuncionario"_s,
                                1);
    // Lists only the participation types allowed for the subject type; abreTiposParticipacao fills
    // :inttipoassuntoid through PreencheParametros before opening.
    m_sqlTipoParticipacao =
        addQuery(u"SqlTipoParticipacao"_s,
                 u"select tbltipoparticipacao.* from tbltipoparticipacao inner join "
                 "tbltipoassuntotipoparticipacao on tbltipoassuntotipoparticipacao.inttipoparticipacaoid = "
                 "tbltipoparticipacao.inttipoparticipacaoid where inttipoassuntoid = :inttipoassuntoid "
                 "order by  strtipoparticipacao"_s,
                 1);
    m_sqlInserirFuncionario = addQuery(u"SqlInserirFuncionario"_s, SqlInserirFuncionarioTexto, 1);
    m_sqlInserirRequerente = addQuery(u"SqlInserirRequerente"_s, SqlInserirRequerenteTexto, 1);
    m_sqlApagarRequerente = addQuery(u"SqlApagarRequerente"_s,
                                     u"delete from tblprocessorequerente where "
                                     "intprocessorequerenteid = :intprocessorequerenteid"_s,
                                     1);
    m_sqlCadastrarRequerente = addQuery(u"SqlCadastrarRequerente"_s, SqlCadastrarRequerenteTexto, 1);

    // ---- The process ---------------------------------------------------------------------
    auto *layout = new QVBoxLayout(body());
    auto *dados = new QWidget(body());
    auto *colunas = new QHBoxLayout(dados);
    colunas->setContentsMargins(0, 0, 0, 0);
    auto *esquerda = new QFormLayout;
    auto *direita = new QFormLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    layout->addWidget(dados);

    m_intnumeroprotocolo = addDataEdit(esquerda, u"intnumeroprotocolo"_s, u"Número do P&rocesso:"_s);
    // Wide enough for 18 zero digits plus 12 pixels of frame.
    m_intnumeroprotocolo->setMaximumWidth(m_intnumeroprotocolo->fontMetrics().horizontalAdvance(u"0"_s) * 18
                                          + 12);
    // Shows the time as well; InserirClick sets it from the server clock and then locks it.
    m_dtaEntrada = addField(esquerda, u"Data &Entrada:"_s, new framework::DateTimePicker(u"dtaEntrada"_s));
    m_dtaEntrada->setShowTime(true);
    m_inttipodocumentoid =
        addLookupCombo(esquerda, u"inttipodocumentoid"_s, u"&Tipo de Documento:"_s,
                       u"select * from tbltipodocumento order by  strtipodocumento"_s,
                       u"inttipodocumentoid"_s, {{u"strtipodocumento"_s, 40, u"Tipo de Documento"_s}});
    m_strnumerodocumento = addDataEdit(esquerda, u"strnumerodocumento"_s, u"Número do D&ocumento:"_s);
    m_inttipoassuntoid =
        addLookupCombo(direita, u"inttipoassuntoid"_s, u"Tipo de &Assunto:"_s,
                       u"select * from tbltipoassunto order by  strtipoassunto"_s, u"inttipoassuntoid"_s,
                       {{u"strtipoassunto"_s, 40, u"Tipo de Assunto"_s}});
    m_intmunicipiocomarcaid = addLookupCombo(direita, u"intmunicipiocomarcaid"_s, u"M&unicípio:"_s,
                                             u"select * from viewmunicipio order by  strmunicipio"_s,
                                             u"intmunicipioid"_s, {{u"strmunicipio"_s, 40, u"Município"_s}});
    m_intorgaoid =
        addLookupCombo(direita, u"intorgaoid"_s, u"Órgão:"_s, u"select * from tblorgao order by  strorgao"_s,
                       u"intorgaoid"_s, {{u"strorgao"_s, 40, u"Órgão"_s}});
    // Órgão is hidden but still part of the record; preparaNovo gives a new process 1, and
    // localizarProcesso locks it for an existing one.
    hideField(m_intorgaoid);
    // The sector is hidden too; SalvarClick fills it with the session's working sector before each
    // save.
    m_intsetorid = addDataEdit(direita, u"intsetorid"_s, QString());
    hideField(m_intsetorid);

    auto *textos = new QFormLayout;
    layout->addLayout(textos);
    auto memo = [this](const QString &name) {
        auto *m = new QPlainTextEdit(body());
        m->setObjectName(name);
        m->setTabChangesFocus(true);
        m->setMaximumHeight(m->fontMetrics().lineSpacing() * 5 + 12);
        // Descriptions and remarks are kept as the clerk wrote them, line breaks included.
        ControlBinding::setAsTyped(m);
        return m;
    };
    m_strobjeto = addField(textos, u"&Descrição"_s, memo(u"strobjeto"_s));
    m_strobservacao = addField(textos, u"Ane&xos"_s, memo(u"strobservacao"_s));

    // ---- The parties -----------------------------------------------------------------------
    auto *painel = new QGroupBox(u"Partes"_s, body());
    painel->setObjectName(u"PanelRequerente"_s);
    m_panelRequerente = painel;
    layout->addWidget(painel, 1);
    auto *partes = new QVBoxLayout(painel);
    auto *linha = new QHBoxLayout;
    partes->addLayout(linha);

    auto *rotuloParte = new QLabel(u"&Parte"_s, painel);
    rotuloParte->setObjectName(u"lblParte"_s);
    linha->addWidget(rotuloParte);
    m_strRequerente = new QLineEdit(painel);
    m_strRequerente->setObjectName(u"strRequerente"_s);
    m_strRequerente->setToolTip(u"Pressione Enter para pesquisar"_s);
    m_strRequerente->setPlaceholderText(u"Pressione Enter para pesquisar"_s);
    linha->addWidget(m_strRequerente, 2);
    // The lookup with the search results takes the typing box's place after a search, so it starts
    // hidden.
    m_intfuncionarioid = new framework::LookupCombo(u"intfuncionarioid"_s, painel);
    ControlBinding::setTag(m_intfuncionarioid, 1);
    m_intfuncionarioid->setLookup(
        m_sqlRequerente, u"intmatriculaid"_s,
        {{u"strfuncionario"_s, 50, u"Nome"_s}, {u"intmatriculaid"_s, 12, u"Matrícula"_s}});
    m_intfuncionarioid->setToolTip(u"Pressione Esc para voltar ou Insert para adcionar o requerente"_s);
    m_intfuncionarioid->setAccessibleName(u"Parte"_s);
    m_intfuncionarioid->hide();
    linha->addWidget(m_intfuncionarioid, 2);
    // The "&Parte" shortcut follows whichever of the typing box and the lookup is showing;
    // mostraPesquisa, limpaPesquisa and Esc in FormKeyDown move the buddy.
    rotuloParte->setBuddy(m_strRequerente);

    auto *rotuloParticipacao = new QLabel(u"Part&icipação:"_s, painel);
    linha->addWidget(rotuloParticipacao);
    m_inttipoparticipacaoid = new framework::LookupCombo(u"inttipoparticipacaoid"_s, painel);
    ControlBinding::setTag(m_inttipoparticipacaoid, 1);
    m_inttipoparticipacaoid->setLookup(
        m_sqlTipoParticipacao, u"inttipoparticipacaoid"_s,
        {{u"strtipoparticipacao"_s, 30, u"Participação"_s}, {u"bolativopassivo"_s, 10, u"Ativo/Passivo"_s}});
    linha->addWidget(m_inttipoparticipacaoid, 1);
    rotuloParticipacao->setBuddy(m_inttipoparticipacaoid);

    m_speedButton1 = speedButton(painel, u"SpeedButton1"_s, u"Adiciona Requerente ao Processo"_s,
                                 themedIcon(u"list-add"_s, QStyle::SP_ArrowDown));
    m_speedButton2 = speedButton(painel, u"SpeedButton2"_s, u"Remove o Requerente do Processo"_s,
                                 themedIcon(u"list-remove"_s, QStyle::SP_TrashIcon));
    m_speedButton3 = speedButton(painel, u"SpeedButton3"_s, u"Cadastrar parte"_s,
                                 themedIcon(u"contact-new"_s, QStyle::SP_FileDialogNewFolder));
    m_speedButton4 = speedButton(painel, u"SpeedButton4"_s, u"Limpar"_s,
                                 themedIcon(u"edit-clear"_s, QStyle::SP_DialogResetButton));
    for (QToolButton *b : {m_speedButton1, m_speedButton2, m_speedButton3, m_speedButton4})
        linha->addWidget(b);

    m_dbgMovimentacoes = new framework::DataGrid(u"dbgMovimentacoes"_s, painel);
    m_dbgMovimentacoes->setQuery(m_sqlRequerentes);
    m_dbgMovimentacoes->setColumns({{u"strfuncionario"_s, 45, u"Requerente"_s},
                                    {u"strtipoparticipacao"_s, 20, u"Participação"_s},
                                    {u"bolfuncionario"_s, 11, u"Funcionário"_s, true},
                                    {u"intmatriculaid"_s, 16, u"Matrícula/Código"_s}});
    m_dbgMovimentacoes->setAccessibleName(u"Partes do processo"_s);
    partes->addWidget(m_dbgMovimentacoes, 1);

    framework::connectGuarded(m_speedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    framework::connectGuarded(m_speedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    framework::connectGuarded(m_speedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    framework::connectGuarded(m_speedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    // Tab runs through the process fields top to bottom, then the party row, its four buttons and
    // finally the grid.
    setTabOrder(m_intnumeroprotocolo, m_dtaEntrada);
    setTabOrder(m_dtaEntrada, m_inttipodocumentoid);
    setTabOrder(m_inttipodocumentoid, m_strnumerodocumento);
    setTabOrder(m_strnumerodocumento, m_inttipoassuntoid);
    setTabOrder(m_inttipoassuntoid, m_intmunicipiocomarcaid);
    setTabOrder(m_intmunicipiocomarcaid, m_strobjeto);
    setTabOrder(m_strobjeto, m_strobservacao);
    setTabOrder(m_strobservacao, m_strRequerente);
    setTabOrder(m_strRequerente, m_intfuncionarioid);
    setTabOrder(m_intfuncionarioid, m_inttipoparticipacaoid);
    setTabOrder(m_inttipoparticipacaoid, m_speedButton1);
    setTabOrder(m_speedButton1, m_speedButton2);
    setTabOrder(m_speedButton2, m_speedButton3);
    setTabOrder(m_speedButton3, m_speedButton4);
    setTabOrder(m_speedButton4, m_dbgMovimentacoes);

    // The empty window: nothing to edit until "&Novo" or "&Localizar".
    setCamposHabilitados(false);
    Salvar()->setEnabled(false);
    m_panelRequerente->hide();
    m_panelRequerente->setEnabled(false);
}

TFormCadastrarProcesso::~TFormCadastrarProcesso() = default;

void TFormCadastrarProcesso::mensagem(const QString &texto, const QString &titulo)
{
    Dialogs::instance().message(texto, titulo);
}

// intsetorid is not in this list: it stays hidden and only SalvarClick writes it.
void TFormCadastrarProcesso::setCamposHabilitados(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_intnumeroprotocolo, m_dtaEntrada, m_inttipodocumentoid, m_strnumerodocumento,
             m_inttipoassuntoid, m_intmunicipiocomarcaid, m_strobjeto, m_strobservacao, m_intorgaoid})
        w->setEnabled(enabled);
}

// After a save or a pick, every listed command is on, and Apagar ("&Cancelar") is off until edits
// are allowed again.
void TFormCadastrarProcesso::setBotoesProcesso()
{
    for (QToolButton *b : {Inserir(), m_movimentar, Fechar(), Salvar(), Localizar()})
        b->setEnabled(true);
    Apagar()->setEnabled(false);
}

// ---- Handlers --------------------------------------------------------------------------------

bool TFormCadastrarProcesso::FormKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    // Enter counts only with no modifier other than the keypad flag, so Shift+Enter or Ctrl+Enter
    // goes to the base handler.
    const bool enter =
        (key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier);
    QWidget *focused = focusWidget();
    // Enter in the typing box runs the party search, and Enter in the participation combo adds the
    // party.
    if (enter && inside(focused, m_strRequerente)) {
        strRequerenteEnter();
        return true;
    }
    if (enter && inside(focused, m_inttipoparticipacaoid)) {
        SpeedButton1Click();
        return true;
    }
    // In the result lookup, Esc goes back to the typing box and Insert adds the party; any other
    // key, or one with a modifier, reaches the base handler.
    if (inside(focused, m_intfuncionarioid) && event->modifiers() == Qt::NoModifier) {
        if (key == Qt::Key_Escape) {
            m_intfuncionarioid->hide();
            m_strRequerente->show();
            if (auto *rotulo = findChild<QLabel *>(u"lblParte"_s))
                rotulo->setBuddy(m_strRequerente);
            m_strRequerente->setFocus();
            return true;
        }
        if (key == Qt::Key_Insert) {
            SpeedButton1Click();
            return true;
        }
    }
    return TFormBasico::FormKeyDown(event);
}

void TFormCadastrarProcesso::preparaNovo()
{
    // An id of -1 marks an unsaved process, so the next SalvarClick inserts instead of updating.
    m_processoId = -1;
    SqlPrincipal()->close();
    m_sqlRequerentes->close();
    limpaPesquisa();
    LimpaCampos();
    setCamposHabilitados(true);
    // A new process gets these defaults: subject and document types "0", município and órgão "1",
    // two blanks as description and attachments, and "sn" as document number. Each is non-empty,
    // so verificaCampos passes before the clerk types anything.
    m_inttipoassuntoid->setValue(u"0"_s);
    m_intmunicipiocomarcaid->setValue(u"1"_s);
    m_inttipodocumentoid->setValue(u"0"_s);
    m_strobjeto->setPlainText(u"  "_s);
    m_strobservacao->setPlainText(u"  "_s);
    m_strnumerodocumento->setText(u"sn"_s);
    m_intorgaoid->setValue(u"1"_s);
    // Parties need a stored process id, so the panel stays hidden until the insert succeeds.
    m_panelRequerente->hide();
    m_panelRequerente->setEnabled(false);
    Salvar()->setEnabled(true);
}

void TFormCadastrarProcesso::InserirClick()
{
    TFormBasico::InserirClick();
    preparaNovo();
    // The entry date is the server's clock; the workstation's when the server does not answer.
    QDateTime agora;
    // Any failure reading the server clock is swallowed; the invalid result falls back to the
    // workstation clock below.
    try {
        m_sqlDataAtual->close();
        m_sqlDataAtual->open();
        agora = m_sqlDataAtual->dateTimeValue(u"dtaatual"_s);
    } catch (const std::exception &) {
    }
    if (!agora.isValid())
        agora = QDateTime::currentDateTime();
    m_dtaEntrada->setDateTime(agora);
    // Number and date are locked: the date comes from the clock, and the number either comes on
    // save from numeroAutomatico's counter or stays empty.
    m_intnumeroprotocolo->setEnabled(false);
    m_dtaEntrada->setEnabled(false);
    m_inttipodocumentoid->setFocus();
    // The process is registered at once, so the clerk has its number before typing anything.
    SalvarClick();
}

bool TFormCadastrarProcesso::verificaCampos()
{
    struct Check
    {
        bool filled;
        const char *message;
        QWidget *focus;
    };
    // Filled means not empty: blanks are text, and nothing is trimmed.
    const Check checks[] = {
        {!m_inttipodocumentoid->value().isEmpty(), "Você deve preencher o tipo do documento.",
         m_inttipodocumentoid},
        {!m_strnumerodocumento->text().isEmpty(), "Você deve preencher o número do documento.",
         m_strnumerodocumento},
        {!m_inttipoassuntoid->value().isEmpty(), "Você deve preencher o tipo de assunto.",
         m_inttipoassuntoid},
        {!m_intmunicipiocomarcaid->value().isEmpty(), "Você deve preencher o município.",
         m_intmunicipiocomarcaid},
        {!m_strobjeto->toPlainText().isEmpty(), "Você deve preencher o campo de descrição.", m_strobjeto},
    };
    // Checks run in screen order and the first empty one stops the save: with both the document
    // number and the description empty, only the document number message appears and that field
    // gets focus.
    for (const Check &c : checks) {
        if (!c.filled) {
            mensagem(QString::fromUtf8(c.message));
            c.focus->setFocus();
            return false;
        }
    }
    return true;
}

void TFormCadastrarProcesso::SalvarClick()
{
    if (!verificaCampos())
        return;
    // Every save stamps the session's working sector, replacing what the row held.
    m_intsetorid->setText(QString::number(sessao().intunidadetrabalhoid));
    // m_processoId below 0 means no stored row, so the process is inserted; otherwise the stored
    // row is updated.
    const bool novo = m_processoId < 0;
    if (!(novo ? insereProcesso() : alteraProcesso()))
        return;

    // After a successful write the row and its parties are read back and the participation types
    // reloaded, so the form shows what was stored.
    setBotoesProcesso();
    carregaProcesso(m_processoId);
    abreTiposParticipacao();
    // Only a new process opens the parties panel here; an opened process already showed it in
    // localizarProcesso.
    if (novo) {
        m_panelRequerente->show();
        m_panelRequerente->setEnabled(true);
        m_strRequerente->setFocus();
        mensagem(u"Processo cadastrado com sucesso!\r\nCadastre os requerentes agora."_s);
    } else {
        mensagem(u"Processo atualizado com sucesso"_s);
    }
}

// Takes numbers from the counter until one is free in the órgão. Each number goes into the number
// field before the existence check runs, so the saved row uses the last number taken.
qlonglong TFormCadastrarProcesso::proximoNumero()
{
    data::Connection &conexao = *sessao().conexao;
    // A number already held by a process of the órgão (typed in an exceptional registration) is
    // passed over: saving under it would overwrite that process.
    for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        const qlonglong numero = data::takeProcessNumber(conexao);
        // A 0 from takeProcessNumber means there is no counter; insereProcesso reports it and
        // stops.
        if (numero == 0)
            return 0;
        m_intnumeroprotocolo->setText(QString::number(numero));
        if (Executa(m_sqlExiste).rowCount() == 0)
            return numero;
    }
    // If a thousand numbers in a row are taken, this error reaches insereProcesso's catch and the
    // process is not registered.
    throw data::DatabaseError(u"Não há número de processo livre no contador."_s);
}

bool TFormCadastrarProcesso::insereProcesso()
{
    data::Connection &conexao = *sessao().conexao;
    qlonglong id = -1;
    try {
        // Numbering, insert, id lookup, protocol and movement run under one transaction, committed
        // only after all of them succeed.
        data::Transaction transacao(conexao);
        // Automatic numbering takes the next free number, while a typed number is checked for a
        // duplicate in the órgão first.
        if (numeroAutomatico()) {
            if (proximoNumero() == 0) {
                m_intnumeroprotocolo->clear();
                mensagem(u"Não há contador de números de processo no banco de dados. O processo "
                         "não foi cadastrado; avise o administrador do sistema."_s,
                         u"Alerta"_s);
                return false;
            }
        } else if (Executa(m_sqlExiste).rowCount() > 0) {
            mensagem(u"Já existe um processo com o número %1 neste órgão. O processo não foi "
                     "cadastrado."_s.arg(m_intnumeroprotocolo->text()),
                     u"Alerta"_s);
            m_intnumeroprotocolo->setFocus();
            return false;
        }
        // The insert is followed by the same existence query, which now finds the new row and
        // gives its intprocessoid.
        Executa(SqlInserir());
        const data::Result chave = Executa(m_sqlExiste);
        if (chave.rowCount() == 0)
            throw data::DatabaseError(u"O processo inserido não foi encontrado."_s);
        id = chave.value(0, 0).toLongLong();
        // Both functions get the new id and the session's sector and clerk as parameters.
        for (data::Query *q : {m_sqlProtocolo, m_sqlMovimentacao}) {
            q->setParam(u"intprocessoid"_s, id);
            q->setParam(u"intunidadetrabalhoid"_s, sessao().intunidadetrabalhoid);
            q->setParam(u"intmatriculaid"_s, sessao().intmatriculaid);
        }
        Executa(m_sqlProtocolo);
        Executa(m_sqlMovimentacao);
        transacao.commit();
    } catch (const std::exception &e) {
        // Nothing was written, the number taken included: it is not shown as the process's.
        if (numeroAutomatico())
            m_intnumeroprotocolo->clear();
        const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
        framework::ErrorHandler::report(this, textoErro(e));
        // SQLSTATE 23505 is PostgreSQL's unique violation. With a typed number it is shown as a
        // duplicate number in the órgão, and every other failure shows the raw error text.
        if (db && db->sqlState() == u"23505"_s && !numeroAutomatico())
            mensagem(u"Já existe um processo com o número %1 neste órgão. O processo não foi "
                     "cadastrado."_s.arg(m_intnumeroprotocolo->text()),
                     u"Alerta"_s);
        else
            Dialogs::instance().message(u"O processo não foi cadastrado: "_s + textoErro(e), QString(),
                                        Dialogs::Icon::Error);
        return false;
    }
    // m_processoId changes only after the commit, so a failed insert leaves the window unsaved and
    // the next save inserts again.
    m_processoId = id;
    return true;
}

bool TFormCadastrarProcesso::alteraProcesso()
{
    try {
        SqlSalvar()->setParam(u"intprocessoid"_s, m_processoId);
        // Zero affected rows means no row has that id: nothing is written and SalvarClick stops
        // before reloading.
        if (Executa(SqlSalvar()).affectedRows() == 0) {
            mensagem(u"O processo não foi encontrado: nada foi gravado."_s, u"Alerta"_s);
            return false;
        }
    } catch (const std::exception &e) {
        framework::ErrorHandler::report(this, textoErro(e));
        Dialogs::instance().message(u"O processo não foi atualizado: "_s + textoErro(e), QString(),
                                    Dialogs::Icon::Error);
        return false;
    }
    return true;
}

// Rereads the row by id, then the parties; abreRequerentes uses m_processoId rather than id, so
// callers set m_processoId first.
void TFormCadastrarProcesso::carregaProcesso(qlonglong id)
{
    SqlPrincipal()->close();
    SqlPrincipal()->setParam(u"intprocessoid"_s, id);
    SqlPrincipal()->open();
    abreRequerentes();
}

void TFormCadastrarProcesso::abreRequerentes()
{
    m_sqlRequerentes->close();
    m_sqlRequerentes->setParam(u"intprocessoid"_s, m_processoId);
    m_sqlRequerentes->open();
}

// Reopened after each save or pick so that the participation list follows the stored subject type.
void TFormCadastrarProcesso::abreTiposParticipacao()
{
    m_sqlTipoParticipacao->close();
    PreencheParametros(m_sqlTipoParticipacao);
    m_sqlTipoParticipacao->open();
}

void TFormCadastrarProcesso::ApagarClick()
{
    if (!Dialogs::instance().confirm(u"Deseja cancelar as alterações?"_s, Dialogs::confirmationCaption(),
                                     Dialogs::Icon::Question, false))
        return;
    // The stored row again; a process is never deleted from this window.
    if (m_processoId >= 0) {
        carregaProcesso(m_processoId);
    } else {
        // An unsaved process has no row to reread, so its fields are simply emptied.
        LimpaCampos();
    }
    limpaPesquisa();
    // Edits are locked again and Salvar turned off; only "&Novo", "&Localizar" or another pick
    // unlocks the fields.
    enableCommands(true);
    setCamposHabilitados(false);
    Salvar()->setEnabled(false);
    m_panelRequerente->setEnabled(false);
}

// Returns Fechado when the chooser was closed or no chooser is registered, Nenhum when no existing
// process ends up loaded, and Escolhido when one is loaded with its parties.
TFormCadastrarProcesso::Escolha TFormCadastrarProcesso::localizarProcesso()
{
    const framework::CommandRegistry &registro = framework::CommandRegistry::instance();
    if (!registro.hasChooser(ChooserCadastro)) {
        Dialogs::instance().message(framework::CommandRegistry::notAvailableMessage(),
                                    Dialogs::applicationTitle(), Dialogs::Icon::Information);
        return Escolha::Fechado;
    }
    // The search and the main query are cleared before the chooser opens, so no earlier process
    // stays on screen while choosing.
    limpaPesquisa();
    m_panelRequerente->setEnabled(false);
    SqlPrincipal()->close();

    framework::Chooser escolha = registro.createChooser(ChooserCadastro, this, sessao());
    // The chooser runs modally; its closed() and chosenId() are read only after it returns.
    Dialogs::instance().execModal(escolha.window.get());
    const bool fechado = escolha.closed();
    const qlonglong id = fechado ? -1 : escolha.chosenId();

    // With nothing loaded, only the description, attachments, subject and município stay editable,
    // and Salvar stays off.
    auto camposSemProcesso = [this] {
        setCamposHabilitados(false);
        for (QWidget *w : std::initializer_list<QWidget *>{m_strobjeto, m_strobservacao, m_inttipoassuntoid,
                                                           m_intmunicipiocomarcaid})
            w->setEnabled(true);
        Salvar()->setEnabled(false);
    };
    if (fechado) {
        camposSemProcesso();
        return Escolha::Fechado;
    }

    if (id >= 0) {
        m_processoId = id;
        carregaProcesso(id);
    }
    // A picked id whose row no longer reads back is handled like no pick at all.
    if (id < 0 || SqlPrincipal()->isEmpty()) {
        // Nothing chosen (or the process is gone): the window shows no process.
        m_processoId = -1;
        SqlPrincipal()->close();
        // The main query is reopened with a null id, which matches no row.
        SqlPrincipal()->setParam(u"intprocessoid"_s, QVariant());
        SqlPrincipal()->open();
        m_sqlRequerentes->close();
        LimpaCampos();
        m_panelRequerente->hide();
        camposSemProcesso();
        abreTiposParticipacao();
        return Escolha::Nenhum;
    }

    m_panelRequerente->show();
    m_panelRequerente->setEnabled(true);
    setCamposHabilitados(true);
    // An existing process keeps its number, entry date and órgão; the other fields can be
    // corrected.
    m_intnumeroprotocolo->setEnabled(false);
    m_dtaEntrada->setEnabled(false);
    m_intorgaoid->setEnabled(false);
    setBotoesProcesso();
    abreTiposParticipacao();
    return Escolha::Escolhido;
}

void TFormCadastrarProcesso::LocalizarClick()
{
    localizarProcesso();
}

qlonglong TFormCadastrarProcesso::processoNaTela()
{
    // A blank number names no process, and nothing is queried.
    if (m_intnumeroprotocolo->text().trimmed().isEmpty())
        return -1;
    try {
        // The first matching row's id is taken; only database errors are absorbed here.
        const data::Result r = Executa(m_sqlLocalizar);
        if (r.rowCount() > 0)
            return r.value(0, u"intprocessoid"_s).toLongLong();
    } catch (const data::DatabaseError &) {
        // A number that is not a number names no process.
    }
    return -1;
}

void TFormCadastrarProcesso::MovimentarClick()
{
    // Only the process this window registered or opened: a number typed and not saved may be
    // another process's.
    const qlonglong id = processoNaTela();
    // For example, when the window holds process 10 but the clerk has typed another process's
    // number, processoNaTela returns that process's id rather than 10 and the move is refused.
    if (id < 0 || id != m_processoId) {
        mensagem(NaoSalvo);
        return;
    }
    const framework::CommandRegistry &registro = framework::CommandRegistry::instance();
    std::unique_ptr<QDialog> janela = registro.createWindow(ComandoMovimentar, this, sessao());
    if (!janela) {
        Dialogs::instance().message(framework::CommandRegistry::notAvailableMessage(),
                                    Dialogs::applicationTitle(), Dialogs::Icon::Information);
        return;
    }
    QObject *destino = nullptr;
    // The id goes to the first child named intProcessoId, ignoring case: a QLineEdit gets it
    // through setText, any other object through a "text" property.
    for (QObject *child : janela->findChildren<QObject *>()) {
        if (child->objectName().compare(u"intProcessoId"_s, Qt::CaseInsensitive) == 0) {
            destino = child;
            break;
        }
    }
    if (!destino)
        throw std::runtime_error("A janela de movimentação não tem o componente intProcessoId");
    if (auto *edit = qobject_cast<QLineEdit *>(destino))
        edit->setText(QString::number(id));
    else
        destino->setProperty("text", QString::number(id));
    Dialogs::instance().execModal(janela.get());
}

// ---- Parties ---------------------------------------------------------------------------------

void TFormCadastrarProcesso::pesquisaRequerente(const QString &texto, bool porNome, const QString &preferido)
{
    // The SQL is rebuilt on every search because the condition changes; a number search trims the
    // text, while a name search keeps its spaces.
    m_sqlRequerente->setSql(PesquisaInicio + (porNome ? CondicaoNome : CondicaoNumero) + PesquisaFim);
    // Both forms are wrapped in %, so "Silva" finds "Ana Silva Costa" and "12" finds any matrícula
    // containing 12.
    m_sqlRequerente->setParam(u"strfuncionario"_s,
                              QString(u'%' + (porNome ? texto : texto.trimmed()) + u'%'));
    m_sqlRequerente->open();
    // The first row is selected unless preferido is among the results; after registering party 77,
    // that row is picked even when another name sorts first.
    QString escolhido = m_intfuncionarioid->keyAt(0);
    for (int r = 0; !preferido.isEmpty() && r < m_sqlRequerente->rowCount(); ++r) {
        if (m_intfuncionarioid->keyAt(r) == preferido)
            escolhido = preferido;
    }
    m_intfuncionarioid->setValue(escolhido);
}

void TFormCadastrarProcesso::mostraPesquisa()
{
    m_strRequerente->hide();
    m_intfuncionarioid->show();
    if (auto *rotulo = findChild<QLabel *>(u"lblParte"_s))
        rotulo->setBuddy(m_intfuncionarioid);
    // Entering the lookup drops its list down.
    m_intfuncionarioid->setFocus(Qt::OtherFocusReason);
}

void TFormCadastrarProcesso::limpaPesquisa()
{
    m_strRequerente->clear();
    m_intfuncionarioid->clearValue();
    m_intfuncionarioid->hide();
    m_strRequerente->show();
    if (auto *rotulo = findChild<QLabel *>(u"lblParte"_s))
        rotulo->setBuddy(m_strRequerente);
    // Focus moves only when the panel can take it, so clearing while the panel is hidden or
    // disabled leaves focus where it was.
    if (m_panelRequerente->isVisibleTo(this) && m_panelRequerente->isEnabled())
        m_strRequerente->setFocus();
}

// Asks for a name, inserts it into tblrequerente and returns the new id as text; a cancel, a blank
// name or a database error returns an empty string after showing recusa.
QString TFormCadastrarProcesso::cadastraRequerente(const QString &titulo, const QString &rotulo,
                                                   const QString &inicial, const QString &recusa)
{
    const std::optional<QString> nome = Dialogs::instance().input(titulo, rotulo, inicial);
    // A party needs a name: an empty one is refused as a cancel is.
    if (!nome || nome->trimmed().isEmpty()) {
        mensagem(recusa);
        m_strRequerente->show();
        m_strRequerente->setFocus();
        return {};
    }
    // The name is stored exactly as typed (quotes, accents, line breaks).
    try {
        // Runs on the session connection with the name bound as a parameter, not pasted into the
        // SQL.
        const data::Result r =
            sessao().conexao->exec(m_sqlCadastrarRequerente->sql(), {{u"strrequerente"_s, *nome}});
        // Kept so that SpeedButton3Click can search for the name it has just stored.
        m_ultimoNome = *nome;
        return r.text(0, 0);
    } catch (const std::exception &e) {
        framework::ErrorHandler::report(this, textoErro(e));
        Dialogs::instance().message(recusa + u' ' + textoErro(e), QString(), Dialogs::Icon::Error);
        return {};
    }
}

void TFormCadastrarProcesso::strRequerenteEnter()
{
    const QString texto = m_strRequerente->text();
    static const QRegularExpression inteiro(u"^\\d+$"_s);
    // Digits search the matrícula (or an external party's code), anything else the name.
    const bool porNome = !inteiro.match(texto.trimmed()).hasMatch();
    pesquisaRequerente(texto, porNome);
    // Registration is offered only when the search finds nobody; if the offer is declined, the
    // empty lookup is still shown.
    if (m_sqlRequerente->isEmpty()
        && Dialogs::instance().confirm(u"Nome não encontrado. Deseja cadastrar o requerente?"_s,
                                       Dialogs::confirmationCaption(), Dialogs::Icon::Warning, false)) {
        const QString id = cadastraRequerente(u"Cadastro de Requerentes"_s, u"Requerente:"_s, texto,
                                              u"Requerente não cadastrado."_s);
        // A refused or failed registration leaves the typing box showing, with no lookup.
        if (id.isEmpty())
            return;
        // The search runs again so that the new party appears in the results and is selected.
        pesquisaRequerente(texto, porNome, id);
    }
    mostraPesquisa();
}

void TFormCadastrarProcesso::adicionaRequerente()
{
    // Adding needs, in this order, a stored process, a chosen party and a participation type, each
    // refused with a message.
    if (m_processoId < 0) {
        mensagem(NaoSalvo);
        return;
    }
    const QString chave = m_intfuncionarioid->value();
    if (chave.isEmpty()) {
        mensagem(u"Você deve escolher o requerente."_s);
        m_intfuncionarioid->setFocus();
        return;
    }
    const QString tipo = m_inttipoparticipacaoid->value();
    if (tipo.isEmpty()) {
        mensagem(u"Você deve escolher a participação."_s);
        m_inttipoparticipacaoid->setFocus();
        return;
    }
    // The chosen key is found among the search rows to learn whether it belongs to a staff member.
    int linha = -1;
    for (int r = 0; r < m_sqlRequerente->rowCount() && linha < 0; ++r) {
        if (m_intfuncionarioid->keyAt(r) == chave)
            linha = r;
    }
    if (linha < 0) {
        mensagem(u"Você deve escolher o requerente."_s);
        return;
    }
    const int coluna = m_sqlRequerente->fieldIndex(u"bolfuncionario"_s);
    // A nonzero bolfuncionario links the party by matrícula; zero links it as an external party by
    // intrequerenteid.
    const bool funcionario = m_sqlRequerente->valueAt(linha, coluna).toLongLong() != 0;
    data::Query *q = funcionario ? m_sqlInserirFuncionario : m_sqlInserirRequerente;
    q->setParam(u"intprocessoid"_s, m_processoId);
    q->setParam(funcionario ? u"intmatriculaid"_s : u"intrequerenteid"_s, chave.toLongLong());
    q->setParam(u"inttipoparticipacaoid"_s, tipo.toLongLong());
    try {
        Executa(q);
    } catch (const std::exception &e) {
        framework::ErrorHandler::report(this, textoErro(e));
        Dialogs::instance().message(u"O requerente não foi adicionado: "_s + textoErro(e), QString(),
                                    Dialogs::Icon::Error);
        return;
    }
    // After adding, the grid is reloaded and the search cleared, ready for the next party.
    abreRequerentes();
    limpaPesquisa();
}

void TFormCadastrarProcesso::SpeedButton1Click()
{
    if (m_intfuncionarioid->isHidden()) {
        // No search made yet: Enter's search runs instead.
        strRequerenteEnter();
        return;
    }
    adicionaRequerente();
}

void TFormCadastrarProcesso::SpeedButton2Click()
{
    // Removes the grid's current row; with no parties listed it does nothing.
    if (!m_sqlRequerentes->isOpen() || m_sqlRequerentes->isEmpty())
        return;
    if (!Dialogs::instance().confirm(u"Deseja apagar o requerente deste processo?"_s,
                                     Dialogs::confirmationCaption(), Dialogs::Icon::Warning, false))
        return;
    m_sqlApagarRequerente->setParam(u"intprocessorequerenteid"_s,
                                    m_sqlRequerentes->value(u"intprocessorequerenteid"_s));
    Executa(m_sqlApagarRequerente);
    abreRequerentes();
    limpaPesquisa();
}

// Registers a party without a prior search and shows it selected in a name search.
void TFormCadastrarProcesso::SpeedButton3Click()
{
    const QString id =
        cadastraRequerente(u"Cadastro de Partes"_s, u"Parte:"_s, QString(), u"Parte não cadastrada."_s);
    if (id.isEmpty())
        return;
    // m_ultimoNome holds the name just stored, so the name search finds it and preferido selects
    // it.
    pesquisaRequerente(m_ultimoNome, true, id);
    mostraPesquisa();
}

void TFormCadastrarProcesso::SpeedButton4Click()
{
    // Focus is set here whether or not limpaPesquisa moved it.
    limpaPesquisa();
    m_strRequerente->setFocus();
}

} // namespace orvel::processo
