// SPDX-License-Identifier: GPL-3.0-or-later
#include "BasicoAdministracao.h"

#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "LookupCombo.h"
#include "Query.h"
#include "ValueCheckBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orvel::framework {

TFormBasicoAdministracao::TFormBasicoAdministracao(Sessao &sessao, QWidget *parent)
    : TFormBasico(sessao, parent)
{
    setObjectName(QStringLiteral("FormBasicoAdministracao"));
    // The body holds the field panel on top and the grid below.
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);

    auto *frame = new QGroupBox(body());
    frame->setObjectName(QStringLiteral("pnl1"));
    m_panel = frame;
    m_form = new QFormLayout(m_panel);
    m_form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_panel);

    m_grid = new DataGrid(QStringLiteral("wwDBGrid1"), body());
    m_grid->setQuery(SqlPrincipal());
    // The grid gets Tag 1, so dataControls, parameter binding, filling, clearing and the column
    // check all skip it.
    ControlBinding::setTag(m_grid, 1);
    // The stretch factor 1 gives the grid all the extra height.
    layout->addWidget(m_grid, 1);

    resize(1000, 680);
}

QueryModel *TFormBasicoAdministracao::DsSqlPrincipal() const
{
    return m_grid->queryModel();
}

QWidget *TFormBasicoAdministracao::addField(const QString &label, QWidget *control)
{
    return TFormBasico::addField(m_form, label, control);
}

DataEdit *TFormBasicoAdministracao::addDataEdit(const QString &name, const QString &label)
{
    return TFormBasico::addDataEdit(m_form, name, label);
}

LookupCombo *TFormBasicoAdministracao::addLookupCombo(const QString &name, const QString &label,
                                                      const QString &sql, const QString &keyField,
                                                      const QList<GridColumn> &display)
{
    return TFormBasico::addLookupCombo(m_form, name, label, sql, keyField, display);
}

ValueCheckBox *TFormBasicoAdministracao::addValueCheckBox(const QString &name, const QString &caption,
                                                          const QString &checkedValue,
                                                          const QString &uncheckedValue)
{
    return TFormBasico::addValueCheckBox(m_form, name, caption, checkedValue, uncheckedValue);
}

void TFormBasicoAdministracao::setColumns(const QList<GridColumn> &columns)
{
    m_grid->setColumns(columns);
}

QString TFormBasicoAdministracao::NomeTabela() const
{
    // Example: "select * from clientes where id = :id" has "from" at index 9. mid(14) starts at
    // "clientes where …", and the text up to the first blank is "clientes". The result is
    // lowercase.
    const QString sql = SqlPrincipal()->sql().toLower();
    const qsizetype from = sql.indexOf(QLatin1String("from"));
    if (from < 0)
        return {};
    // From the second character after "from" (the first is the blank that follows it).
    const QString rest = sql.mid(from + 5).trimmed();
    qsizetype end = 0;
    while (end < rest.size() && !rest.at(end).isSpace())
        ++end;
    return rest.left(end);
}

QList<QWidget *> TFormBasicoAdministracao::dataControls() const
{
    QList<QWidget *> out;
    // The controls come in ControlBinding::controls order, which sets the column order of the
    // generated statements.
    for (QWidget *w : ControlBinding::controls(this)) {
        if (ControlBinding::tag(w) == 0)
            out.append(w);
    }
    return out;
}

namespace {

QString dropLast(const QString &text, qsizetype n)
{
    // Removes the trailing separator. A text shorter than n gives an empty string instead of the
    // whole text.
    return text.left(qMax<qsizetype>(0, text.size() - n));
}

} // namespace

QString TFormBasicoAdministracao::MontaUpdate() const
{
    QString set;
    QString key;
    for (QWidget *w : dataControls()) {
        const QString name = w->objectName();
        // Visible controls other than the key go into SET. The key and explicitly hidden controls
        // go into WHERE. With Id as the key, Nome visible and Codigo hidden: "update clientes set
        // Nome = :Nome Where Id = :Id and Codigo = :Codigo". Each parameter shares its control's
        // name, so ParametrosComando binds it.
        if (w != CampoChave() && !w->isHidden())
            set += name + QStringLiteral(" = :") + name + QStringLiteral(",");
        else
            key += name + QStringLiteral(" = :") + name + QStringLiteral(" and ");
    }
    return QStringLiteral("update ") + NomeTabela() + QStringLiteral(" set ") + dropLast(set, 1)
           + QStringLiteral(" Where ") + dropLast(key, 5);
}

QString TFormBasicoAdministracao::MontaInsert() const
{
    QString columns;
    QString values;
    for (QWidget *w : dataControls()) {
        // Every Tag-0 control except the key is inserted, hidden ones included: "insert into
        // clientes (Nome,Codigo) Values ( :Nome, :Codigo )".
        if (w == CampoChave())
            continue;
        const QString name = w->objectName();
        columns += name + QStringLiteral(",");
        values += QStringLiteral(" :") + name + QStringLiteral(",");
    }
    return QStringLiteral("insert into ") + NomeTabela() + QStringLiteral(" (") + dropLast(columns, 1)
           + QStringLiteral(") Values (") + dropLast(values, 1) + QStringLiteral(" )");
}

QString TFormBasicoAdministracao::MontaDelete() const
{
    QString key;
    for (QWidget *w : dataControls()) {
        // The WHERE is the same as MontaUpdate's: the key plus the hidden controls.
        if (w == CampoChave() || w->isHidden()) {
            const QString name = w->objectName();
            key += name + QStringLiteral(" = :") + name + QStringLiteral(" and ");
        }
    }
    return QStringLiteral("delete from ") + NomeTabela() + QStringLiteral(" Where ") + dropLast(key, 5);
}

void TFormBasicoAdministracao::FormShow()
{
    // The base call opens SqlPrincipal first. The statements are rebuilt on every show from its
    // SQL and from which controls are hidden at that moment.
    TFormBasico::FormShow();
    SqlApagar()->setSql(MontaDelete());
    SqlSalvar()->setSql(MontaUpdate());
    SqlInserir()->setSql(MontaInsert());
}

} // namespace orvel::framework
