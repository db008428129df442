// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiberarNumero.h"

#include "Connection.h"
#include "ControlBinding.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "Query.h"
#include "ServerFunctions.h"
#include "Session.h"
#include "SessionLog.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace orvel::documento {

TFormLiberarNumero::TFormLiberarNumero(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormLiberarNumero"_s);
    setWindowTitle(u"Liberar Número de Documento"_s);
    // Clears only the maximized flag and keeps any other state bits, so the window opens at the
    // size set on the next line.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(640, 540);

    // Its own tool bar: "&Liberar Número" and "&Fechar (F12)"; no record commands, no navigation.
    for (QToolButton *b : {Inserir(), Salvar(), Imprimir(), Localizar(), Apagar()})
        b->hide();
    // Only direct children of the second tool bar are searched, so the separators between its
    // buttons are hidden and frames nested deeper inside its widgets are left alone.
    for (QFrame *separator : ToolBar2()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        separator->hide();
    ToolBar3()->hide();
    QtdRegistros()->hide();
    m_liberar = addToolButton(ToolBar2(), u"Liberar"_s, u"&Liberar Número"_s, u"document-send"_s,
                              QStyle::SP_DialogApplyButton, [this] { LiberarClick(); });

    // The numbers this sector has released. The user's sector is bound under its own name, as
    // `intsetorid` is the chosen sector's control. The list is read by the window itself and
    // does not fill the controls.
    SqlPrincipal()->setSql(
        u"select tbldocumentosetor.*, viewsetor.strsetor, tbldocumento.strnumerodocumento from "
        "tbldocumentosetor    join viewsetor on tbldocumentosetor.intsetorid = viewsetor.intsetorid "
        "   join tbldocumento on tbldocumentosetor.intdocumentoid = tbldocumento.intdocumentoid "
        "where tbldocumento.intsetorid = :intunidadetrabalhoid order by intdocumentoid desc"_s);
    framework::ControlBinding::setTag(SqlPrincipal(), 1);
    // The document is created with the fixed values 1, 1 and 1 for municipality, term and status,
    // and with GetDate() as its creation date. Its sector is the user's, bound under
    // :intunidadetrabalhoid like the list.
    m_sqlInserirDocumento =
        addQuery(u"SqlInserirDocumento"_s,
                 u"insert into tbldocumento   (strnumerodocumento, dtacriacao, intmunicipiocomarcaid, "
                 "intmunicipiotermoid,   intstatusdocumentoid, intsetorid, intorgaoid) values   "
                 "(:strnumerodocumento, GetDate(), 1, 1, 1, :intunidadetrabalhoid, :intorgaoid)"_s,
                 1);
    // CURRVAL gives the value this database session last drew from the document key sequence. It
    // must run after the insert on the same connection, which the transaction in liberar() keeps.
    m_sqlUltimoDocumento =
        addQuery(u"SqlUltimoDocumento"_s, u"SELECT CURRVAL('tbldocumento_intdocumentoid_seq')"_s, 1);
    // The sharing row names the receiving sector, the one chosen in the window. The document
    // itself carries the giving sector, the user's.
    m_sqlInserirDocumentoSetor =
        addQuery(u"SqlInserirDocumentoSetor"_s,
                 u"insert into tbldocumentosetor   (intdocumentoid, intsetorid, strmotivo) values   "
                 "(:intdocumentoid, :intsetorid, :strmotivo)"_s,
                 1);

    auto *layout = new QVBoxLayout(body());
    auto *form = new QFormLayout;
    layout->addLayout(form);

    auto *linha = new QWidget(body());
    auto *linhaLayout = new QHBoxLayout(linha);
    linhaLayout->setContentsMargins(0, 0, 0, 0);
    // The code box and the chooser show the same sector. Leaving the box selects the typed code
    // (intsetorExit), and picking from the list copies the key back into the box
    // (intsetoridChange).
    m_intsetor = new QLineEdit(linha);
    m_intsetor->setObjectName(u"intsetor"_s);
    framework::ControlBinding::setTag(m_intsetor, 1);
    // The box has room for about ten digits plus 12 pixels for its frame. For example, with a
    // digit 7 pixels wide the box is at most 82 pixels wide.
    m_intsetor->setMaximumWidth(m_intsetor->fontMetrics().horizontalAdvance(u"0"_s) * 10 + 12);
    m_intsetor->setToolTip(u"Código do setor"_s);
    m_intsetor->setAccessibleName(u"Código do setor"_s);
    m_intsetorid = new framework::LookupCombo(u"intsetorid"_s, linha);
    m_sqlSetor = addQuery(u"SqlSetor"_s, u"select intsetorid, strsetor from viewsetor order by strsetor"_s);
    m_intsetorid->setLookup(m_sqlSetor, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    linhaLayout->addWidget(m_intsetor);
    linhaLayout->addWidget(m_intsetorid, 1);
    addField(form, u"&Setor:"_s, linha);
    // The label made by addField is looked up so that its &Setor mnemonic gives focus to the
    // chooser. The row widget holding both controls takes no focus itself.
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(linha)))
        label->setBuddy(m_intsetorid);

    m_strmotivo = new QPlainTextEdit(body());
    m_strmotivo->setObjectName(u"strmotivo"_s);
    m_strmotivo->setTabChangesFocus(true);
    // The reason box is capped at five text lines plus 12 pixels for its frame and margins.
    m_strmotivo->setMaximumHeight(m_strmotivo->fontMetrics().lineSpacing() * 5 + 12);
    addField(form, u"&Motivo:"_s, m_strmotivo);

    // Shows the number; a plain edit, so it is never bound into the statements.
    m_strnumerodocumento = new QLineEdit(body());
    m_strnumerodocumento->setObjectName(u"strnumerodocumento"_s);
    m_strnumerodocumento->setReadOnly(true);
    m_strnumerodocumento->setMaximumWidth(m_strnumerodocumento->fontMetrics().horizontalAdvance(u"0"_s) * 24
                                          + 12);
    addField(form, u"Número &Liberado: "_s, m_strnumerodocumento);

    // The grid shows the rows of SqlPrincipal, which the window reopens itself in abreLiberados.
    m_grid = new framework::DataGrid(u"GridLiberados"_s, body());
    m_grid->setQuery(SqlPrincipal());
    m_grid->setColumns({{u"strsetor"_s, 28, u"Setor"_s},
                        {u"strnumerodocumento"_s, 16, u"Número"_s},
                        {u"strmotivo"_s, 40, u"Motivo"_s}});
    m_grid->setAccessibleName(u"Números liberados"_s);
    layout->addWidget(m_grid, 1);

    setTabOrder(m_intsetor, m_intsetorid);
    setTabOrder(m_intsetorid, m_strmotivo);
    setTabOrder(m_strmotivo, m_strnumerodocumento);
    setTabOrder(m_strnumerodocumento, m_grid);

    // Picking from the list and leaving the code box keep the two controls in step.
    framework::connectGuarded(m_intsetorid, &framework::LookupCombo::valueChanged, this,
                              [this] { intsetoridChange(); });
    framework::connectGuarded(m_intsetor, &QLineEdit::editingFinished, this, [this] { intsetorExit(); });
}

