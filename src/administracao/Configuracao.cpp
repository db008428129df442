// SPDX-License-Identifier: GPL-3.0-or-later
#include "Configuracao.h"

#include "CharCase.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DateTimePicker.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Query.h"

#include <QToolButton>

#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace orvel::administracao {

namespace {

// Trims the text and parses it as a 64-bit integer, so " 42 " passes while "", "4.2" and "12a"
// fail; podeSalvar checks an empty sector id on its own so that it can show its own message.
bool isInteger(const QString &text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// Builds the fields on the base form, ties the sector's id box and chooser to each other, and sets
// the list's columns and search field.
TFormConfiguracao::TFormConfiguracao(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormConfiguracao"_s);
    setWindowTitle(u"Configuração"_s);
    // The inner join keeps only configuration rows whose sector exists in viewsetor, and the list
    // is sorted by that sector's name.
    SqlPrincipal()->setSql(
        u"select tblconfiguracao.*, viewsetor.strsetor from tblconfiguracao inner join viewsetor "
        "on tblconfiguracao.intsetorid = viewsetor.intsetorid order by viewsetor.strsetor"_s);
    // Only active sectors are loaded, and intsetorExit searches these rows, so an inactive
    // sector's id can never be chosen.
    m_sqlSetor = addQuery(u"SqlSetor"_s, u"select intsetorid, strsetor  from viewsetor where "
                                         "bolregistroinativo = 'N' order by strsetor"_s);
    // now() is read from the database server, so the proposed installation date follows the
    // server's clock and not the workstation's.
    m_sqlDataAtual = addQuery(u"SqlDataAtual"_s, u"select now() as data"_s, 1);
    // Has no SQL yet: SalvarClick sets the duplicate check on it before each open.
    m_sqlExec = addQuery(u"SqlExec"_s, {}, 1);

    // The key is hidden: the generated update and delete find the row by it.
    auto *id = addDataEdit(u"intconfiguracaoid"_s, QString());
    hideField(id);
    m_intnumerodocumento = addDataEdit(u"intnumerodocumento"_s, u"Nº Documento:"_s);
    framework::setCharCase(m_intnumerodocumento, framework::CharCase::Upper);
    m_intnumerodocumento->setMaximumWidth(160);
    m_strabreveaturasetor = addDataEdit(u"strabreveaturasetor"_s, u"Abreveatura Setor"_s);
    framework::setCharCase(m_strabreveaturasetor, framework::CharCase::Upper);
    m_strabreveaturasetor->setMaximumWidth(160);

    // The sector: its id typed in the box on the left, or chosen by name on the right.
    auto *sectorRow = new QWidget;
    auto *sectorLayout = new QHBoxLayout(sectorRow);
    sectorLayout->setContentsMargins(0, 0, 0, 0);
    // The chooser's value is intsetorid, and it lists the sector names.
    m_intsetorid = new framework::LookupCombo(u"intsetorid"_s, sectorRow);
    m_intsetorid->setLookup(m_sqlSetor, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    m_intsetor = new QLineEdit(sectorRow);
    m_intsetor->setObjectName(u"intsetor"_s);
    framework::ControlBinding::setTag(m_intsetor, 1);
    // Makes the box wide enough for ten digits plus 12 pixels; with an 8-pixel '0' that is 92
    // pixels.
    m_intsetor->setMaximumWidth(m_intsetor->fontMetrics().horizontalAdvance(u"0"_s) * 10 + 12);
    m_intsetor->setToolTip(u"Código do setor"_s);
    framework::setCharCase(m_intsetor, framework::CharCase::Upper);
    sectorLayout->addWidget(m_intsetor);
    sectorLayout->addWidget(m_intsetorid, 1);
    addField(u"Setor:"_s, sectorRow);
    setTabOrder(m_intsetor, m_intsetorid);

    m_dtainstalacao = addField(u"Data Instalação:"_s, new framework::DateTimePicker(u"dtainstalacao"_s));
    m_dtainstalacao->setMaximumWidth(160);

    // The id box comes first in the tab order of the sector's row, as it is shown.
    setTabOrder(m_strabreveaturasetor, m_intsetor);
    setTabOrder(m_intsetorid, m_dtainstalacao->lineEdit());

    setCampoChave(id);
    setCampoLocalizar(u"strsetor"_s);
    setColumns({{u"intconfiguracaoid"_s, 10, u"Código"_s},
                {u"intsetorid"_s, 10, u"Cód. Setor"_s},
                {u"strsetor"_s, 75, u"Setor"_s},
                {u"intnumerodocumento"_s, 10, u"Nº Documento"_s},
                {u"strabreveaturasetor"_s, 10, u"Sigla"_s}});

    // Changes go both ways, without a loop: setText does not emit editingFinished, and
    // intsetorExit returns early when the chooser already holds the typed id.
    framework::connectGuarded(m_intsetorid, &framework::LookupCombo::valueChanged, this,
                              [this] { intsetoridChange(); });
    framework::connectGuarded(m_intsetor, &QLineEdit::editingFinished, this, [this] { intsetorExit(); });
}

// Left empty so that moving through the list does not load the row into the controls.
void TFormConfiguracao::SqlPrincipalAfterScroll() { }

void TFormConfiguracao::InserirClick()
{
    // The base insert runs first, and the id box and date are set after it, so the base clearing
    // cannot undo them.
    TFormBasicoAdministracao::InserirClick();
    m_intsetor->clear();
    // Closing and reopening runs now() again, so each new row gets the current time and not the
    // time of an earlier open.
    m_sqlDataAtual->close();
    m_sqlDataAtual->open();
    m_dtainstalacao->setDateTime(m_sqlDataAtual->dateTimeValue(u"data"_s));
}

void TFormConfiguracao::intsetoridChange()
{
    // A cleared chooser does not wipe the typed id, so podeSalvar can still name the rejected
    // sector.
    if (!m_intsetorid->value().isEmpty())
        m_intsetor->setText(m_intsetorid->value());
}

void TFormConfiguracao::intsetorExit()
{
    const QString typed = m_intsetor->text().trimmed();
    if (typed.isEmpty() || typed == m_intsetorid->value())
        return;
    // An id that is not an active sector leaves the chooser empty: saving then says so.
    for (int row = 0; row < m_sqlSetor->rowCount(); ++row) {
        if (m_intsetorid->keyAt(row) == typed) {
            m_intsetorid->setValue(typed);
            return;
        }
    }
    m_intsetorid->clearValue();
}

bool TFormConfiguracao::podeSalvar()
{
    auto &dialogs = framework::Dialogs::instance();
    const QString number = m_intnumerodocumento->text().trimmed();
    // An empty document number is accepted; only a non-empty one must be an integer.
    if (!number.isEmpty() && !isInteger(number)) {
        dialogs.message(u"O Nº Documento deve ser um número inteiro."_s, u"Alerta"_s,
                        framework::Dialogs::Icon::Warning);
        return false;
    }
    const QString sector = m_intsetor->text().trimmed();
    if (sector.isEmpty()) {
        dialogs.message(u"Informe o código do setor."_s, u"Alerta"_s, framework::Dialogs::Icon::Warning);
        return false;
    }
    if (!isInteger(sector)) {
        dialogs.message(u"O código do setor deve ser um número inteiro."_s, u"Alerta"_s,
                        framework::Dialogs::Icon::Warning);
        return false;
    }
    // Both controls must agree, which holds only when intsetorExit found the typed id among the
    // active sectors.
    if (m_intsetorid->value() != sector) {
        dialogs.message(u"O setor %1 não está entre os setores ativos."_s.arg(sector), u"Alerta"_s,
                        framework::Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void TFormConfiguracao::SalvarClick()
{
    // A toolbar button does not take the focus: a typed id that was not left yet counts too.
    intsetorExit();
    if (!podeSalvar())
        return;

    m_sqlExec->close();
    // A match on either column blocks the save: if sector 5 already uses "ABC", then sector 7 with
    // "ABC" is refused, and so is sector 5 with any abbreviation.
    m_sqlExec->setSql(u"SELECT intsetorid, strabreveaturasetor FROM tblconfiguracao WHERE "
                      "intsetorid = :intsetor or strabreveaturasetor = :strabreveaturasetor"_s);
    // The text has already passed podeSalvar's integer check, so the conversion cannot fail here.
    m_sqlExec->setParam(u"intsetor"_s, m_intsetor->text().trimmed().toLongLong());
    m_sqlExec->setParam(u"strabreveaturasetor"_s,
                        framework::DataEdit::cleaned(m_strabreveaturasetor->text()));
    m_sqlExec->open();
    const bool exists = !m_sqlExec->isEmpty();
    // Closed before the base save so the query is not left open.
    m_sqlExec->close();
    if (exists) {
        framework::Dialogs::instance().message(u"Já existe este setor e/ou sigla cadastrado!"_s);
        return;
    }
    // The row is written only after every check has passed.
    TFormBasicoAdministracao::SalvarClick();
}

} // namespace orvel::administracao
