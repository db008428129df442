// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"
#include "QueryModel.h"

class QFormLayout;

namespace orvel::framework {

class DataEdit;
class DataGrid;
class LookupCombo;
class ValueCheckBox;

/// The catalogue window: the edit controls in the panel `pnl1` above the read-only grid
/// `wwDBGrid1` over SqlPrincipal, and update/insert/delete statements generated from the
/// controls when the window is shown. A catalogue is a short declaration:
///
///     setWindowTitle(u"Tipos de Assuntos"_s);
///     SqlPrincipal()->setSql(u"select * from tbltipoassunto order by strtipoassunto"_s);
///     auto *id = addDataEdit(u"inttipoassuntoid"_s, u"Código:"_s);
///     id->setReadOnly(true);
///     addDataEdit(u"strtipoassunto"_s, u"Tipo de Assunto:"_s);
///     setCampoChave(id);
///     setCampoLocalizar(u"strtipoassunto"_s);
///     setColumns({{u"inttipoassuntoid"_s, 10, u"Código"_s}, {u"strtipoassunto"_s, 50, u"Tipo de Assunto"_s}});
class TFormBasicoAdministracao : public TFormBasico
{
    Q_OBJECT

public:
    explicit TFormBasicoAdministracao(Sessao &sessao, QWidget *parent = nullptr);

    DataGrid *wwDBGrid1() const { return m_grid; }
    QWidget *pnl1() const { return m_panel; }
    /// The grid's model over SqlPrincipal.
    QueryModel *DsSqlPrincipal() const;

    using TFormBasico::addDataEdit;
    using TFormBasico::addField;
    using TFormBasico::addLookupCombo;
    using TFormBasico::addValueCheckBox;

    /// Puts a control into pnl1 with a label (none when empty), in creation order.
    QWidget *addField(const QString &label, QWidget *control);
    template<typename W>
    W *addField(const QString &label, W *control)
    {
        addField(label, static_cast<QWidget *>(control));
        return control;
    }
    DataEdit *addDataEdit(const QString &name, const QString &label);
    /// A lookup combo over its own Tag-0 dataset (opened when the window is shown).
    LookupCombo *addLookupCombo(const QString &name, const QString &label, const QString &sql,
                                const QString &keyField, const QList<GridColumn> &display);
    ValueCheckBox *addValueCheckBox(const QString &name, const QString &caption,
                                    const QString &checkedValue = QStringLiteral("True"),
                                    const QString &uncheckedValue = QStringLiteral("False"));
    // hideField (inherited) hides a control of pnl1 with its label; a hidden control is part of
    // the generated keys.
    /// The grid's columns.
    void setColumns(const QList<GridColumn> &columns);

    /// The table the statements write: the first word after the first "from" of SqlPrincipal.
    QString NomeTabela() const;
    QString MontaUpdate() const;
    QString MontaInsert() const;
    QString MontaDelete() const;

    void FormShow() override;

private:
    /// Tag-0 controls that take part in the generated statements, in creation order.
    QList<QWidget *> dataControls() const;

    QWidget *m_panel;
    QFormLayout *m_form;
    DataGrid *m_grid;
};

} // namespace orvel::framework
