// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Connection.h"
#include "ConnectionSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace orvel::app {

class ClickableImage;

/// The logon form: a borderless window over a background picture where the clerk types the
/// registration number and the password. Creating it reads the workstation settings (asking for
/// them when they are missing); showing it runs the update check; Enter or the enter picture
/// checks the user, Escape or the exit picture ends the program.
///
/// The failure flag follows the clerk's attempts: it is set at creation, cleared when a valid
/// registration number is typed, and set again by a wrong password, by the third connection error,
/// or by leaving the form. Whether the logon succeeded is told only by verificado(): it is set by
/// an accepted check and by nothing else, and however the form is closed otherwise (its title bar,
/// the window manager, Escape, the exit picture, reject()) the form ends as a failure.
class TFormLogon : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLogon(QWidget *parent = nullptr);
    ~TFormLogon() override;

    bool falhou() const { return m_falhou; }
    /// True only when the check accepted the registration number and password.
    bool verificado() const { return m_verificado; }
    int falhas() const { return m_falhas; }
    const data::ConnectionSettings &settings() const { return m_settings; }
    QString usuario() const;
    QString senha() const;
    /// Login name and password of the form's connection (the fixed checking login).
    QString loginConexao() const { return m_conexao.params().user; }
    QString senhaConexao() const { return m_conexao.params().password; }
    /// True when the update wizard replaced the program and started it again.
    bool atualizado() const { return m_atualizado; }

    /// The enter picture: the logon check.
    void Image2Click();
    /// The exit picture: leaves with the failure flag set.
    void Image3Click();

    /// The six settings questions, each repeated until confirmed; values are the defaults.
    static void askSettings(data::ConnectionSettings &settings);

    /// Every way of closing the form ends here; anything but the accepted check is a failure.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void checkForUpdate();
    QString connectionFailureMessage() const;

    data::ConnectionSettings m_settings;
    data::Connection m_conexao;
    bool m_falhou = true;
    bool m_verificado = false;
    int m_falhas = 0;
    bool m_shown = false;
    bool m_atualizado = false;

    QLineEdit *m_usuario = nullptr;
    QLineEdit *m_senha = nullptr;
    ClickableImage *m_image2 = nullptr;
    ClickableImage *m_image3 = nullptr;
    QLabel *m_versao = nullptr;
};

} // namespace orvel::app
