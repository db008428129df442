// SPDX-License-Identifier: GPL-3.0-or-later
#include "BasicoProcesso.h"

#include "CommandRegistry.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"
#include "Session.h"
#include "SessionLog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::processo {

namespace {

// Gives naoInformado() when the query is closed or empty, lacks the field, holds null or holds
// only blanks; date-times show as day/month/year without the time, and other values go through
// data::displayText.
QString textoOuNaoInformado(const data::Query &q, const QString &field)
{
    if (!q.isOpen() || q.isEmpty() || q.fieldIndex(field) < 0 || q.isNull(field))
        return TFormBasicoProcesso::naoInformado();
    const QVariant v = q.value(field);
    QString text =
        v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(u"dd/MM/yyyy"_s) : data::displayText(v);
    text = text.trimmed();
    return text.isEmpty() ? TFormBasicoProcesso::naoInformado() : text;
}

} // namespace

// Builds the "&Processo" button, the two header queries and the header group; every value label
// starts as naoInformado() until FormShow reads the process.
TFormBasicoProcesso::TFormBasicoProcesso(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormBasicoProcesso"_s);

    m_processo = addToolButton(ToolBar2(), u"Processo"_s, u"&Processo"_s, u"document-properties"_s,
                               QStyle::SP_FileDialogInfoView, [this] { ProcessoClick(); });
    m_processo->setToolTip(u"Resumo do processo"_s);

    // Both header queries take the process id as :intProcessoId, and AtualizaCabecalho sets it
    // from processoId() before each open.
    m_sqlProcesso =
        addQuery(u"SqlProcesso"_s, u"SELECT * FROM ViewProcesso WHERE intProcessoId = :intProcessoId"_s, 1);
    // The first party as the process lists them.
    m_sqlRequerente = addQuery(u"SqlRequerente"_s,
                               u"SELECT * FROM ViewProcessoRequerente WHERE intProcessoId = "
                               ":intProcessoId ORDER BY intProcessoRequerenteId"_s,
                               1);

    // Subclasses add their own widgets below the header through layoutCorpo().
    m_corpo = new QVBoxLayout(body());
    m_corpo->setContentsMargins(6, 6, 6, 6);

    // The hidden edit holds the window's process key: openers write the id into it, and
    // processoId() reads it back for the header queries and the summary.
    m_intProcessoId = new framework::DataEdit(u"intProcessoId"_s, body());
    m_intProcessoId->setVisible(false);

    // Value labels are parented to this group so that valorCabecalho can find them by name.
    m_cabecalho = new QGroupBox(u"   Dados do Processo"_s, body());
    m_cabecalho->setObjectName(u"gbDadosProcesso"_s);
    auto *colunas = new QHBoxLayout(m_cabecalho);
    auto *esquerda = new QFormLayout;
    auto *direita = new QFormLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    addValor(esquerda, u"Número:"_s, u"lblNumero"_s);
    addValor(esquerda, u"Órgão:"_s, u"lblOrgao"_s);
    addValor(esquerda, u"Data Processo:"_s, u"lblDataProcesso"_s);
    addValor(esquerda, u"Tipo Documento:"_s, u"lblTipoDocumento"_s);
    addValor(esquerda, u"Número Documento:"_s, u"lblNumeroDocumento"_s);
    addValor(direita, u"Tipo Assunto:"_s, u"lblTipoAssunto"_s);
    addValor(direita, u"Setor Atual:"_s, u"lblSetorAtual"_s);
    addValor(direita, u"Comarca:"_s, u"lblComarca"_s);
    addValor(direita, u"Status Processo:"_s, u"lblStatusProcesso"_s);
    addValor(direita, u"Requerente:"_s, u"lblRequerente"_s);
    // Kept for the layouts that show them; hidden here.
    hideField(addValor(esquerda, u"Objeto:"_s, u"lblObjeto"_s));
    hideField(addValor(direita, u"Termo:"_s, u"lblTermo"_s));
    m_corpo->addWidget(m_cabecalho);
}

TFormBasicoProcesso::~TFormBasicoProcesso() = default;

// Adds one caption/value row; the value is selectable and reachable by Tab. Its accessible name is
// the caption without the colon ("Número:" gives "Número"), and the caption's buddy sends its
// focus to the value.
QLabel *TFormBasicoProcesso::addValor(QFormLayout *form, const QString &caption, const QString &name)
{
    auto *valor = new QLabel(naoInformado(), m_cabecalho);
    valor->setObjectName(name);
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    valor->setFocusPolicy(Qt::TabFocus);
    valor->setAccessibleName(QString(caption).remove(u':'));
    auto *rotulo = new QLabel(caption, m_cabecalho);
    rotulo->setBuddy(valor);
    form->addRow(rotulo, valor);
    return valor;
}

