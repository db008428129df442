// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

class QStyle;

namespace orvel::app {

/// The program's pictures, drawn at run time so that no image files travel with it: the splash,
/// the logon background and its enter/exit pictures, the window icon and the toolbar icons.
class Artwork
{
public:
    static QPixmap splash();
    static QPixmap logonBackground(const QSize &size);
    /// The logon's enter (true) and exit (false) pictures.
    static QPixmap logonButton(bool enter);
    static QIcon windowIcon();

    /// Toolbar and menu icons by role.
    enum class Glyph {
        NovoProcesso,
        AlterarProcesso,
        Receber,
        Movimentar,
        Cancelar,
        Consultar,
        Relatorios,
        NovoDocumento,
        LiberarNumero,
        ReceberDocumento,
        MovimentarDocumento,
        CancelarDocumento,
        ConsultarDocumento,
        TrocarSenha,
        Sair,
        Ajuda
    };
    static QIcon icon(Glyph glyph);
};

} // namespace orvel::app
