// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"
#include "Query.h"
#include "Session.h"

#include "report/Document.h"
#include "report/LabelSheet.h"

class QTableWidget;

namespace orvel::relatorios {

/// "Gerador de Etiquetas": up to 14 process labels on one A4 sheet (two columns by seven rows).
/// The clerk types a process number per position; positions left empty or whose number is not
/// found stay blank.
class TFormGeradorEtiqueta : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormGeradorEtiqueta(QWidget *parent, framework::Sessao &sessao);
    ~TFormGeradorEtiqueta() override;

    void FormShow() override;
    /// "Gerar": fills the sheet from the typed numbers and previews it; the sheet is emptied
    /// when the preview closes.
    void btGerarClick();
    /// "Limpar": empties every position's number.
    void btLimparClick();

    /// Fills the sheet from the typed numbers (what "Gerar" previews).
    void preencheFolha();
    const report::LabelSheet &folha() const { return m_folha; }
    QTableWidget *listaEtiqueta() const { return m_lista; }

private:
    framework::Sessao &m_sessao;
    data::Query m_sqlProcesso;
    QTableWidget *m_lista = nullptr;
    report::LabelSheet m_folha;
};

} // namespace orvel::relatorios
