// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

class QLineEdit;

namespace orvel::framework {
class DataEdit;
class DateTimePicker;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::administracao {

/// The per-sector configuration (tblconfiguracao): the abbreviation used in internal-document
/// numbers, the last document number and the installation date. The list does not fill the
/// controls: the window is used to add the row of a sector that has none, and a save is refused
/// when the sector or the abbreviation is already configured. Beside the sector chooser a box
/// takes the sector's id typed by hand.
class TFormConfiguracao : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormConfiguracao(QWidget *parent, framework::Sessao &s);

    data::Query *SqlSetor() const { return m_sqlSetor; }
    data::Query *SqlDataAtual() const { return m_sqlDataAtual; }
    data::Query *SqlExec() const { return m_sqlExec; }
    QLineEdit *intsetor() const { return m_intsetor; }

    /// Moving through the list changes nothing in the controls (nor the row counter).
    void SqlPrincipalAfterScroll() override;
    /// A new row: the typed id is cleared and the server's current date is proposed.
    void InserirClick() override;
    /// Refuses a sector or an abbreviation that is already configured, else saves.
    void SalvarClick() override;
    /// The chooser picked a sector: the id box shows its id.
    void intsetoridChange();
    /// The id box was left: the chooser shows the sector of that id.
    void intsetorExit();

private:
    /// Checks what the save needs before anything is sent; shows why it cannot save.
    bool podeSalvar();

    data::Query *m_sqlSetor;
    data::Query *m_sqlDataAtual;
    data::Query *m_sqlExec;
    framework::DataEdit *m_intnumerodocumento;
    framework::DataEdit *m_strabreveaturasetor;
    framework::LookupCombo *m_intsetorid;
    framework::DateTimePicker *m_dtainstalacao;
    QLineEdit *m_intsetor;
};

} // namespace orvel::administracao
