// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace orvel::documento {

/// "Número de Cópias": asks how many copies of a document to print. The answer counts only when
/// the clerk confirms with OK.
class TFormNumeroCopias : public QDialog
{
    Q_OBJECT

public:
    explicit TFormNumeroCopias(QWidget *parent = nullptr);
    ~TFormNumeroCopias() override;

    QSpinBox *wwDBSpinEdit1() const { return m_copias; }
    QPushButton *BitBtn1() const { return m_ok; }
    QPushButton *BitBtn2() const { return m_cancelar; }

    /// True only after OK.
    bool confirmado() const { return m_confirmado; }
    int numeroCopias() const;

    void BitBtn1Click();
    void BitBtn2Click();

private:
    QSpinBox *m_copias;
    QPushButton *m_ok;
    QPushButton *m_cancelar;
    bool m_confirmado = false;
};

} // namespace orvel::documento
