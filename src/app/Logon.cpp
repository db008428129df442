// SPDX-License-Identifier: GPL-3.0-or-later
#include "Logon.h"

#include "Artwork.h"
#include "CharCase.h"
#include "ClickableImage.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "KeyboardState.h"
#include "LogonCheck.h"
#include "SessionLog.h"
#include "UpdateChecker.h"
#include "UpdateWizard.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace orvel::app {

namespace {

using framework::Dialogs;

// Returns only once input() gives a value, so the optional it returns is never empty and
// askSettings dereferences it directly.
std::optional<QString> askUntilConfirmed(const QString &caption, const QString &prompt, const QString &value)
{
    // There is no way to leave the questions: Cancel asks again.
    for (;;) {
        // Each pass shows the same caption, prompt and starting value again.
        if (auto answer = Dialogs::instance().input(caption, prompt, value))
            return answer;
    }
}

} // namespace

TFormLogon::TFormLogon(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormLogon"));
    setWindowTitle(QStringLiteral("Logon"));
    setWindowIcon(Artwork::windowIcon());
    setFixedSize(440, 270);

    auto *userLabel = new QLabel(QStringLiteral("Usuário:"), this);
    auto *passLabel = new QLabel(QStringLiteral("Senha:"), this);
    for (QLabel *l : {userLabel, passLabel}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    m_usuario = new QLineEdit(this);
    m_usuario->setObjectName(QStringLiteral("Usuario"));
    m_usuario->setMaxLength(12);
    m_usuario->setPlaceholderText(QStringLiteral("matrícula"));
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("Senha"));
    m_senha->setEchoMode(QLineEdit::Password);
    framework::setCharCase(m_senha, framework::CharCase::Lower);
    m_senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    userLabel->setBuddy(m_usuario);
    passLabel->setBuddy(m_senha);

    m_image2 = new ClickableImage(Artwork::logonButton(true), this);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setToolTip(QStringLiteral("Entrar"));
    m_image2->setAccessibleName(QStringLiteral("Entrar"));
    m_image3 = new ClickableImage(Artwork::logonButton(false), this);
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image3->setToolTip(QStringLiteral("Sair"));
    m_image3->setAccessibleName(QStringLiteral("Sair"));
    m_versao = new QLabel(this);
    m_versao->setObjectName(QStringLiteral("lblVersao"));
    m_versao->setStyleSheet(QStringLiteral("color: #1f3a5f"));

    auto *grid = new QGridLayout(this);
    // The 96-pixel top margin pushes the edit rows down inside the fixed 440×270 window.
    grid->setContentsMargins(36, 96, 36, 14);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(m_usuario, 0, 1);
    grid->addWidget(passLabel, 1, 0);
    grid->addWidget(m_senha, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_image2);
    buttons->addSpacing(8);
    buttons->addWidget(m_image3);
    grid->addLayout(buttons, 2, 1);
    // Row 3 takes all spare height, so the version label in row 4 sits at the bottom right,
    // spanning both columns.
    grid->setRowStretch(3, 1);
    grid->addWidget(m_versao, 4, 0, 1, 2, Qt::AlignRight | Qt::AlignBottom);

    // The form sees the keys before its edits: Enter checks, Escape leaves.
    m_usuario->installEventFilter(this);
    m_senha->installEventFilter(this);
    // Anything Image2Click lets escape is logged by guard and the form stays open; the exit
    // picture is connected directly.
    connect(m_image2, &ClickableImage::clicked, this,
            [this] { ErrorHandler::guard(this, [this] { Image2Click(); }); });
    connect(m_image3, &ClickableImage::clicked, this, [this] { Image3Click(); });

    // Centres on the primary screen's available area: for 1920×1040 at the origin the centre is
    // (959,519), minus (219,134) for this form, giving (740,385); with no screen the window stays
    // where Qt puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Runs in the constructor, so the settings questions appear before the logon window is ever
    // shown.
    FormCreate();
}

TFormLogon::~TFormLogon() = default;

