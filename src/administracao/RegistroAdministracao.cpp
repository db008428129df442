// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroAdministracao.h"

#include "AlterarSenha.h"
#include "CadastrarUsuario.h"
#include "CommandRegistry.h"
#include "Configuracao.h"
#include "Juiz.h"
#include "Municipios.h"
#include "Setor.h"
#include "TipoAssunto.h"
#include "TipoDocumento.h"
#include "TipoMovimentacao.h"

namespace orvel::administracao {

void registerWindows(framework::CommandRegistry &registry)
{
    // Links each window class to a command name through the registry; the names are used exactly
    // as spelled, so changing a string changes the name the registry knows that window by.
    registry.registerWindow<TFormConfiguracao>(QStringLiteral("Configuracao1"));
    // "Municpio1" and the other strings are kept exactly as they are spelled here, because each
    // one is the key of its window.
    registry.registerWindow<TFormMunicipio>(QStringLiteral("Municpio1"));
    registry.registerWindow<TFormSetor>(QStringLiteral("Setor1"));
    registry.registerWindow<TFormCadastrarUsuario>(QStringLiteral("Usurios1"));
    registry.registerWindow<TFormJuiz>(QStringLiteral("Juiz1"));
    registry.registerWindow<TFormTipoAssunto>(QStringLiteral("TiposdeAssunto1"));
    registry.registerWindow<TFormTipoMovimentacao>(QStringLiteral("TiposdeMovimentao1"));
    registry.registerWindow<TFormTipoDocumento>(QStringLiteral("ipodeDocumento1"));
    // Gives the password-change window its own name next to the catalogue windows.
    registry.registerWindow<TFormAlterarSenha>(QStringLiteral("rocarSenha1"));
}

} // namespace orvel::administracao
