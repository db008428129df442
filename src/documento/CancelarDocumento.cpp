// SPDX-License-Identifier: GPL-3.0-or-later
#include "CancelarDocumento.h"

#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"
#include "ServerFunctions.h"
#include "Session.h"
#include "SessionLog.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

using framework::Dialogs;

// Both the log line and the alert show this same text: a data::DatabaseError gives its own
// message, and any other exception gives its what() read as local 8-bit text.
QString mensagemDe(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
    return db ? db->message() : QString::fromLocal8Bit(e.what());
}

} // namespace

TFormCancelarDocumento::TFormCancelarDocumento(QWidget *parent, framework::Sessao &s)
    : TFormBasicoDocumento(parent, s)
{
    setObjectName(u"FormCancelarDocumento"_s);
    setWindowTitle(u"Cancelar Protocolo do Documento"_s);
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(760, 520);

    // This window only cancels, so the record commands it does not use are hidden, along with the
    // toolbar separators, so no empty gaps are left.
    for (QToolButton *b : {Inserir(), Salvar(), Imprimir(), Localizar()})
        b->hide();
    for (QFrame *separador : ToolBar2()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        separador->hide();
    ToolBar3()->hide();
    QtdRegistros()->hide();
    Apagar()->setText(u"&Cancelar Documento"_s);
    Apagar()->setEnabled(false);
    framework::ControlBinding::setTag(SqlPrincipal(), 1);

    // The "intstatusprotocoloid = 1" condition makes the update match nothing once the protocol
    // has left that status. The returning clause lets cancela tell from the row count whether a
    // row was really changed.
    SqlSalvar()->setSql(u"update tbldocumentoprotocolo set intstatusprotocoloid = 3 where "
                        "intdocumentoprotocoloid = :intdocumentoprotocoloid and intstatusprotocoloid = 1 "
                        "returning intdocumentoprotocoloid"_s);
    // This is the cancellation movement, type 7, tied to the cancelled protocol. cancela runs it
    // only after the update has matched a row.
    SqlInserir()->setSql(
        u"insert into tbldocumentomovimentacao (intdocumentoid, intdocumentotipomovimentacaoid, "
        "dtamovimentacao, strmovimentacao, intsetorid, intdocumentoprotocoloid) values "
        "(:intdocumentoid, 7, now(), :strmovimentacao, :intsetorid, "
        ":intdocumentoprotocoloid);"_s);
    // Only the most recent dispatch (dtaenvio desc, limit 1) can be cancelled. AplicaPermissao
    // reads it to enable the button, and cancela reads it again under the lock.
    m_sqlProtocolo = addQuery(u"SqlDocumentoProtocolo"_s,
                              u"select * from tbldocumentoprotocolo where intdocumentoid = :intdocumentoid  "
                              "order by dtaenvio desc limit 1"_s,
                              1);
    // The lock gerardocumentoprotocolo takes: no dispatch or receipt slips in meanwhile.
    m_sqlTrava = addQuery(u"SqlTravaDocumento"_s,
                          u"select intdocumentoid from tbldocumento where intdocumentoid = :intdocumentoid "
                          "for no key update"_s,
                          1);

    // PreencheDocumento fills these labels by object name from the fields of SqlDocumento.
    m_ultimas = new QGroupBox(u"Últimas Informações"_s, body());
    m_ultimas->setObjectName(u"gbUltimasInformacoes"_s);
    auto *form = new QFormLayout(m_ultimas);
    addValor(m_ultimas, form, u"Movimentação:"_s, u"lblTipoMovimentacao"_s);
    addValor(m_ultimas, form, u"Setor Origem:"_s, u"lblSetorOrigem"_s);
    addValor(m_ultimas, form, u"Funcionário Origem:"_s, u"lblFuncionarioOrigem"_s);
    addValor(m_ultimas, form, u"Setor Atual:"_s, u"lblSetorDestino"_s);
    addValor(m_ultimas, form, u"Funcionário Recebedor:"_s, u"lblFuncionarioRecebedor"_s);
    addValor(m_ultimas, form, u"Data de Envio:"_s, u"lblDataEnvio"_s);
    addValor(m_ultimas, form, u"Data de Recebimento:"_s, u"lblDataRecebimento"_s);
    addValor(m_ultimas, form, u"Data de Movimentação:"_s, u"lblDataMovimentacao"_s);
    layoutCorpo()->addWidget(m_ultimas);
    layoutCorpo()->addStretch(1);
}

TFormCancelarDocumento::~TFormCancelarDocumento() = default;

void TFormCancelarDocumento::FormShow()
{
    TFormBasicoDocumento::FormShow();
    AplicaPermissao();
}

void TFormCancelarDocumento::PreencheDocumento()
{
    TFormBasicoDocumento::PreencheDocumento();
    const data::Query &d = *SqlDocumento();
    // A label that is not found is skipped. The value goes through textoOuNaoInformado, so an
    // empty field shows that function's placeholder text instead of a blank.
    auto mostra = [&](const QString &name, const QString &field) {
        if (QLabel *l = valorPainel(name))
            l->setText(textoOuNaoInformado(d, field));
    };
    mostra(u"lblTipoMovimentacao"_s, u"strtipomovimentacao"_s);
    mostra(u"lblSetorOrigem"_s, u"strsetororigem"_s);
    mostra(u"lblFuncionarioOrigem"_s, u"strfuncionarioorigem"_s);
    mostra(u"lblSetorDestino"_s, u"strsetordestino"_s);
    mostra(u"lblFuncionarioRecebedor"_s, u"strfuncionariodestino"_s);
    mostra(u"lblDataEnvio"_s, u"dtaenvio"_s);
    mostra(u"lblDataRecebimento"_s, u"dtarecebimento"_s);
    mostra(u"lblDataMovimentacao"_s, u"dtamovimentacao"_s);
}

void TFormCancelarDocumento::AplicaPermissao()
{
    // The query is closed and reopened so the parameter takes the document shown now. With no
    // protocol row, the button stays disabled.
    m_sqlProtocolo->close();
    m_sqlProtocolo->setParam(u"intdocumentoid"_s, documentoId());
    m_sqlProtocolo->open();
    const data::Query &p = *m_sqlProtocolo;
    Apagar()->setEnabled(!p.isEmpty() && p.intValue(u"intsetororigemid"_s) == sessao().intunidadetrabalhoid
                         && p.intValue(u"intstatusprotocoloid"_s) == 1);
}

void TFormCancelarDocumento::ApagarClick()
{
    if (!Dialogs::instance().confirm(u"Deseja cancelar o último protocolo do documento?"_s,
                                     Dialogs::confirmationCaption()))
        return;
    // On failure the window is refilled and the permission checked again, so the clerk sees the
    // protocol as it stands now. For example, one received elsewhere leaves the button disabled.
    if (!cancela()) {
        // Show what the document is now.
        PreencheDocumento();
        AplicaPermissao();
        return;
    }
    Dialogs::instance().message(u"Protocolo cancelado!"_s);
    // After a successful cancellation there is nothing left to do here, so the window closes.
    close();
}

bool TFormCancelarDocumento::cancela()
{
    // Read once, so the movement, the origin and the destination of the returning protocol all
    // carry the same sector and employee.
    const int setor = sessao().intunidadetrabalhoid;
    const int matricula = int(sessao().intmatriculaid);
    try {
        // The commit comes only as the last step. Any early return or exception before it leaves
        // the transaction uncommitted.
        data::Transaction transacao(*sessao().conexao);
        m_sqlTrava->setParam(u"intdocumentoid"_s, documentoId());
        // The lock is taken first so that no other dispatch, receipt or cancellation of this
        // document runs between the check below and the writes.
        Executa(m_sqlTrava);
        // The protocol to cancel is read again under the lock: the one the window showed may have
        // been received or cancelled meanwhile.
        m_sqlProtocolo->setParam(u"intdocumentoid"_s, documentoId());
        const data::Result atual = Executa(m_sqlProtocolo);
        // These are the same three conditions AplicaPermissao used to enable the button, checked
        // again on the row read under the lock.
        bool cancelado = atual.rowCount() > 0 && atual.value(0, u"intsetororigemid"_s).toInt() == setor
                         && atual.value(0, u"intstatusprotocoloid"_s).toInt() == 1;
        const QVariant protocolo = cancelado ? atual.value(0, u"intdocumentoprotocoloid"_s) : QVariant();
        if (cancelado) {
            SqlSalvar()->setParam(u"intdocumentoprotocoloid"_s, protocolo);
            // If the status changed between the read and the update, the returning clause yields
            // no row and the cancellation is refused.
            cancelado = Executa(SqlSalvar()).rowCount() > 0;
        }
        if (!cancelado) {
            Dialogs::instance().message(u"Este protocolo já foi recebido ou cancelado em outra estação "
                                        "de trabalho."_s,
                                        u"Alerta"_s, Dialogs::Icon::Warning);
            return false;
        }
        SqlInserir()->setParam(u"intdocumentoid"_s, documentoId());
        SqlInserir()->setParam(u"strmovimentacao"_s,
                               QString::fromUtf8(data::ServerFunctions::CancelamentoProtocolo));
        SqlInserir()->setParam(u"intsetorid"_s, setor);
        SqlInserir()->setParam(u"intdocumentoprotocoloid"_s, protocolo);
        Executa(SqlInserir());
        // This protocol runs from the sector to itself, sent and received at the same moment by
        // the same employee. It uses movement type 7 like the movement above, so the document is
        // back in the sender's sector.
        data::ProtocolArgs volta;
        volta.itemId = documentoId();
        volta.sent = data::When::now();
        volta.originSector = setor;
        volta.originEmployee = matricula;
        volta.received = data::When::now();
        volta.destinationSector = setor;
        volta.destinationEmployee = matricula;
        volta.movementType = 7;
        data::ServerFunctions::gerarDocumentoProtocolo(*sessao().conexao, volta);
        transacao.commit();
    } catch (const std::exception &e) {
        // The document key goes into the log so the failure can be traced. The clerk gets the same
        // message in the alert.
        data::Log(u"Cancelar protocolo do documento %1: "_s.arg(documentoId()) + mensagemDe(e));
        Dialogs::instance().message(u"Não foi possível cancelar o protocolo.\n\r"_s + mensagemDe(e),
                                    u"Alerta"_s, Dialogs::Icon::Error);
        return false;
    }
    return true;
}

} // namespace orvel::documento
