// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QLineEdit;

namespace orvel::framework {

class LookupCombo;

/// A code edit beside a lookup combo over the same rows (a sector's number and its name): a code
/// typed into the edit selects its row when the edit is left, and choosing a row writes its key
/// into the edit. The window calls the two steps from its own handlers.
class ParCodigoLookup
{
public:
    ParCodigoLookup() = default;
    void liga(QLineEdit *codigo, LookupCombo *lookup);
    /// Runs before a typed code is looked up (to put back the full list after a narrowed search).
    void setAntesDeProcurar(std::function<void()> passo) { m_antesDeProcurar = std::move(passo); }

    /// The edit was left: its code selects that row, or clears the choice when no row has it.
    void codigoExit();
    /// The combo's choice changed: its key goes into the edit.
    void lookupChange();
    /// Shows the combo's key in the edit (after the window filled the combo).
    void mostraCodigo();

private:
    QLineEdit *m_codigo = nullptr;
    LookupCombo *m_lookup = nullptr;
    std::function<void()> m_antesDeProcurar;
};

} // namespace orvel::framework
