// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Code39.h"

#include <zint.h>

#include <memory>

namespace orvel::report {

// Each failure returns a Symbol whose error is set and whose bars stay empty, so isValid() is
// false; empty data is rejected before any zint symbol is created.
Code39::Symbol Code39::encode(const QString &data)
{
    Symbol result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("sem dados");
        return result;
    }
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol) {
        result.error = QStringLiteral("zint indisponível");
        return result;
    }
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    symbol->option_2 = 0; // no check character
    const QByteArray bytes = data.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), 0);
    // Return codes below ZINT_ERROR are zint warnings and still count as success, as long as a
    // vector with a positive width was produced.
    if (rc >= ZINT_ERROR || !symbol->vector || symbol->width <= 0) {
        result.error = QString::fromLatin1(symbol->errtxt);
        return result;
    }
    // Vector units per module depend on zint's scaling; normalise to modules.
    const double unit = double(symbol->vector->width) / double(symbol->width);
    result.modules = symbol->width;
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        result.bars.append({double(r->x) / unit, double(r->width) / unit});
    return result;
}

} // namespace orvel::report
