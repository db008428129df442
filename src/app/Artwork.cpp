// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvel::app {

namespace {

// Shared by the seal, the splash and the logon background, so all three carry the same two
// colours.
const QColor kNavy(0x1f, 0x3a, 0x5f);
const QColor kGold(0xc9, 0xa2, 0x27);

// The court's seal: a navy disc with a gold ring and the letter O.
void paintSeal(QPainter &p, const QRectF &r)
{
    // The pen is 7% of the width and the disc is inset 5% each side, so the ring's outer half
    // (3.5%) stays inside r: on the splash's 130 px seal the pen is 9.1 px and the inset 6.5 px.
    p.setPen(QPen(kGold, r.width() * 0.07));
    p.setBrush(kNavy);
    p.drawEllipse(r.adjusted(r.width() * 0.05, r.width() * 0.05, -r.width() * 0.05, -r.width() * 0.05));
    QFont f(QStringLiteral("DejaVu Serif"));
    // The letter is half the seal's height: 65 px on the splash, 8 px on the 16 px window icon.
    f.setPixelSize(int(r.height() * 0.5));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("O"));
}

// A sheet of paper with a folded corner.
void paintSheet(QPainter &p, const QRectF &r, const QColor &fill)
{
    // The fold cuts the top-right corner at 45 degrees, both of its legs 30% of the width.
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
    // Three text lines sit below the fold, spaced by a 4.5th of the remaining height and 3 px in
    // from each side: for the 32 px icon's body (24 × 25.5), the fold is 7.2 and the lines about
    // 4.07 apart.
    for (int i = 1; i <= 3; ++i) {
        const qreal y = r.top() + fold + i * (r.height() - fold) / 4.5;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

// A folder (process file).
void paintFolder(QPainter &p, const QRectF &r)
{
    QPainterPath tab;
    // The tab is drawn first so the body, starting 15% down with the same pen and brush, covers
    // its lower half.
    tab.addRoundedRect(QRectF(r.left(), r.top(), r.width() * 0.45, r.height() * 0.3), 2, 2);
    p.setPen(QPen(QColor(0x7a, 0x5a, 0x12), 1.2));
    p.setBrush(QColor(0xe8, 0xb9, 0x3a));
    p.drawPath(tab);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.15, r.width(), r.height() * 0.85), 2, 2);
}

// A small badge in the lower right corner: a sign or an arrow.
void paintBadge(QPainter &p, const QRectF &area, const QColor &color, const QString &mark)
{
    // The badge is the lower-right square 55% of the area's size: in a 32 px icon r is 30 wide, so
    // the badge spans 16.5 px, from 14.5 to 31.
    const QRectF b(area.right() - area.width() * 0.55, area.bottom() - area.height() * 0.55,
                   area.width() * 0.55, area.height() * 0.55);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(color);
    p.drawEllipse(b);
    QFont f(QStringLiteral("DejaVu Sans"));
    // The mark is 80% of the badge's height, truncated to whole pixels (13 for a 16.5 px badge).
    f.setPixelSize(int(b.height() * 0.8));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(b, Qt::AlignCenter, mark);
}

