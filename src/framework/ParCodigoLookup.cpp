// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParCodigoLookup.h"

#include "LookupCombo.h"
#include "Query.h"

#include <QLineEdit>

namespace orvel::framework {

void ParCodigoLookup::liga(QLineEdit *codigo, LookupCombo *lookup)
{
    m_codigo = codigo;
    m_lookup = lookup;
}

void ParCodigoLookup::codigoExit()
{
    const QString digitado = m_codigo->text().trimmed();
    // A blank edit, or one already showing the chosen key, does nothing, so leaving an unchanged
    // edit neither resets the combo nor runs the pre-search step.
    if (digitado.isEmpty() || digitado == m_lookup->value())
        return;
    // The hook runs before the rows are counted, so the restored full list is the one searched.
    if (m_antesDeProcurar)
        m_antesDeProcurar();
    const data::Query *linhas = m_lookup->lookupQuery();
    // A missing or closed dataset counts as zero rows, so the choice is cleared.
    const int total = linhas && linhas->isOpen() ? linhas->rowCount() : 0;
    for (int row = 0; row < total; ++row) {
        if (m_lookup->keyAt(row) == digitado) {
            m_lookup->setValue(digitado);
            return;
        }
    }
    m_lookup->clearValue();
}

void ParCodigoLookup::lookupChange()
{
    // An emptied combo leaves the edit's text as typed; mostraCodigo() copies even an empty key.
    if (!m_lookup->value().isEmpty())
        m_codigo->setText(m_lookup->value());
}

void ParCodigoLookup::mostraCodigo()
{
    m_codigo->setText(m_lookup->value());
}

} // namespace orvel::framework
