// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Session.h"

#include <QDialog>
#include <QString>

#include <concepts>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace orvel::framework {

/// Creates the window of a command; the main window shows it modally and releases it.
using WindowFactory = std::function<QDialog *(QWidget *parent, Sessao &sessao)>;

/// A choice window of the choose-then-act loops, as the loops see it: the chosen id (negative
/// for none) and the flag that only the window's close button sets.
struct Chooser
{
    std::unique_ptr<QDialog> window;
    std::function<qlonglong()> chosenId;
    std::function<bool()> closed;
};
using ChooserFactory = std::function<Chooser(QWidget *parent, Sessao &sessao)>;

/// A summary window of the consultation loops: load(id) runs its query for the id and tells
/// whether a row came back (only then is it shown).
struct Summary
{
    std::unique_ptr<QDialog> window;
    std::function<bool(qlonglong id)> load;
};
using SummaryFactory = std::function<Summary(QWidget *parent, Sessao &sessao)>;

/// A window class the registry can create by itself: a dialog made from its owner and the session.
template<class T>
concept SessionWindow = std::derived_from<T, QDialog> && std::constructible_from<T, QWidget *, Sessao &>;
/// A choice window: `qlonglong chosenId() const` and `bool closedFlag() const`.
template<class T>
concept ChoiceWindow = SessionWindow<T> && requires(const T &t)
{
    {
        t.chosenId()
        } -> std::convertible_to<qlonglong>;
    {
        t.closedFlag()
        } -> std::convertible_to<bool>;
};
/// A summary window: `bool openRecord(qlonglong id)` runs its query and tells whether it found a row.
template<class T>
concept SummaryWindow = SessionWindow<T> && requires(T &t, qlonglong id)
{
    {
        t.openRecord(id)
        } -> std::convertible_to<bool>;
};

/// Where the windows of the program plug into the main window. Commands are known by the object
/// name of their menu item ("CadastrarProcesso1", "Municpio1" ...); the choice and summary windows
/// of the loops by their class names (ChooserProcesso ...). The main window's menus, toolbar and
/// gating exist whether or not a window is registered; a command without one says
/// notAvailableMessage().
///
///     CommandRegistry::instance().registerWindow<TFormMunicipio>("Municpio1");
///     CommandRegistry::instance().registerChooser<TFormEscolherProcesso>(CommandRegistry::ChooserProcesso);
class CommandRegistry
{
public:
    static constexpr auto ChooserProcesso = "TFormEscolherProcesso";
    static constexpr auto ChooserDocumento = "TFormEscolherDocumento";
    static constexpr auto SummaryProcesso = "TFormResumoProcesso";
    static constexpr auto SummaryDocumento = "TFormResumoDocumento";
    /// The printed process sheet: a summary whose window is the sheet's print preview.
    static constexpr auto ReportProcesso = "TFormRelatorioProcesso";

    static CommandRegistry &instance();
    static QString notAvailableMessage()
    {
        return QStringLiteral("Função ainda não disponível nesta versão.");
    }

    void registerWindow(const QString &menuItem, WindowFactory factory);
    template<SessionWindow T>
    void registerWindow(const QString &menuItem)
    {
        registerWindow(menuItem, [](QWidget *parent, Sessao &s) -> QDialog * { return new T(parent, s); });
    }

    void registerChooser(const QString &className, ChooserFactory factory);
    template<ChoiceWindow T>
    void registerChooser(const QString &className)
    {
        registerChooser(className, [](QWidget *parent, Sessao &s) {
            auto *w = new T(parent, s);
            return Chooser{std::unique_ptr<QDialog>(w), [w] { return qlonglong(w->chosenId()); },
                           [w] { return bool(w->closedFlag()); }};
        });
    }

    void registerSummary(const QString &className, SummaryFactory factory);
    template<SummaryWindow T>
    void registerSummary(const QString &className)
    {
        registerSummary(className, [](QWidget *parent, Sessao &s) {
            auto *w = new T(parent, s);
            return Summary{std::unique_ptr<QDialog>(w),
                           [w](qlonglong id) { return bool(w->openRecord(id)); }};
        });
    }

    bool hasWindow(const QString &menuItem) const { return m_windows.count(menuItem) > 0; }
    bool hasChooser(const QString &className) const { return m_choosers.count(className) > 0; }
    bool hasSummary(const QString &className) const { return m_summaries.count(className) > 0; }

    /// A new window for the command, or nullptr when none is registered.
    std::unique_ptr<QDialog> createWindow(const QString &menuItem, QWidget *parent, Sessao &s) const;
    /// Empty window when none is registered.
    Chooser createChooser(const QString &className, QWidget *parent, Sessao &s) const;
    Summary createSummary(const QString &className, QWidget *parent, Sessao &s) const;

    /// Forgets every registration (tests).
    void clear();

private:
    std::map<QString, WindowFactory> m_windows;
    std::map<QString, ChooserFactory> m_choosers;
    std::map<QString, SummaryFactory> m_summaries;
};

} // namespace orvel::framework
