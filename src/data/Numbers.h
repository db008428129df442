// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvel::data {

class Connection;

/// A process number: the sequence's digits followed by the four-digit year, unpadded
/// (sequence 1234 in 2007 gives 12342007; 7 in 2009 gives 72009).
qlonglong composeProcessNumber(qlonglong sequence, int year);

/// A document number: counter + "/" + year + "-" + the sector's abbreviation ("123/2005-DIA").
QString composeDocumentNumber(qlonglong counter, int year, const QString &abbreviation);

/// Takes the next process number in one statement (increment and read together), so clerks who
/// register at the same moment never share a number. Returns 0 when tblsequencia has no row.
qlonglong takeProcessNumber(Connection &connection);

/// A document number taken for a sector.
struct DocumentNumber
{
    bool valid = false; ///< false when the sector has no configuration row
    qlonglong counter = 0;
    int year = 0;
    QString abbreviation;
    QString text; ///< composeDocumentNumber(counter, year, abbreviation)
};

/// Takes the sector's next document number: the configuration row's counter is advanced and read
/// back in one statement (a null counter gives 0 first). Run it inside the transaction that
/// inserts the document, so the number is given back if the insert fails.
DocumentNumber takeDocumentNumber(Connection &connection, int sectorId);

} // namespace orvel::data