TFormLiberarNumero::~TFormLiberarNumero() = default;

void TFormLiberarNumero::FormShow()
{
    // The base show runs first, then the list is reopened, so each show reflects releases made
    // since the last one.
    TFormBasico::FormShow();
    abreLiberados();
}

void TFormLiberarNumero::abreLiberados()
{
    // The statement is closed before its parameter is set, so the reopen reads with the session's
    // current sector.
    SqlPrincipal()->close();
    SqlPrincipal()->setParam(u"intunidadetrabalhoid"_s, sessao().intunidadetrabalhoid);
    SqlPrincipal()->open();
}

void TFormLiberarNumero::intsetoridChange()
{
    // A chooser that was emptied leaves the code box as typed, so an unmatched code stays visible
    // for correction.
    if (!m_intsetorid->value().isEmpty())
        m_intsetor->setText(m_intsetorid->value());
}

void TFormLiberarNumero::intsetorExit()
{
    // The typed code is compared row by row with the chooser's keys. A match selects that sector
    // and no match clears the chooser. For example, typing 12 when some row's key is 12 selects
    // that row.
    const QString typed = m_intsetor->text().trimmed();
    // When nothing is typed, or the code is already the chosen sector, nothing changes, so a
    // choice made from the list is never cleared here.
    if (typed.isEmpty() || typed == m_intsetorid->value())
        return;
    for (int row = 0; row < m_sqlSetor->rowCount(); ++row) {
        if (m_intsetorid->keyAt(row) == typed) {
            m_intsetorid->setValue(typed);
            return;
        }
    }
    // An unknown code leaves no sector chosen, and LiberarClick then refuses the release.
    m_intsetorid->clearValue();
}

