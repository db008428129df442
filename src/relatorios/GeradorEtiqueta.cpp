// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeradorEtiqueta.h"

#include "Connection.h"
#include "Dialogs.h"

#include "report/Installation.h"
#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

// m_folha is built from the installation's stateAbbreviation. m_sqlProcesso runs on the session
// connection and has the form as its parent.
TFormGeradorEtiqueta::TFormGeradorEtiqueta(QWidget *parent, framework::Sessao &sessao)
    : framework::TFormModelo(parent)
    , m_sessao(sessao)
    , m_sqlProcesso(sessao.conexao, this)
    , m_folha(report::Installation::load().stateAbbreviation)
{
    setObjectName(u"FormGeradorEtiqueta"_s);
    setWindowTitle(u"Gerador de Etiquetas"_s);
    resize(420, 560);
    m_sqlProcesso.setObjectName(u"sqlProcesso"_s);
    m_sqlProcesso.setSql(
        u"select viewprocessorequerente.intnumeroprotocolo, viewprocessorequerente.strtipoassunto, "
        u"viewprocessorequerente.dtaentrada, viewprocessorequerente.strfuncionario, "
        u"viewprocessorequerente.strmunicipio from viewprocessorequerente where "
        u"viewprocessorequerente.intnumeroprotocolo = :intnumeroprotocolo"_s);

    addToolButton(ToolBar2(), u"btGerar"_s, u"&Gerar"_s, u"document-print-preview"_s,
                  QStyle::SP_FileDialogContentsView, [this] { btGerarClick(); });
    addToolButton(ToolBar2(), u"btLimpar"_s, u"&Limpar"_s, u"edit-clear"_s, QStyle::SP_DialogResetButton,
                  [this] { btLimparClick(); });

    auto *layout = new QVBoxLayout(body());
    // One row per sheet position. Column 0 holds a fixed "EtiquetaN" key and column 1 holds the
    // number the clerk types.
    m_lista = new QTableWidget(report::LabelSheet::PositionCount, 2, body());
    m_lista->setObjectName(u"listaEtiqueta"_s);
    m_lista->setAccessibleName(u"Etiquetas e números de processo"_s);
    m_lista->setHorizontalHeaderLabels({u"Etiquetas"_s, u"Processos"_s});
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->setTabKeyNavigation(false);
    for (int row = 0; row < report::LabelSheet::PositionCount; ++row) {
        auto *key = new QTableWidgetItem(u"Etiqueta%1"_s.arg(row + 1));
        // With only ItemIsEnabled set, the key cell can be neither edited nor selected; typing
        // happens only in column 1.
        key->setFlags(Qt::ItemIsEnabled);
        m_lista->setItem(row, 0, key);
        m_lista->setItem(row, 1, new QTableWidgetItem);
    }
    m_lista->resizeColumnToContents(0);
    layout->addWidget(m_lista);
}

TFormGeradorEtiqueta::~TFormGeradorEtiqueta() = default;

void TFormGeradorEtiqueta::FormShow()
{
    m_lista->setFocus();
    // Typing starts in the number cell of the first position.
    m_lista->setCurrentCell(0, 1);
}

void TFormGeradorEtiqueta::preencheFolha()
{
    // The sheet is cleared first, so a position whose number was erased, is invalid or is not
    // found prints blank instead of keeping an earlier label.
    m_folha.clearAll();
    for (int row = 0; row < report::LabelSheet::PositionCount; ++row) {
        const QTableWidgetItem *item = m_lista->item(row, 1);
        const QString typed = item ? item->text().trimmed() : QString();
        if (typed.isEmpty())
            continue;
        // A number that is no number cannot name a process: the position stays blank.
        bool ok = false;
        const qlonglong number = typed.toLongLong(&ok);
        // Text such as "12a", "-5" or "0" fails this check and leaves the position blank without
        // any query.
        if (!ok || number <= 0)
            continue;
        // The query is closed before the parameter changes, so open() runs again with the new
        // number.
        m_sqlProcesso.close();
        m_sqlProcesso.setParam(u"intnumeroprotocolo"_s, number);
        m_sqlProcesso.open();
        if (m_sqlProcesso.isEmpty())
            continue;
        m_sqlProcesso.first();
        report::LabelData label;
        label.processNumber = m_sqlProcesso.text(u"intnumeroprotocolo"_s);
        label.requester = m_sqlProcesso.text(u"strfuncionario"_s);
        label.subject = m_sqlProcesso.text(u"strtipoassunto"_s);
        label.municipality = m_sqlProcesso.text(u"strmunicipio"_s);
        label.registrationDate = m_sqlProcesso.dateTimeValue(u"dtaentrada"_s).date();
        // Sheet positions are 1-based: table row 0 fills position 1, and row 13 fills position 14.
        m_folha.setLabel(row + 1, label);
    }
    // Closed again after the loop so no result stays open between runs.
    m_sqlProcesso.close();
}

void TFormGeradorEtiqueta::btGerarClick()
{
    // The number still being typed counts: taking the focus from its editor commits it.
    if (QWidget *editor = QApplication::focusWidget();
        editor && m_lista->isAncestorOf(editor) && editor != m_lista->viewport())
        editor->clearFocus();
    preencheFolha();
    {
        // The block destroys the handler and the preview before the sheet is cleared below.
        const report::PrintHandler handler(m_folha.layout());
        report::PreviewDialog preview(handler, this);
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        // The preview opens at 100% zoom.
        preview.setZoomFactor(1.0);
        framework::Dialogs::instance().execModal(&preview);
    }
    // The next "Gerar" starts from a blank sheet.
    m_folha.clearAll();
}

void TFormGeradorEtiqueta::btLimparClick()
{
    // Only the number column is emptied; the sheet itself is already blank after each Gerar.
    for (int row = 0; row < report::LabelSheet::PositionCount; ++row) {
        if (QTableWidgetItem *item = m_lista->item(row, 1))
            item->setText(QString());
    }
}

} // namespace orvel::relatorios
