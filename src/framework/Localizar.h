// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvel::framework {

/// The small find dialog: "Procurar por:" and a text. Searching (the button or Enter) accepts the
/// dialog; an empty text is searched as one blank. Escape or "Fechar" closes it without a search.
class TFormLocalizar : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLocalizar(QWidget *parent = nullptr);

    QLineEdit *Texto() const { return m_texto; }
    QPushButton *SpeedButton1() const { return m_localizar; }
    QPushButton *Fechar() const { return m_fechar; }

    /// True once the clerk asked for a search.
    bool searchRequested() const { return m_search; }
    QString text() const;

    void SpeedButton1Click();
    void FecharClick();

private:
    QLineEdit *m_texto;
    QPushButton *m_localizar;
    QPushButton *m_fechar;
    bool m_search = false;
};

} // namespace orvel::framework
