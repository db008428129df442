// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Result.h"

#include "report/Document.h"
#include "report/Installation.h"
#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"
#include "report/ReportDefinition.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QWidget;

namespace orvel::framework {
struct Sessao;
}

namespace orvel::relatorios {

/**
 * "FICHA COMPLETA DO PROCESSO": one process on the program's common report page, with what the
 * summary window shows - the process number and órgão at the top of every page, the process's
 * data, its parties ("Requerente(s) " before the first), its movements and its protocols (both
 * newest first, each list with its headings repeated on the pages it continues on) and, when
 * there is one, its observation. An id without a process prints the page with no lines.
 *
 * Made for one run: create it, gera() or previsualiza(), let it go.
 */
class TFormRelatorioProcesso
{
public:
    /// What the sheet prints: the process's row (none or one) and its three lists.
    struct Dados
    {
        data::Result processo;
        data::Result requerentes;
        data::Result movimentacoes;
        data::Result protocolos;
    };

    TFormRelatorioProcesso(QWidget *parent, framework::Sessao &sessao);

    static QString titulo();

    /// The institution's texts and emblem (read from the settings unless replaced).
    void setInstallation(const report::Installation &installation) { m_installation = installation; }
    /// The time printed as "Impresso em" (now, unless set).
    void setPrintedAt(const QDateTime &when) { m_printedAt = when; }

    /// Reads the process and its lists on the session's connection. A failing statement throws.
    Dados le(qlonglong intprocessoid) const;
    /// The sheet's bands for the process row (its number and órgão head every page).
    report::Report definicao(const data::Result &processo) const;
    /// Lays out every page of the sheet of rows already read.
    report::Document gera(const Dados &dados) const;
    /// Reads the process and lays out its sheet.
    report::Document gera(qlonglong intprocessoid) const;
    /// Lays out the sheet and shows its print preview modally, from which it may be printed.
    void previsualiza(qlonglong intprocessoid);

private:
    QWidget *m_parent;
    framework::Sessao &m_sessao;
    report::Installation m_installation;
    QDateTime m_printedAt;
};

/**
 * The sheet's print preview as a summary window, so that the windows of other libraries print
 * the sheet through the command registry: openRecord(id) lays out the sheet of the process (an
 * empty one when the process does not exist) and showing the window previews it.
 *
 * Without Q_OBJECT on purpose: it is shown, and recognised, as the print preview it is.
 */
class TFormVisualizarRelatorioProcesso : public report::PreviewDialog
{
public:
    TFormVisualizarRelatorioProcesso(QWidget *parent, framework::Sessao &sessao);
    ~TFormVisualizarRelatorioProcesso() override;

    /// Lays out the sheet of the process; true, as a sheet is always printed.
    bool openRecord(qlonglong id);
    const report::Document &document() const { return m_handler->document(); }

private:
    // The handler is made before the preview that paints it, and kept by the window.
    TFormVisualizarRelatorioProcesso(QWidget *parent, framework::Sessao &sessao,
                                     std::unique_ptr<report::PrintHandler> handler);

    std::unique_ptr<report::PrintHandler> m_handler;
    framework::Sessao &m_sessao;
};

} // namespace orvel::relatorios
