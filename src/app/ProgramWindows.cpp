// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindows.h"

#include "CommandRegistry.h"

// Each subsystem's windows are registered when its library is part of the build.
#if __has_include("TipoAssunto.h")
#define ORVEL_HAVE_ADMINISTRACAO 1
#include "AlterarSenha.h"
#include "CadastrarUsuario.h"
#include "Configuracao.h"
#include "Juiz.h"
#include "Municipios.h"
#include "Setor.h"
#include "TipoAssunto.h"
#include "TipoDocumento.h"
#include "TipoMovimentacao.h"
#endif

namespace orvel::app {

void registerProgramWindows(CommandRegistry &registry)
{
#ifdef ORVEL_HAVE_ADMINISTRACAO
    using namespace orvel::administracao;
    registry.registerWindow<TFormConfiguracao>(QStringLiteral("Configuracao1"));
    registry.registerWindow<TFormMunicipio>(QStringLiteral("Municpio1"));
    registry.registerWindow<TFormSetor>(QStringLiteral("Setor1"));
    registry.registerWindow<TFormCadastrarUsuario>(QStringLiteral("Usurios1"));
    registry.registerWindow<TFormJuiz>(QStringLiteral("Juiz1"));
    registry.registerWindow<TFormTipoAssunto>(QStringLiteral("TiposdeAssunto1"));
    registry.registerWindow<TFormTipoMovimentacao>(QStringLiteral("TiposdeMovimentao1"));
    registry.registerWindow<TFormTipoDocumento>(QStringLiteral("ipodeDocumento1"));
    registry.registerWindow<TFormAlterarSenha>(QStringLiteral("rocarSenha1"));
#else
    Q_UNUSED(registry);
#endif
}

} // namespace orvel::app
