// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Document.h"
#include "report/Installation.h"
#include "report/ReportDefinition.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;

namespace orvel::framework {
struct Sessao;
}

namespace orvel::administracao {

/// A printed catalogue list on the program's common report page: the institution's heading
/// lines and the title, the column headings over a rule, one line per row of the list's query,
/// "Total" with the number of rows, and the page footer. A list is made for one run: create it,
/// preview() it, let it go.
class TFormRelatorioCatalogo
{
public:
    /// One printed column: heading, field, width in millimetres (0: the rest of the line).
    struct Column
    {
        QString heading;
        QString field;
        double width = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    virtual ~TFormRelatorioCatalogo();
    TFormRelatorioCatalogo(const TFormRelatorioCatalogo &) = delete;
    TFormRelatorioCatalogo &operator=(const TFormRelatorioCatalogo &) = delete;

    QString title() const { return m_title; }
    QString sql() const { return m_sql; }
    const QList<Column> &columns() const { return m_columns; }

    /// The institution's texts and emblem (read from the settings unless replaced).
    void setInstallation(const report::Installation &installation) { m_installation = installation; }
    /// The time printed as "Impresso em" (now, unless set).
    void setPrintedAt(const QDateTime &when) { m_printedAt = when; }

    /// The report's bands over the common page.
    report::Report definition() const;
    /// Runs the list's query on the session's connection and lays out every page. A failing
    /// query throws (the caller's error rule decides what is shown).
    report::Document build() const;
    /// Builds the list and shows its print preview modally, from which it may be printed.
    void preview();

protected:
    TFormRelatorioCatalogo(QWidget *parent, framework::Sessao &sessao, QString title, QString sql,
                           QList<Column> columns);

private:
    QWidget *m_parent;
    framework::Sessao &m_sessao;
    QString m_title;
    QString m_sql;
    QList<Column> m_columns;
    report::Installation m_installation;
    QDateTime m_printedAt;
};

} // namespace orvel::administracao
