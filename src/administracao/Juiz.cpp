// SPDX-License-Identifier: GPL-3.0-or-later
#include "Juiz.h"

#include "Connection.h"
#include "DataEdit.h"
#include "Dialogs.h"
#include "Query.h"
#include "Session.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace orvel::administracao {

TFormJuiz::TFormJuiz(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormJuiz"_s);
    setWindowTitle(u"Juiz"_s);
    SqlPrincipal()->setSql(u"select * from tbljuiz order by strjuiz"_s);
    m_intjuizid = addDataEdit(u"intjuizid"_s, u"Código:"_s);
    m_intjuizid->setReadOnly(true);
    m_intjuizid->setFocusPolicy(Qt::ClickFocus);
    m_intjuizid->setMaximumWidth(110);
    addDataEdit(u"strjuiz"_s, u"Juiz:"_s);
    setCampoChave(m_intjuizid);
    setCampoLocalizar(u"strjuiz"_s);
    setColumns({{u"intjuizid"_s, 15, u"Código"_s}, {u"strjuiz"_s, 77, u"Juiz"_s}});
    // No printed list of judges.
    Imprimir()->hide();
}

QString TFormJuiz::juizEmUsoMessage()
{
    return u"Este juiz não pode ser excluído: há movimentações de processos distribuídas a ele."_s;
}

bool TFormJuiz::juizEmUso() const
{
    bool ok = false;
    const qlonglong id = m_intjuizid->text().trimmed().toLongLong(&ok);
    if (!ok || !sessao().conexao)
        return false;
    return sessao()
        .conexao
        ->scalar(u"select exists (select 1 from tblmovimentacao where intjuizid = :intjuizid)"_s,
                 {{u"intjuizid"_s, id}})
        .toBool();
}

void TFormJuiz::ApagarClick()
{
    // Only a deletion is refused; "&Cancelar" of a new record goes on as usual. The database
    // refuses the deletion too (a movement written meanwhile): its message is then shown.
    if (Apagar()->text() == u"&Apagar"_s && juizEmUso()) {
        framework::Dialogs::instance().message(juizEmUsoMessage(), u"Alerta"_s,
                                               framework::Dialogs::Icon::Warning);
        return;
    }
    TFormBasicoAdministracao::ApagarClick();
}

} // namespace orvel::administracao
