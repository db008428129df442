// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Params.h"

#include "report/Document.h"
#include "report/MemoryRowSource.h"

#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QString>

namespace orvel::data {
class Connection;
class Result;
} // namespace orvel::data

namespace orvel::relatorios {

/// A printed list described by its statement and columns: the reports of the process selector
/// are all of this shape (a title, a line under it, optional groups with a header line and the
/// column headings, detail lines, counts per group and for the whole report), laid out on the
/// program's standard page.
struct RelatorioLista
{
    struct Coluna
    {
        Coluna(QString titulo_, QString campo_, double largura_ = 30,
               Qt::Alignment alinhamento_ = Qt::AlignLeft, QString formato_ = {})
            : titulo(std::move(titulo_))
            , campo(std::move(campo_))
            , largura(largura_)
            , alinhamento(alinhamento_)
            , formato(std::move(formato_))
        {
        }
        QString titulo;
        QString campo;
        double largura = 30; ///< millimetres
        Qt::Alignment alinhamento = Qt::AlignLeft;
        QString formato; ///< display format of dates ("dd/mm/yyyy"), empty for the default
    };
    /// One "Rótulo valor" pair of a group header (an empty label prints the value alone).
    struct Rotulo
    {
        QString rotulo;
        QString campo;
    };

    QString titulo;
    QString subtitulo; ///< printed under the title (the period), empty for none
    QString sql;
    data::Params params;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QList<Coluna> colunas;
    QStringList grupo;            ///< group keys; empty: no groups, the headings in the title band
    QList<Rotulo> cabecalhoGrupo; ///< what the group header prints before the headings
    /// The header prints once, with the first row's values, instead of at every group.
    bool cabecalhoUnico = false;
    QString totalGrupo; ///< label of the group's count, empty for none
    QString totalGeral; ///< label of the report's count, empty for none
    QString campoSoma;  ///< with totalGeral: prints the sum of this field instead of the count

    /// Runs the statement on the connection and lays the report out.
    report::Document gera(data::Connection &conexao, const QDateTime &impressoEm = {}) const;
    /// Lays the report out over rows already read.
    report::Document gera(const data::Result &rows, const QDateTime &impressoEm = {}) const;

    /// The rows of a result as report rows; a non-empty campoConstante adds a field of that name
    /// holding 1 in every row (a group key that never changes).
    static report::MemoryRowSource linhas(const data::Result &rows, const QString &campoConstante = {});
};

} // namespace orvel::relatorios
