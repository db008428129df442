// SPDX-License-Identifier: GPL-3.0-or-later
#include "Modelo.h"

#include "ErrorHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel::framework {

namespace {

// An empty horizontal strip with tight margins; addToolButton() and addToolSeparator() rely on the
// layout set here to place their widgets.
QWidget *makeToolBar(QWidget *parent, const QString &name)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(name);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    return bar;
}

// Walks from the widget up through its parents, stopping at its window, so focus inside a text
// editor's viewport still counts as a memo; a null widget gives false.
bool isMemoLike(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

} // namespace

TFormModelo::TFormModelo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormModelo"));
    // Maximize and minimize buttons and a size grip let the dialog be sized like a main window.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setSizeGripEnabled(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // ToolBar2 sits on the left and ToolBar1 on the right, with a stretch between them.
    auto *topBand = new QFrame(this);
    topBand->setObjectName(QStringLiteral("ControlBar1"));
    topBand->setFrameShape(QFrame::StyledPanel);
    auto *top = new QHBoxLayout(topBand);
    top->setContentsMargins(2, 2, 2, 2);
    m_toolBar2 = makeToolBar(topBand, QStringLiteral("ToolBar2"));
    m_toolBar1 = makeToolBar(topBand, QStringLiteral("ToolBar1"));
    top->addWidget(m_toolBar2);
    top->addStretch(1);
    top->addWidget(m_toolBar1);
    outer->addWidget(topBand);

    m_titleBand = new QFrame(this);
    m_titleBand->setObjectName(QStringLiteral("PanelTitulo"));
    // autoFillBackground is needed for the Mid background role to be painted behind the title.
    m_titleBand->setAutoFillBackground(true);
    m_titleBand->setBackgroundRole(QPalette::Mid);
    m_titleBand->setForegroundRole(QPalette::BrightText);
    auto *title = new QHBoxLayout(m_titleBand);
    title->setContentsMargins(10, 4, 6, 4);
    m_titulo = new QLabel(m_titleBand);
    m_titulo->setObjectName(QStringLiteral("Titulo"));
    QFont font = m_titulo->font();
    font.setBold(true);
    // The title font is 30% larger than the label's default: 9 pt becomes 11.7 pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    m_titulo->setFont(font);
    title->addWidget(m_titulo);
    title->addStretch(1);
    outer->addWidget(m_titleBand);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("Corpo"));
    // Stretch factor 1 gives the body all the spare height, while the two bands keep their size
    // hints.
    outer->addWidget(m_body, 1);

    // Fechar goes into ToolBar1, the right-hand bar, and its handler calls the virtual
    // FecharClick(), so descendants can change what closing does.
    m_fechar = addToolButton(m_toolBar1, QStringLiteral("Fechar"), QStringLiteral("&Fechar (F12)"),
                             QStringLiteral("window-close"), QStyle::SP_DialogCloseButton,
                             [this] { FecharClick(); });

    resize(900, 600);
    // Key preview: the window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

TFormModelo::~TFormModelo()
{
    // The filter sits on the application object, not on the dialog, so it must be removed here or
    // qApp would keep calling into a destroyed window.
    qApp->removeEventFilter(this);
}

QWidget *TFormModelo::titleBand() const
{
    return m_titleBand;
}

QIcon TFormModelo::themedIcon(const QString &themeIcon, QStyle::StandardPixmap fallback) const
{
    // QIcon::fromTheme returns the style's standard icon when the theme has no icon of that name.
    return QIcon::fromTheme(themeIcon, style()->standardIcon(fallback));
}

QToolButton *TFormModelo::addToolButton(QWidget *toolBar, const QString &name, const QString &caption,
                                        const QString &themeIcon, QStyle::StandardPixmap fallback,
                                        std::function<void()> handler)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(themedIcon(themeIcon, fallback));
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Toolbar buttons never take the focus, so Enter and the keys stay with the fields.
    button->setFocusPolicy(Qt::NoFocus);
    toolBar->layout()->addWidget(button);
    // Without a handler the button is only created and laid out, and the caller connects it.
    if (handler)
        connectGuarded(button, &QToolButton::clicked, this, std::move(handler));
    return button;
}

void TFormModelo::addToolSeparator(QWidget *toolBar)
{
    auto *line = new QFrame(toolBar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    toolBar->layout()->addWidget(line);
}

void TFormModelo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange)
        m_titulo->setText(windowTitle());
    QDialog::changeEvent(event);
}

void TFormModelo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows sent by the window system, such as a restore from minimized, do not run FormShow()
    // again; only a show by the program does.
    if (event->spontaneous())
        return;
    m_shown = true;
    ErrorHandler::run(this, [this] { FormShow(); });
}

void TFormModelo::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // m_shown pairs each FormClose() with an earlier FormShow(), so a hide before any show, or a
    // second hide, runs nothing.
    if (event->spontaneous() || !m_shown)
        return;
    m_shown = false;
    ErrorHandler::run(this, [this] { FormClose(); });
}

void TFormModelo::FecharClick()
{
    close();
}

void TFormModelo::focusNextControl()
{
    QWidget *current = focusWidget();
    // Starts from the focused widget, or from the dialog when nothing has focus, and walks the
    // focus chain once around, with a cap of 10000 steps in case the chain never returns to the
    // start.
    QWidget *start = current ? current : this;
    QWidget *w = start->nextInFocusChain();
    for (int guard = 0; w && w != start && guard < 10000; ++guard, w = w->nextInFocusChain()) {
        QWidget *target = w;
        // Focus proxies are followed to the widget that actually takes the focus.
        while (target->focusProxy())
            target = target->focusProxy();
        // Skips the current control (a proxy may lead back to it), widgets of other windows,
        // NoFocus widgets and hidden or disabled ones; the policy is only checked against NoFocus,
        // so click-only controls are reached too.
        if (target == current || target->window() != this || target->focusPolicy() == Qt::NoFocus
            || !target->isVisibleTo(this) || !target->isEnabled())
            continue;
        target->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool TFormModelo::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Any modifier other than the keypad flag, such as Shift+Enter, leaves Enter to the
        // control.
        if (event->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (!isMemoLike(focusWidget()))
            focusNextControl();
        // The key still reaches the control: fields act on Enter too.
        return false;
    case Qt::Key_F12:
        if (m_fechar->isEnabled() && m_fechar->isVisibleTo(this))
            m_fechar->click();
        // F12 is used up even when Fechar is disabled or hidden, so it never reaches the control.
        return true;
    default: return false;
    }
}

bool TFormModelo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        // The window's function keys are its own: no shortcut elsewhere in the program takes
        // them while this window has the keyboard.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Accepting ShortcutOverride makes the key arrive as an ordinary KeyPress, which the
        // branch below then sees.
        if (key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F12)
            event->accept();
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // Seen once, on its way to the focused control (or to the window itself); the copies
        // that travel up to the parents when a control ignores the key are not seen again.
        const QWidget *focused = focusWidget();
        // With no focus widget, only events sent to the dialog itself count, such as a key pressed
        // in a window with no enabled field.
        if (w->window() == this && (w == focused || (!focused && w == this))) {
            bool used = false;
            ErrorHandler::run(this, [&] { used = FormKeyDown(static_cast<QKeyEvent *>(event)); });
            // Returning true stops the key before any widget sees it; false lets it go on to the
            // focused control.
            if (used)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormModelo::keyPressEvent(QKeyEvent *event)
{
    // Enter has done its work by moving the focus; it must not close the dialog as QDialog's
    // default button would, nor Escape (the window closes with Fechar or F12 only).
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

} // namespace orvel::framework
