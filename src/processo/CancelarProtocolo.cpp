// SPDX-License-Identifier: GPL-3.0-or-later
#include "CancelarProtocolo.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::processo {

namespace {

using framework::Dialogs;

// Prefers the database error's own message; any other exception's what() is read in the local
// 8-bit encoding. Both the log line and the dialog in cancela use this text.
QString mensagemDe(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
    return db ? db->message() : QString::fromLocal8Bit(e.what());
}

} // namespace

TFormCancelarProtocolo::TFormCancelarProtocolo(QWidget *parent, framework::Sessao &s)
    : TFormBasicoProcesso(parent, s)
{
    setObjectName(u"FormCancelarProtocolo"_s);
    setWindowTitle(u"Cancelar Protocolo"_s);
    // A maximized window would ignore the size set below, so the maximized flag is cleared first.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(760, 520);

    // Only "&Cancelar Protocolo", "&Processo" and "&Fechar (F12)"; no navigation.
    for (QToolButton *b : {Inserir(), Salvar(), Imprimir(), Localizar()})
        b->hide();
    // Only direct children of ToolBar2 that are frames are hidden, so the buttons' own inner
    // widgets stay as they are.
    for (QFrame *separador : ToolBar2()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        separador->hide();
    ToolBar3()->hide();
    QtdRegistros()->hide();
    Apagar()->setText(u"&Cancelar Protocolo"_s);
    // Stays disabled until AplicaPermissao, run on every showing, finds a protocol the user's
    // sector may take back.
    Apagar()->setEnabled(false);
    framework::ControlBinding::setTag(SqlPrincipal(), 1);

    // Only the single newest protocol by send date is ever considered. An older dispatch still
    // awaiting receipt cannot be cancelled while a newer protocol exists. The same query is re-run
    // inside the transaction in cancela.
    m_sqlUltimoProtocolo = addQuery(
        u"SqlUltimoProtocolo"_s,
        u"select * from tblprotocolo where intprocessoid = :intprocessoid order by dtaenvio desc limit 1"_s,
        1);
    // The same lock gerarprotocolo takes: no dispatch of the process slips in meanwhile.
    m_sqlTravaProcesso = addQuery(u"SqlTravaProcesso"_s,
                                  u"select intprocessoid from tblprocesso where intprocessoid = "
                                  ":intprocessoid for no key update"_s,
                                  1);
    // Only a protocol still awaiting receipt is cancelled.
    m_sqlCancelar = addQuery(u"SqlCancelar"_s,
                             u"update tblprotocolo set intstatusprotocoloid = 3 where intprotocoloid = "
                             ":intprotocoloid and intstatusprotocoloid = 1 returning intprotocoloid"_s,
                             1);
    // The movement is stamped with the server's now(), has type 7, and carries the id of the
    // cancelled protocol.
    m_sqlMovimentacao =
        addQuery(u"SqlMovimentacao"_s,
                 u"insert into tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, "
                 "strmovimentacao, intsetorid, intprotocoloid) values (:intprocessoid, 7, now(), "
                 ":strmovimentacao, :intsetorid, :intprotocoloid);"_s,
                 1);
    // The function gets the same sector and employee as both origin and destination, and both
    // timestamps come from the server's now().
    m_sqlReemitir =
        addQuery(u"SqlReemitir"_s,
                 u"select gerarprotocolo( :intProcessoId, cast( now() as timestamp), :intSetorOrigemId, "
                 ":intFuncionarioOrigemId, cast( now() as timestamp), :intSetorDestinoId, "
                 ":intFuncionarioDestinoId, :intTipoMovimentacaoId );"_s,
                 1);

    // Eight read-only value rows. The valor lambda builds each row, and AtualizaCabecalho fills
    // them by object name.
    m_ultimas = new QGroupBox(u"Últimas Informações"_s, body());
    m_ultimas->setObjectName(u"gbUltimasInformacoes"_s);
    auto *form = new QFormLayout(m_ultimas);
    auto valor = [this, form](const QString &caption, const QString &name) {
        // Each value shows naoInformado() until a process with that field is loaded.
        auto *v = new QLabel(naoInformado(), m_ultimas);
        v->setObjectName(name);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Selectable and reachable by Tab, so keyboard users can read and copy the value. The
        // accessible name is the caption without its colon, for example "Setor Origem:" becomes
        // "Setor Origem".
        v->setFocusPolicy(Qt::TabFocus);
        v->setAccessibleName(QString(caption).remove(u':'));
        auto *rotulo = new QLabel(caption, m_ultimas);
        rotulo->setBuddy(v);
        form->addRow(rotulo, v);
    };
    valor(u"Movimentação:"_s, u"lblTipoMovimentacao"_s);
    valor(u"Setor Origem:"_s, u"lblSetorOrigem"_s);
    valor(u"Funcionário Origem:"_s, u"lblFuncionarioOrigem"_s);
    valor(u"Setor Atual:"_s, u"lblSetorDestino"_s);
    valor(u"Funcionário Recebedor:"_s, u"lblFuncionarioRecebedor"_s);
    valor(u"Data de Envio:"_s, u"lblDataEnvio"_s);
    valor(u"Data de Recebimento:"_s, u"lblDataRecebimento"_s);
    valor(u"Data de Movimentação:"_s, u"lblDataMovimentacao"_s);
    layoutCorpo()->addWidget(m_ultimas);
    // The stretch keeps the group box at the top of the body when the window is taller than its
    // rows.
    layoutCorpo()->addStretch(1);
}

TFormCancelarProtocolo::~TFormCancelarProtocolo() = default;

// findChild returns null for a name not created in the constructor. mostra in AtualizaCabecalho
// uses the result without a check, so only those eight names may be passed.
QLabel *TFormCancelarProtocolo::valorUltimas(const QString &name) const
{
    return m_ultimas->findChild<QLabel *>(name);
}

void TFormCancelarProtocolo::FormShow()
{
    // The base class's showing runs first. The button state is then read from the database each
    // time the window is shown.
    TFormBasicoProcesso::FormShow();
    AplicaPermissao();
}

void TFormCancelarProtocolo::AtualizaCabecalho()
{
    TFormBasicoProcesso::AtualizaCabecalho();
    const data::Query &p = *SqlProcesso();
    // A closed or empty process query leaves every value as naoInformado(). A missing column or a
    // null value does the same for one row, for example dtarecebimento on a dispatch not yet
    // received.
    const bool linha = p.isOpen() && !p.isEmpty();
    auto mostra = [&](const QString &name, const QString &field) {
        QString texto;
        if (linha && p.fieldIndex(field) >= 0 && !p.isNull(field))
            texto = data::displayText(p.value(field)).trimmed();
        valorUltimas(name)->setText(texto.isEmpty() ? naoInformado() : texto);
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

void TFormCancelarProtocolo::AplicaPermissao()
{
    // The query is closed before rebinding so that it is read afresh. The button then reflects the
    // database as it is now, also after a failed cancellation.
    m_sqlUltimoProtocolo->close();
    m_sqlUltimoProtocolo->setParam(u"intprocessoid"_s, processoId());
    m_sqlUltimoProtocolo->open();
    const data::Query &p = *m_sqlUltimoProtocolo;
    // All three must hold. For example, a newest protocol sent by sector 12 with status 1 enables
    // the button for a user in sector 12, but not for one in sector 15 or once the status has
    // changed.
    Apagar()->setEnabled(!p.isEmpty() && p.intValue(u"intsetororigemid"_s) == sessao().intunidadetrabalhoid
                         && p.intValue(u"intstatusprotocoloid"_s) == 1);
}

void TFormCancelarProtocolo::ApagarClick()
{
    // Declining leaves everything untouched.
    if (!Dialogs::instance().confirm(u"Deseja cancelar o último protocolo?"_s,
                                     Dialogs::confirmationCaption()))
        return;
    if (!cancela()) {
        // Show what the process is now.
        AtualizaCabecalho();
        AplicaPermissao();
        return;
    }
    // Only after a successful cancellation does the window close.
    Dialogs::instance().message(u"Protocolo cancelado!"_s);
    close();
}

bool TFormCancelarProtocolo::cancela()
{
    // The user's sector and registration are read once. They serve as the check, as the movement's
    // sector and as both ends of the new protocol.
    const int setor = sessao().intunidadetrabalhoid;
    const qlonglong matricula = sessao().intmatriculaid;
    try {
        data::Transaction transacao(*sessao().conexao);
        // The lock comes first, so the checks that follow see a newest protocol that no dispatch
        // can replace until commit.
        Executa(m_sqlTravaProcesso);
        // The check of AplicaPermissao may be stale by now, so the newest protocol is read again
        // inside the transaction with the same three conditions.
        const data::Result atual = Executa(m_sqlUltimoProtocolo);
        bool cancelado = atual.rowCount() > 0 && atual.value(0, u"intsetororigemid"_s).toInt() == setor
                         && atual.value(0, u"intstatusprotocoloid"_s).toInt() == 1;
        const QVariant protocolo = cancelado ? atual.value(0, u"intprotocoloid"_s) : QVariant();
        if (cancelado) {
            m_sqlCancelar->setParam(u"intprotocoloid"_s, protocolo);
            // The update's own status guard returns no row when another station changed the status
            // between the read and the update. That case is treated like a protocol that cannot be
            // cancelled.
            cancelado = Executa(m_sqlCancelar).rowCount() > 0;
        }
        if (!cancelado) {
            Dialogs::instance().message(u"Este protocolo já foi recebido ou cancelado em outra estação "
                                        "de trabalho."_s,
                                        u"Alerta"_s, Dialogs::Icon::Warning);
            // The return comes before commit; the lock and the transaction end here.
            return false;
        }
        // The movement text comes from ServerFunctions::CancelamentoProtocolo, decoded as UTF-8.
        m_sqlMovimentacao->setParam(u"strmovimentacao"_s,
                                    QString::fromUtf8(data::ServerFunctions::CancelamentoProtocolo));
        m_sqlMovimentacao->setParam(u"intsetorid"_s, setor);
        m_sqlMovimentacao->setParam(u"intprotocoloid"_s, protocolo);
        Executa(m_sqlMovimentacao);
        m_sqlReemitir->setParam(u"intSetorOrigemId"_s, setor);
        m_sqlReemitir->setParam(u"intFuncionarioOrigemId"_s, matricula);
        m_sqlReemitir->setParam(u"intSetorDestinoId"_s, setor);
        m_sqlReemitir->setParam(u"intFuncionarioDestinoId"_s, matricula);
        m_sqlReemitir->setParam(u"intTipoMovimentacaoId"_s, 7);
        Executa(m_sqlReemitir);
        // Commit is the last step, so the status change, the movement and the new protocol are
        // committed together.
        transacao.commit();
    } catch (const std::exception &e) {
        data::Log(u"Cancelar protocolo do processo %1: "_s.arg(processoId()) + mensagemDe(e));
        Dialogs::instance().message(u"Não foi possível cancelar o protocolo.\n\r"_s + mensagemDe(e),
                                    u"Alerta"_s, Dialogs::Icon::Error);
        return false;
    }
    return true;
}

} // namespace orvel::processo