// Searches the group's descendants by object name; an unknown name gives null, and
// AtualizaCabecalho's mostra skips it.
QLabel *TFormBasicoProcesso::valorCabecalho(const QString &name) const
{
    return m_cabecalho->findChild<QLabel *>(name);
}

int TFormBasicoProcesso::processoId() const
{
    // Blank or non-numeric text gives 0, as toInt does on failure.
    return m_intProcessoId->text().trimmed().toInt();
}

void TFormBasicoProcesso::FormShow()
{
    // The base's show handling runs first, and the header is then read with whatever id the opener
    // put in intProcessoId.
    TFormBasico::FormShow();
    AtualizaCabecalho();
}

void TFormBasicoProcesso::AtualizaCabecalho()
{
    // Both queries are reopened with the current id before any label changes, so a failure in
    // either one leaves every label showing its earlier text.
    try {
        for (data::Query *q : {m_sqlProcesso, m_sqlRequerente}) {
            q->close();
            q->setParam(u"intProcessoId"_s, processoId());
            q->open();
        }
    } catch (const std::exception &e) {
        // A database error logs its own message, and any other exception logs its what() text.
        const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
        data::Log(u"Dados do processo %1: "_s.arg(processoId())
                  + (db ? db->message() : QString::fromLocal8Bit(e.what())));
        framework::Dialogs::instance().message(u"Não foi possível exibir os Dados do Processo."_s,
                                               u"Alerta"_s, framework::Dialogs::Icon::Error);
        return;
    }
    const data::Query &p = *m_sqlProcesso;
    auto mostra = [this](const QString &name, const QString &text) {
        if (QLabel *l = valorCabecalho(name))
            l->setText(text);
    };
    mostra(u"lblNumero"_s, textoOuNaoInformado(p, u"intnumeroprotocolo"_s));
    mostra(u"lblOrgao"_s, textoOuNaoInformado(p, u"strorgao"_s));
    mostra(u"lblDataProcesso"_s, textoOuNaoInformado(p, u"dtaprocesso"_s));
    mostra(u"lblTipoDocumento"_s, textoOuNaoInformado(p, u"strtipodocumento"_s));
    mostra(u"lblNumeroDocumento"_s, textoOuNaoInformado(p, u"strnumerodocumento"_s));
    mostra(u"lblTipoAssunto"_s, textoOuNaoInformado(p, u"strtipoassunto"_s));
    // With status id 2 the current sector is the destination sector; any other status shows the
    // origin sector, and with no row at all the label reads naoInformado().
    const bool recebido = p.isOpen() && !p.isEmpty() && p.intValue(u"intstatusprotocoloid"_s) == 2;
    mostra(u"lblSetorAtual"_s, textoOuNaoInformado(p, recebido ? u"strsetordestino"_s : u"strsetororigem"_s));
    mostra(u"lblComarca"_s, textoOuNaoInformado(p, u"strmunicipio"_s));
    mostra(u"lblStatusProcesso"_s, textoOuNaoInformado(p, u"strstatusprocesso"_s));
    mostra(u"lblObjeto"_s, textoOuNaoInformado(p, u"strobjeto"_s));
    // A process with no party recorded shows naoInformado() here.
    mostra(u"lblRequerente"_s, textoOuNaoInformado(*m_sqlRequerente, u"strfuncionario"_s));
}

void TFormBasicoProcesso::InserirClick()
{
    // The record form empties every field; the process stays the one the window holds.
    const QString processo = m_intProcessoId->text();
    TFormBasico::InserirClick();
    // The id saved just above is written back after the base reset.
    m_intProcessoId->setText(processo);
}

void TFormBasicoProcesso::ProcessoClick()
{
    using framework::CommandRegistry;
    const CommandRegistry &registry = CommandRegistry::instance();
    const QString resumo = QString::fromLatin1(CommandRegistry::SummaryProcesso);
    // Without a registered process summary, the user gets the not-available notice instead.
    if (!registry.hasSummary(resumo)) {
        framework::Dialogs::instance().message(CommandRegistry::notAvailableMessage(),
                                               framework::Dialogs::applicationTitle(),
                                               framework::Dialogs::Icon::Information);
        return;
    }
    // The summary is shown modally only when load() returns true for processoId(); otherwise
    // nothing opens.
    framework::Summary summary = registry.createSummary(resumo, this, sessao());
    if (summary.load(processoId()))
        framework::Dialogs::instance().execModal(summary.window.get());
}

} // namespace orvel::processo
