// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStyle>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace orvel::framework {

/// The base of every window: a top band with the command toolbar `ToolBar2` (left) and
/// `ToolBar1` (right) holding `Fechar`; a title band with the label `Titulo`, which follows the
/// window's caption; and the keyboard conventions, seen before any control (key preview): Enter
/// moves to the next control except inside memos and rich-text boxes, F12 closes.
///
/// Descendants put their controls into body() and their command buttons into ToolBar2 with
/// addToolButton().
class TFormModelo : public QDialog
{
    Q_OBJECT

public:
    explicit TFormModelo(QWidget *parent = nullptr);
    ~TFormModelo() override;

    QWidget *ToolBar1() const { return m_toolBar1; }
    QWidget *ToolBar2() const { return m_toolBar2; }
    QToolButton *Fechar() const { return m_fechar; }
    QLabel *Titulo() const { return m_titulo; }
    /// The title band, right of `Titulo` (descendants may add widgets).
    QWidget *titleBand() const;
    /// The area below the title band.
    QWidget *body() const { return m_body; }

    /// Adds a toolbar button (named, captioned, with a theme icon or the style's fallback) that
    /// runs the handler through the application error rule.
    QToolButton *addToolButton(QWidget *toolBar, const QString &name, const QString &caption,
                               const QString &themeIcon, QStyle::StandardPixmap fallback,
                               std::function<void()> handler = {});
    /// Adds a separator to a toolbar.
    void addToolSeparator(QWidget *toolBar);
    /// An icon from the theme, else the style's standard one.
    QIcon themedIcon(const QString &themeIcon, QStyle::StandardPixmap fallback) const;

    /// Key preview: returns true when the key was used up.
    virtual bool FormKeyDown(QKeyEvent *event);
    virtual void FecharClick();
    /// Runs once the window is shown (each time it is shown).
    virtual void FormShow() { }
    /// Runs when the window is hidden or closed after having been shown.
    virtual void FormClose() { }

    /// Moves the focus to the next control in tab order, not-tab-stop controls included.
    void focusNextControl();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_toolBar1;
    QWidget *m_toolBar2;
    QToolButton *m_fechar;
    QFrame *m_titleBand;
    QLabel *m_titulo;
    QWidget *m_body;
    bool m_shown = false;
};

} // namespace orvel::framework
