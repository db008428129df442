// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

class QLineEdit;
class QPlainTextEdit;

namespace orvel::framework {
class DataGrid;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::documento {

/// "Liberar Número de Documento": the user's sector gives one of its document numbers to another
/// sector. The number is taken from the giving sector's counter, an empty document is created
/// under it and a sharing row (tbldocumentosetor) names the sector that may write it and why;
/// the receiving sector then finds it through the registration window's "&Localizar". The
/// counter, the document, the sharing row and the registration movement are written in one
/// transaction, the counter row locked until it ends: two clerks never get the same number and a
/// failed release gives no number away.
class TFormLiberarNumero : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormLiberarNumero(QWidget *parent, framework::Sessao &s);
    ~TFormLiberarNumero() override;

    QToolButton *Liberar() const { return m_liberar; }
    framework::LookupCombo *intsetorid() const { return m_intsetorid; }
    QLineEdit *intsetor() const { return m_intsetor; }
    QPlainTextEdit *strmotivo() const { return m_strmotivo; }
    /// "Número Liberado": the number just released.
    QLineEdit *strnumerodocumento() const { return m_strnumerodocumento; }
    framework::DataGrid *GridLiberados() const { return m_grid; }

    data::Query *SqlSetor() const { return m_sqlSetor; }
    data::Query *SqlInserirDocumento() const { return m_sqlInserirDocumento; }
    data::Query *SqlUltimoDocumento() const { return m_sqlUltimoDocumento; }
    data::Query *SqlInserirDocumentoSetor() const { return m_sqlInserirDocumentoSetor; }

    // Handlers.
    void FormShow() override;
    /// Releases the next number of the user's sector to the chosen sector.
    void LiberarClick();
    /// The typed code was left: the chooser shows that sector.
    void intsetorExit();
    /// The chooser picked a sector: the code box shows its code.
    void intsetoridChange();

private:
    /// Reads the numbers this sector has released.
    void abreLiberados();
    void liberar();

    data::Query *m_sqlSetor;
    data::Query *m_sqlInserirDocumento;
    data::Query *m_sqlUltimoDocumento;
    data::Query *m_sqlInserirDocumentoSetor;
    QToolButton *m_liberar;
    framework::LookupCombo *m_intsetorid;
    QLineEdit *m_intsetor;
    QPlainTextEdit *m_strmotivo;
    QLineEdit *m_strnumerodocumento;
    framework::DataGrid *m_grid;
};

} // namespace orvel::documento