void TFormLiberarNumero::LiberarClick()
{
    // The tool button takes no focus: a code typed and not yet left counts too.
    intsetorExit();
    if (m_intsetorid->value().isEmpty()) {
        framework::Dialogs::instance().message(u"Você deve preencher o setor."_s);
        m_intsetorid->setFocus();
        return;
    }
    // A failure is logged with the database's own message when it is a DatabaseError, else with
    // the exception text. The clerk sees only a generic error.
    try {
        liberar();
    } catch (const std::exception &e) {
        const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
        data::Log(u"Liberar número de documento: "_s
                  + (db ? db->message() : QString::fromLocal8Bit(e.what())));
        framework::Dialogs::instance().message(u"Ocorreu um erro durante a operação!"_s, QString(),
                                               framework::Dialogs::Icon::Error);
    }
    // The list is reopened after success and failure alike, so it always shows what the database
    // holds.
    abreLiberados();
}

void TFormLiberarNumero::liberar()
{
    data::Connection &conexao = *sessao().conexao;
    // The number comes from the counter of the user's sector, not from the chosen sector's
    // counter.
    const int setor = sessao().intunidadetrabalhoid;
    std::optional<QString> numero;
    {
        data::Transaction transacao(conexao);
        // The counter row stays locked until the transaction ends: a clerk of the same sector
        // releasing or registering at this moment waits and gets the next number.
        const data::DocumentNumber n = data::takeDocumentNumber(conexao, setor);
        // When the sector has no numbering configuration, n.valid is false, so nothing is written,
        // nothing is committed and numero stays empty.
        if (n.valid) {
            m_sqlInserirDocumento->setParam(u"strnumerodocumento"_s, n.text);
            m_sqlInserirDocumento->setParam(u"intunidadetrabalhoid"_s, setor);
            m_sqlInserirDocumento->setParam(u"intorgaoid"_s, sessao().intorgaoid);
            Executa(m_sqlInserirDocumento);
            // The key just generated is read as the first column of the first row.
            const data::Result chave = Executa(m_sqlUltimoDocumento);
            const int documento = chave.value(0, 0).toInt();
            // The chosen sector and the reason come from their controls.
            m_sqlInserirDocumentoSetor->setParam(u"intdocumentoid"_s, documento);
            Executa(m_sqlInserirDocumentoSetor);
            // This records the registration movement of type 5 at the current time for the user's
            // sector. Type 5 is the last movement that permitido() of the movement window requires
            // of a document never dispatched.
            data::ServerFunctions::gerarDocumentoMovimentacaoAutomatica(
                conexao, documento, 5, data::When::now(),
                QString::fromUtf8(data::ServerFunctions::CadastroDocumento), setor);
            transacao.commit();
            // The number is kept only after commit returns. A failed commit throws before this
            // line, so no number is shown.
            numero = n.text;
        }
    }
    if (!numero) {
        // When the sector's name is blank, the message names the sector by its number.
        const QString nome = sessao().strunidadetrabalho.trimmed();
        framework::Dialogs::instance().message(
            u"O setor %1 não possui configuração de numeração de documentos, por isso não pode "
            "liberar números. Peça ao administrador que cadastre a configuração do setor."_s.arg(
                nome.isEmpty() ? QString::number(setor) : nome),
            u"Alerta"_s, framework::Dialogs::Icon::Warning);
        return;
    }
    m_strnumerodocumento->setText(*numero);
    framework::Dialogs::instance().message(u"Número gerado com sucesso!"_s);
}

} // namespace orvel::documento