QString TFormLogon::usuario() const
{
    return m_usuario->text();
}

QString TFormLogon::senha() const
{
    return m_senha->text();
}

void TFormLogon::askSettings(data::ConnectionSettings &s)
{
    // The six questions come in this fixed order; since askUntilConfirmed never returns empty,
    // each dereference is valid.
    s.servidorSql = *askUntilConfirmed(
        QStringLiteral("Servidor SQLServer"),
        QStringLiteral("Informações do SQLServer - Nome do Servidor (SRVSQL01 ou SRVSQL02):"), s.servidorSql);
    s.databaseSql = *askUntilConfirmed(
        QStringLiteral("Banco de Dados SQLServer"),
        QStringLiteral("Informações do SQLServer - Nome do Banco (DBA_COMUM):"), s.databaseSql);
    s.servidor = *askUntilConfirmed(
        QStringLiteral("Servidor Postgres"),
        QStringLiteral("Informações do Postgres - Nome do Servidor (srvpostgres.tj.local):"), s.servidor);
    s.database = *askUntilConfirmed(
        QStringLiteral("Banco de Dados Postgres"),
        QStringLiteral("Informações do Postgres - Nome do banco do Postgres (dbperivo):"), s.database);
    s.porta = *askUntilConfirmed(
        QStringLiteral("Porta Postgres"),
        QStringLiteral("Informações do Postgres - Porta de comunicação com o banco de dados (5432 ou 6543):"),
        s.porta);
    s.pathAtualizacao = *askUntilConfirmed(
        QStringLiteral("Path de Atualizacao"),
        QStringLiteral("Caminho na Rede que deve conter o executável para a atualização do sistema "
                       "(\\\\srvarquivos\\sistemas\\orvel)"),
        s.pathAtualizacao);
}

void TFormLogon::FormCreate()
{
    m_settings = data::ConnectionSettings::load();
    if (m_settings.needsQuestions()) {
        askSettings(m_settings);
        // When the store cannot be written the typed values serve this session only.
        m_settings.save();
    }
    // Only when applyLumbraRule reports true is the SQL database name written back, on its own.
    if (m_settings.applyLumbraRule())
        m_settings.saveDatabaseSql();
    m_falhou = true;
}

void TFormLogon::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, so m_shown makes FormShow, and with it the update check, run
    // once per form.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormLogon::FormShow()
{
    // The version label shows the application title.
    m_versao->setText(Dialogs::applicationTitle());
    // The form is drawn first; the check then holds it for at most about two seconds.
    QTimer::singleShot(0, this, [this] {
        ErrorHandler::guard(this, [this] { checkForUpdate(); });
        // Focus reaches the user field even when the check threw, because guard swallows the
        // exception.
        m_usuario->setFocus();
    });
}

void TFormLogon::checkForUpdate()
{
    const QUrl address = UpdateChecker::configuredAddress();
    if (address.isEmpty())
        return;
    UpdateChecker checker(address);
    // The wait is bounded at 2000 ms; only a result that reports a newer version goes on to the
    // question.
    const UpdateChecker::Result result = checker.check(2000);
    if (!result.newVersion())
        return;
    if (!Dialogs::instance().confirm(QStringLiteral("Existe uma versão mais atual. Deseja Atualizar agora ?"),
                                     Dialogs::applicationTitle(), Dialogs::Icon::Information, true))
        return;
    // The wizard is given the same address and runs modally over the logon.
    UpdateWizard wizard(address, this);
    Dialogs::instance().execModal(&wizard);
    if (wizard.restarted()) {
        // The new program is starting; this one leaves without a session.
        m_atualizado = true;
        m_falhou = true;
        // reject() goes through done(), which keeps the result Rejected with m_falhou set.
        reject();
    }
}

void TFormLogon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Asks for the background at the form's current size on every repaint and draws it from the
    // top-left corner.
    p.drawPixmap(0, 0, Artwork::logonBackground(size()));
}