QPixmap glyphPixmap(Artwork::Glyph g, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A 1 px margin around r keeps outlines off the pixmap's edge; the body takes the upper-left
    // 80% × 85%, and the badge overlaps its lower right.
    const QRectF r(1, 1, size - 2, size - 2);
    const QRectF body(r.left(), r.top(), r.width() * 0.8, r.height() * 0.85);
    const QColor green(0x2e, 0x7d, 0x32), blue(0x15, 0x65, 0xc0), red(0xc6, 0x28, 0x28),
        orange(0xef, 0x6c, 0x00), purple(0x6a, 0x1b, 0x9a);
    const QColor paper(0xff, 0xff, 0xff), paperDoc(0xe3, 0xf2, 0xfd);
    using G = Artwork::Glyph;
    // Each action keeps one badge colour and mark for the folder and the sheet, so a process icon
    // and its document counterpart differ only by the picture under the badge.
    switch (g) {
    case G::NovoProcesso:
        paintFolder(p, body);
        paintBadge(p, r, green, QStringLiteral("+"));
        break;
    case G::AlterarProcesso:
        paintFolder(p, body);
        paintBadge(p, r, orange, QStringLiteral("✎"));
        break;
    case G::Receber:
        paintFolder(p, body);
        paintBadge(p, r, green, QStringLiteral("↓"));
        break;
    case G::Movimentar:
        paintFolder(p, body);
        paintBadge(p, r, blue, QStringLiteral("→"));
        break;
    case G::Cancelar:
        paintFolder(p, body);
        paintBadge(p, r, red, QStringLiteral("×"));
        break;
    case G::Consultar:
        paintFolder(p, body);
        paintBadge(p, r, purple, QStringLiteral("?"));
        break;
    // Braces are needed because the case declares locals; the bars rise by 12% of the height each
    // (18%, 30%, 42%), stand 3 px above r's bottom and are 11% wide at 28%, 43% and 58% across.
    case G::Relatorios: {
        paintSheet(p, QRectF(r.left() + r.width() * 0.15, r.top(), r.width() * 0.7, r.height()), paper);
        p.setPen(Qt::NoPen);
        const QColor bars[] = {blue, green, orange};
        for (int i = 0; i < 3; ++i) {
            const qreal h = r.height() * (0.18 + 0.12 * i);
            p.setBrush(bars[i]);
            p.drawRect(
                QRectF(r.left() + r.width() * (0.28 + 0.15 * i), r.bottom() - 3 - h, r.width() * 0.11, h));
        }
        break;
    }
    case G::NovoDocumento:
        paintSheet(p, body, paperDoc);
        paintBadge(p, r, green, QStringLiteral("+"));
        break;
    case G::LiberarNumero:
        paintSheet(p, body, paperDoc);
        paintBadge(p, r, orange, QStringLiteral("#"));
        break;
    case G::ReceberDocumento:
        paintSheet(p, body, paperDoc);
        paintBadge(p, r, green, QStringLiteral("↓"));
        break;
    case G::MovimentarDocumento:
        paintSheet(p, body, paperDoc);
        paintBadge(p, r, blue, QStringLiteral("→"));
        break;
    case G::CancelarDocumento:
        paintSheet(p, body, paperDoc);
        paintBadge(p, r, red, QStringLiteral("×"));
        break;
    case G::ConsultarDocumento:
        paintSheet(p, body, paperDoc);
        paintBadge(p, r, purple, QStringLiteral("?"));
        break;
    // The pen grows with the icon (1.6 px at 16, 3.2 at 32); the ring fills the left 40%, the
    // shaft runs from its right edge at its centre height, and two teeth hang 18% and 14% down.
    case G::TrocarSenha: {
        // A key.
        p.setPen(QPen(QColor(0x8d, 0x6e, 0x00), size / 10.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(r.left() + 2, r.top() + r.height() * 0.3, r.width() * 0.4, r.height() * 0.4);
        p.drawEllipse(ring);
        const qreal y = ring.center().y();
        p.drawLine(QPointF(ring.right(), y), QPointF(r.right() - 1, y));
        p.drawLine(QPointF(r.right() - r.width() * 0.12, y),
                   QPointF(r.right() - r.width() * 0.12, y + r.height() * 0.18));
        p.drawLine(QPointF(r.right() - r.width() * 0.3, y),
                   QPointF(r.right() - r.width() * 0.3, y + r.height() * 0.14));
        break;
    }
    case G::Sair: {
        // An open door with an arrow.
        p.setPen(QPen(QColor(0x45, 0x45, 0x45), 1.5));
        p.setBrush(QColor(0xa1, 0x88, 0x7f));
        p.drawRect(QRectF(r.left() + 2, r.top() + 2, r.width() * 0.45, r.height() - 4));
        // The arrow starts at 40% across, inside the door's 45%-wide rectangle, and ends 2 px from
        // the right with two heads reaching back 22% of the width.
        p.setPen(QPen(red, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal y = r.center().y();
        p.drawLine(QPointF(r.left() + r.width() * 0.4, y), QPointF(r.right() - 2, y));
        p.drawLine(QPointF(r.right() - 2, y), QPointF(r.right() - r.width() * 0.22, y - r.height() * 0.18));
        p.drawLine(QPointF(r.right() - 2, y), QPointF(r.right() - r.width() * 0.22, y + r.height() * 0.18));
        break;
    }
    case G::Ajuda:
        // The area is widened so that its lower-right 55% square nearly fills r: 0.55 × 1.8 = 0.99
        // of r's width, starting 1% in from r's left edge.
        paintBadge(
            p,
            QRectF(r.left() - r.width() * 0.8, r.top() - r.height() * 0.8, r.width() * 1.8, r.height() * 1.8),
            blue, QStringLiteral("?"));
        break;
    }
    return pm;
}

} // namespace

// No transparent fill is needed, as the gradient paints every pixel; an 8 px kGold strip closes
// the bottom and the text starts right of the 130 px seal, at x 190.
QPixmap Artwork::splash()
{
    QPixmap pm(520, 300);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, kNavy.lighter(130));
    g.setColorAt(1, kNavy.darker(140));
    p.fillRect(pm.rect(), g);
    p.fillRect(QRect(0, pm.height() - 8, pm.width(), 8), kGold);
    paintSeal(p, QRectF(36, 70, 130, 130));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(190, 70, 320, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvel 2.5"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(16);
    p.setFont(sub);
    p.setPen(QColor(0xdd, 0xe6, 0xf0));
    p.drawText(QRect(192, 140, 320, 60), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Protocolo e acompanhamento de processos e documentos"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRect(20, 250, 480, 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Tribunal de Justiça — carregando..."));
    return pm;
}

// The seal sits in the 64 px top band with 8 px above and below (8 + 48 + 8), the title starts 74
// px in, and the 2 px frame is drawn 1 px inside so its whole stroke falls on the pixmap.
QPixmap Artwork::logonBackground(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0xf4, 0xf6, 0xfa));
    g.setColorAt(1, QColor(0xd9, 0xe2, 0xef));
    p.fillRect(pm.rect(), g);
    p.fillRect(QRect(0, 0, size.width(), 64), kNavy);
    p.fillRect(QRect(0, 64, size.width(), 4), kGold);
    paintSeal(p, QRectF(14, 8, 48, 48));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(24);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(74, 0, size.width() - 80, 64), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Orvel — Acesso"));
    p.setPen(QPen(kNavy, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return pm;
}

// A 40 px disc inset 2 px leaves room for its 2 px white outline; its fills are the values
// glyphPixmap names green and red, and the 4 px strokes draw a check mark or a cross.
QPixmap Artwork::logonButton(bool enter)
{
    QPixmap pm(44, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(enter ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28));
    p.drawEllipse(QRectF(2, 2, 40, 40));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (enter) {
        p.drawLine(QPointF(12, 23), QPointF(19, 30));
        p.drawLine(QPointF(19, 30), QPointF(32, 14));
    } else {
        p.drawLine(QPointF(14, 14), QPointF(30, 30));
        p.drawLine(QPointF(30, 14), QPointF(14, 30));
    }
    return pm;
}

QIcon Artwork::windowIcon()
{
    QIcon icon;
    for (int s : {16, 32, 48, 64}) {
        QPixmap pm(s, s);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paintSeal(p, QRectF(0, 0, s, s));
        // Ends the painter so the seal is fully drawn into the pixmap before the icon takes it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon Artwork::icon(Glyph glyph)
{
    QIcon icon;
    // Each size is drawn anew rather than scaled, so strokes and margins are computed for that
    // size; the icon picks among the three by the size asked for.
    for (int s : {16, 24, 32})
        icon.addPixmap(glyphPixmap(glyph, s));
    return icon;
}

} // namespace orvel::app
