// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandRegistry.h"

namespace orvel::framework {

CommandRegistry &CommandRegistry::instance()
{
    // A function-local static, built on the first call, so the whole program shares one registry.
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::registerWindow(const QString &menuItem, WindowFactory factory)
{
    // Registering a name that is already known replaces the earlier factory.
    m_windows[menuItem] = std::move(factory);
}

void CommandRegistry::registerChooser(const QString &className, ChooserFactory factory)
{
    m_choosers[className] = std::move(factory);
}

void CommandRegistry::registerSummary(const QString &className, SummaryFactory factory)
{
    m_summaries[className] = std::move(factory);
}

std::unique_ptr<QDialog> CommandRegistry::createWindow(const QString &menuItem, QWidget *parent,
                                                       Sessao &s) const
{
    const auto it = m_windows.find(menuItem);
    if (it == m_windows.end())
        return nullptr;
    // The factory returns a raw pointer; wrapping it here hands ownership of the new window to the
    // caller.
    return std::unique_ptr<QDialog>(it->second(parent, s));
}

Chooser CommandRegistry::createChooser(const QString &className, QWidget *parent, Sessao &s) const
{
    const auto it = m_choosers.find(className);
    // An unregistered name gives a default Chooser with a null window and empty functions; calling
    // those functions would throw std::bad_function_call.
    return it == m_choosers.end() ? Chooser{} : it->second(parent, s);
}

Summary CommandRegistry::createSummary(const QString &className, QWidget *parent, Sessao &s) const
{
    const auto it = m_summaries.find(className);
    // As with choosers, an unknown name gives an empty Summary.
    return it == m_summaries.end() ? Summary{} : it->second(parent, s);
}

void CommandRegistry::clear()
{
    m_windows.clear();
    m_choosers.clear();
    m_summaries.clear();
}

} // namespace orvel::framework