bool TFormLogon::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the two edits are handled; other events and keys pass to QDialog, and
    // returning true keeps Enter and Escape from reaching the edit or the dialog's own handling.
    if ((watched == m_usuario || watched == m_senha) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter acts exactly like a click on the enter picture, but without the guard wrapper.
            Image2Click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Image3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TFormLogon::connectionFailureMessage() const
{
    QString text = QStringLiteral("Não foi possível conectar!");
    // An unknown state adds no warning, because an empty optional equals neither true nor false;
    // CAPS warns when on, NUM when off.
    if (KeyboardState::isOn(KeyboardState::Lock::Caps) == std::optional<bool>(true))
        text += QStringLiteral("\n\nATENÇÃO: o CAPS LOCK está ligado!!!");
    if (KeyboardState::isOn(KeyboardState::Lock::Num) == std::optional<bool>(false))
        text += QStringLiteral("\n\nATENÇÃO: o NUM LOCK está desligado!!!");
    return text;
}

void TFormLogon::Image2Click()
{
    Dialogs &dialogs = Dialogs::instance();
    // The checks run in order (empty user, non-numeric user, empty password); each returns with
    // focus on the field to correct.
    if (m_usuario->text().isEmpty()) {
        dialogs.message(QStringLiteral("Você deve preencher o nome do usuário."));
        m_usuario->setFocus();
        return;
    }
    // " 123 " gives 123; "abc" or "12a" gives empty and the message below.
    const std::optional<int> matricula = LogonCheck::toInteger(m_usuario->text());
    if (!matricula) {
        dialogs.message(QStringLiteral("Você deve utilizar sua matrícula para entrar no sistema."));
        m_usuario->setFocus();
        return;
    }
    // An empty password returns below with the flag left cleared.
    m_falhou = false;
    if (m_senha->text().isEmpty()) {
        // Enter pressed before the password was typed: ask for it instead of failing the logon.
        dialogs.message(QStringLiteral("Você deve preencher a senha."));
        m_senha->setFocus();
        return;
    }
    try {
        // Closing first drops any connection left from an earlier attempt, so the new parameters
        // apply.
        m_conexao.close();
        // A non-numeric port throws here and lands in the catch below like a connection error,
        // counting toward the three.
        m_conexao.setParams(LogonCheck::connectionParams(m_settings));
        m_conexao.open();
        LogonCheck check(m_conexao);
        if (!check.verify(*matricula, m_senha->text())) {
            dialogs.message(QStringLiteral("Usuário ou senha inválidos!"));
            m_falhou = true;
            // A wrong password ends the form at once; only connection errors allow further tries.
            done(QDialog::Rejected);
            return;
        }
        m_verificado = true;
        // The only place m_verificado becomes true, set before done() so that done keeps Accepted.
        done(QDialog::Accepted);
        return;
    } catch (...) {
        // The text is read while still inside the catch block, as currentErrorText requires,
        // before the message box runs.
        const QString error = ErrorHandler::currentErrorText();
        dialogs.message(connectionFailureMessage());
        m_usuario->setFocus();
        ++m_falhas;
        data::Log(QStringLiteral("Erro ao conectar ao banco. Erro: ") + error);
    }
    // Counts connection errors across attempts: after one or two the form stays open, and the
    // third rejects it.
    if (m_falhas == 3) {
        m_falhou = true;
        done(QDialog::Rejected);
    }
}

void TFormLogon::Image3Click()
{
    m_falhou = true;
    done(QDialog::Rejected);
}

void TFormLogon::done(int result)
{
    // The window manager's close, Escape on the form and reject() all arrive here; only the check
    // itself, after accepting the user, may end the form with success.
    if (result != QDialog::Accepted || !m_verificado) {
        // Example: done(Accepted) with no accepted check becomes Rejected, with m_falhou set and
        // m_verificado false.
        m_verificado = false;
        m_falhou = true;
        result = QDialog::Rejected;
    }
    QDialog::done(result);
}

} // namespace orvel::app
