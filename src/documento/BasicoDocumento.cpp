// SPDX-License-Identifier: GPL-3.0-or-later
#include "BasicoDocumento.h"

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

namespace orvel::documento {

// The placeholder is returned when the dataset is closed or empty, lacks the field, holds null, or
// holds only blanks. For example, "  " gives NÃO INFORMADO and " 12 " gives "12".
QString TFormBasicoDocumento::textoOuNaoInformado(const data::Query &q, const QString &field)
{
    if (!q.isOpen() || q.isEmpty() || q.fieldIndex(field) < 0 || q.isNull(field))
        return naoInformado();
    const QString text = data::displayText(q.value(field)).trimmed();
    return text.isEmpty() ? naoInformado() : text;
}

TFormBasicoDocumento::TFormBasicoDocumento(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormBasicoDocumento"_s);

    // The summary button opens the document summary for the id in the hidden field, through
    // ToolButton2Click.
    m_documento = addToolButton(ToolBar2(), u"ToolButton2"_s, u"&Documento"_s, u"document-properties"_s,
                                QStyle::SP_FileDialogInfoView, [this] { ToolButton2Click(); });
    m_documento->setToolTip(u"Resumo do documento"_s);

    m_sqlDocumento = addQuery(u"SqlDocumento"_s,
                              u"SELECT * FROM       ViewDocumento WHERE       intDocumentoId = "
                              ":intDocumentoId"_s,
                              1);
    // The first party as the document lists them.
    m_sqlRequerente = addQuery(u"sqlRequerente"_s,
                               u"SELECT * FROM       ViewDocumentoRequerente WHERE       intDocumentoId = "
                               ":intDocumentoId ORDER BY intDocumentoRequerenteId"_s,
                               1);

    m_corpo = new QVBoxLayout(body());
    m_corpo->setContentsMargins(6, 6, 6, 6);

    // The hidden edit holds the document id as text. documentoId parses it, and InserirClick
    // restores it after the record form clears the fields.
    m_intDocumentoId = new framework::DataEdit(u"intDocumentoId"_s, body());
    m_intDocumentoId->setVisible(false);

    // The object names given to addValor below are the names valorPainel and PreencheDocumento
    // look the labels up by.
    m_painel = new QGroupBox(u"   Dados do Documento"_s, body());
    m_painel->setObjectName(u"gbDadosDocumento"_s);
    auto *colunas = new QHBoxLayout(m_painel);
    auto *esquerda = new QFormLayout;
    auto *direita = new QFormLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    addValor(m_painel, esquerda, u"Número Documento:"_s, u"lblNumeroDocumento"_s);
    addValor(m_painel, esquerda, u"Tipo Documento:"_s, u"lblTipoDocumento"_s);
    addValor(m_painel, esquerda, u"Órgão:"_s, u"lblOrgao"_s);
    addValor(m_painel, esquerda, u"Tipo Assunto:"_s, u"lblDocumentoTipoAssunto"_s);
    addValor(m_painel, direita, u"Status Documento:"_s, u"lblStatusProcesso"_s);
    addValor(m_painel, direita, u"Requerente:"_s, u"lblRequerente"_s);
    addValor(m_painel, direita, u"Setor Atual:"_s, u"lblSetorAtual"_s);
    m_corpo->addWidget(m_painel);
}

TFormBasicoDocumento::~TFormBasicoDocumento() = default;

// The value label starts with the placeholder. It is selectable and reachable by Tab, so a
// keyboard user can read or copy it. Its accessible name is the caption without its colon, for
// example "Órgão:" gives "Órgão".
QLabel *TFormBasicoDocumento::addValor(QWidget *parent, QFormLayout *form, const QString &caption,
                                       const QString &name)
{
    auto *valor = new QLabel(naoInformado(), parent);
    valor->setObjectName(name);
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    valor->setFocusPolicy(Qt::TabFocus);
    valor->setAccessibleName(QString(caption).remove(u':'));
    auto *rotulo = new QLabel(caption, parent);
    // The caption's buddy is the value label, so the caption's mnemonic moves focus to the value.
    rotulo->setBuddy(valor);
    form->addRow(rotulo, valor);
    return valor;
}

// Searches every descendant by object name and returns null when none matches. The mostra lambda
// skips a null label.
QLabel *TFormBasicoDocumento::valorPainel(const QString &name) const
{
    return findChild<QLabel *>(name);
}

// A blank or non-numeric text gives 0 from toInt. For example, " 42 " gives 42 and "" gives 0.
int TFormBasicoDocumento::documentoId() const
{
    return m_intDocumentoId->text().trimmed().toInt();
}

void TFormBasicoDocumento::FormShow()
{
    // The base FormShow runs first, so the panel reads whatever id the opener put in the hidden
    // field.
    TFormBasico::FormShow();
    PreencheDocumento();
}

// Both statements are reopened with the current id. A failure is logged with that id and shown,
// and the labels keep their previous text. For id 0 the queries still run, and with no row found
// every label shows the placeholder.
void TFormBasicoDocumento::PreencheDocumento()
{
    try {
        for (data::Query *q : {m_sqlDocumento, m_sqlRequerente}) {
            q->close();
            q->setParam(u"intDocumentoId"_s, documentoId());
            q->open();
        }
    } catch (const std::exception &e) {
        // A DatabaseError's message goes into the log text. Any other exception uses what().
        const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
        data::Log(u"Dados do documento %1: "_s.arg(documentoId())
                  + (db ? db->message() : QString::fromLocal8Bit(e.what())));
        framework::Dialogs::instance().message(u"Não foi possível exibir os Dados do Documento."_s,
                                               u"Alerta"_s, framework::Dialogs::Icon::Error);
        return;
    }
    const data::Query &d = *m_sqlDocumento;
    // Any name valorPainel cannot find is skipped instead of dereferenced.
    auto mostra = [this](const QString &name, const QString &text) {
        if (QLabel *l = valorPainel(name))
            l->setText(text);
    };
    mostra(u"lblNumeroDocumento"_s, textoOuNaoInformado(d, u"strnumerodocumento"_s));
    mostra(u"lblTipoDocumento"_s, textoOuNaoInformado(d, u"strtipodocumento"_s));
    mostra(u"lblOrgao"_s, textoOuNaoInformado(d, u"strorgao"_s));
    mostra(u"lblDocumentoTipoAssunto"_s, textoOuNaoInformado(d, u"strdocumentotipoassunto"_s));
    mostra(u"lblStatusProcesso"_s, textoOuNaoInformado(d, u"strstatusdocumento"_s));
    mostra(u"lblRequerente"_s, textoOuNaoInformado(*m_sqlRequerente, u"strfuncionario"_s));
    // When intstatusprotocoloid is 2, the current sector is read from strsetordestino. Otherwise,
    // for example for status 1, it is read from strsetororigem. Without a row the origin column is
    // used and gives the placeholder.
    const bool recebido = d.isOpen() && !d.isEmpty() && d.intValue(u"intstatusprotocoloid"_s) == 2;
    mostra(u"lblSetorAtual"_s, textoOuNaoInformado(d, recebido ? u"strsetordestino"_s : u"strsetororigem"_s));
}

void TFormBasicoDocumento::InserirClick()
{
    // The record form empties every field; the document stays the one the window holds.
    const QString documento = m_intDocumentoId->text();
    // The base InserirClick clears every field, including the hidden id, so the saved text is
    // written back after it.
    TFormBasico::InserirClick();
    m_intDocumentoId->setText(documento);
}

// The summary factory is looked up under SummaryDocumento. When none is registered, an information
// message is shown instead.
void TFormBasicoDocumento::ToolButton2Click()
{
    using framework::CommandRegistry;
    const CommandRegistry &registry = CommandRegistry::instance();
    const QString resumo = QString::fromLatin1(CommandRegistry::SummaryDocumento);
    if (!registry.hasSummary(resumo)) {
        framework::Dialogs::instance().message(CommandRegistry::notAvailableMessage(),
                                               framework::Dialogs::applicationTitle(),
                                               framework::Dialogs::Icon::Information);
        return;
    }
    framework::Summary summary = registry.createSummary(resumo, this, sessao());
    // The summary window is shown only when loading the current document succeeds. A false load
    // shows nothing.
    if (summary.load(documentoId()))
        framework::Dialogs::instance().execModal(summary.window.get());
}

} // namespace orvel::documento
