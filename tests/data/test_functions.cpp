// SPDX-License-Identifier: GPL-3.0-or-later
// The server functions that create protocols and automatic movements, seen through the views.

#include "DbFixture.h"
#include "ServerFunctions.h"

using namespace orvel::data;
using orvel::test::DbTest;

namespace {

constexpr int kProtocolo = 1344; // registering sector (protocol division)
// Sector that dispatches in these tests are sent to, and from which the before-receipt cases
// forward on to 1400.
constexpr int kDestino = 1356;
// Employee id given as the clerk on the registering side of most protocols in this suite.
constexpr int kClerk = 1002;

// Fixture with helpers that register a process the way the registration window does, and read its
// current state back through viewprocesso.
class ServerFunctionsTest : public DbTest
{
protected:
    // A new process as the registration window makes it: placeholder row, opening protocol
    // received at once by the registering sector, opening movement.
    int registerProcess(qlonglong number)
    {
        // The placeholder row fills the required columns with fixed dummy values ('  ', 'sn',
        // zeros). Only the protocol number and sector come from the caller.
        session->exec(
            QStringLiteral("insert into tblprocesso (intnumeroprotocolo, intorgaoid, dtaentrada, "
                           "inttipoassuntoid, intmunicipiocomarcaid, inttipodocumentoid, strobjeto, "
                           "strobservacao, strnumerodocumento, intsetorid) values (:n, 1, now(), 0, 1, "
                           "0, '  ', '  ', 'sn', :s)"),
            Params{{QStringLiteral("n"), number}, {QStringLiteral("s"), kProtocolo}});
        // The insert returns no key, so the id is read back by number and órgão 1. Each test
        // therefore passes a protocol number that no other test uses.
        const int id = session
                           ->scalar(QStringLiteral("select intprocessoid from tblprocesso where "
                                                   "intnumeroprotocolo = :n and intorgaoid = 1"),
                                    Params{{QStringLiteral("n"), number}})
                           .toInt();
        ProtocolArgs a;
        a.itemId = id;
        // The send time is read back from the stored dtaentrada rather than taken from the client
        // clock. That way the opening protocol's send equals the entry time at the server's own
        // precision.
        a.sent = When::at(
            session
                ->scalar(QStringLiteral("select dtaentrada from tblprocesso where intprocessoid = :i"),
                         Params{{QStringLiteral("i"), id}})
                .toDateTime());
        // Origin sector 123 and employee 0 have no catalogue rows.
        // RegistrationYieldsAReceivedOpeningProtocol checks that the view still returns the
        // process with empty origin names.
        a.originSector = 123;
        a.originEmployee = 0;
        // Giving a receipt time and the registering sector as destination creates the protocol
        // already received, which the tests read as status 2.
        a.received = When::now();
        a.destinationSector = kProtocolo;
        a.destinationEmployee = kClerk;
        a.movementType = 5;
        // The protocol is generated before the movement. The movement call takes no protocol id,
        // yet the tests expect the movement to carry the new protocol's intprotocoloid, so the
        // protocol must already exist.
        ServerFunctions::gerarProtocolo(*session, a);
        ServerFunctions::gerarMovimentacaoAutomatica(
            *session, id, 5, When::now(), QString::fromUtf8(ServerFunctions::AberturaProcesso), kProtocolo);
        return id;
    }

    // Current state of one process as the windows see it. The tests expect one row for a
    // registered id.
    Result process(int id)
    {
        return session->exec(QStringLiteral("select * from viewprocesso where intprocessoid = :i"),
                             Params{{QStringLiteral("i"), id}});
    }
};

TEST_F(ServerFunctionsTest, RegistrationYieldsAReceivedOpeningProtocol)
{
    // The modulo turns 9000012026 into 1000012026, which fits below the 2147483647 limit of a
    // 32-bit integer.
    const int id = registerProcess(9000012026LL % 2000000000);
    const Result p = process(id);
    ASSERT_EQ(p.rowCount(), 1); // sector 123 and employee 0 have no catalogue rows: still a row
    // The opening protocol was created with a receipt time, so its status is 2, not the pending 1.
    EXPECT_EQ(p.value(0, QStringLiteral("intstatusprotocoloid")).toInt(), 2);
    EXPECT_EQ(p.value(0, QStringLiteral("intsetororigemid")).toInt(), 123);
    EXPECT_TRUE(p.value(0, QStringLiteral("strsetororigem")).toString().isEmpty());
    EXPECT_TRUE(p.value(0, QStringLiteral("strfuncionarioorigem")).toString().isEmpty());
    EXPECT_EQ(p.value(0, QStringLiteral("intsetordestinoid")).toInt(), kProtocolo);
    EXPECT_FALSE(p.value(0, QStringLiteral("strsetordestino")).toString().isEmpty());
    EXPECT_FALSE(p.value(0, QStringLiteral("dtarecebimento")).isNull());

    // Registration makes exactly one movement: the automatic opening one, of type 5, with the
    // opening text. It points at the same protocol the view reports as current.
    const Result m = session->exec(QStringLiteral("select * from viewmovimentacao where intprocessoid = :i"),
                                   Params{{QStringLiteral("i"), id}});
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.value(0, QStringLiteral("inttipomovimentacaoid")).toInt(), 5);
    EXPECT_EQ(m.value(0, QStringLiteral("strmovimentacao")).toString(),
              QString::fromUtf8(ServerFunctions::AberturaProcesso));
    EXPECT_EQ(m.value(0, QStringLiteral("intprotocoloid")), p.value(0, QStringLiteral("intprotocoloid")));
    EXPECT_TRUE(m.value(0, QStringLiteral("bolautomatica")).toBool());

    // The reference row ties the process to both its current protocol and its current movement,
    // and registration must leave exactly one such row.
    const Result ref =
        session->exec(QStringLiteral("select * from tblprocessoreferencia where intprocessoid = :i"),
                      Params{{QStringLiteral("i"), id}});
    ASSERT_EQ(ref.rowCount(), 1);
    EXPECT_EQ(ref.value(0, QStringLiteral("intprotocoloid")), p.value(0, QStringLiteral("intprotocoloid")));
    EXPECT_EQ(ref.value(0, QStringLiteral("intmovimentacaoid")),
              m.value(0, QStringLiteral("intmovimentacaoid")));
}

TEST_F(ServerFunctionsTest, DispatchReceiptCancellationAndReissue)
{
    const int id = registerProcess(777012026LL);
    // Dispatch: status 1, no receipt time, the newest protocol even within the same second.
    ProtocolArgs send;
    // No receipt time and a different destination make this a pending dispatch. It is sent in the
    // same second as the opening protocol, yet it must still win as the newest.
    send.itemId = id;
    send.sent = When::now();
    send.originSector = kProtocolo;
    send.originEmployee = kClerk;
    send.received = When::null();
    send.destinationSector = kDestino;
    send.movementType = 5;
    ServerFunctions::gerarProtocolo(*session, send);
    Result p = process(id);
    EXPECT_EQ(p.value(0, QStringLiteral("intstatusprotocoloid")).toInt(), 1);
    EXPECT_TRUE(p.value(0, QStringLiteral("dtarecebimento")).isNull());
    EXPECT_EQ(p.value(0, QStringLiteral("intsetordestinoid")).toInt(), kDestino);
    // The dispatch id is kept so the cancellation step can show that the current protocol moved on
    // from it.
    const int sent = p.value(0, QStringLiteral("intprotocoloid")).toInt();

    // Cancellation: status 3 on the dispatch, a type-7 protocol back to the same sector, received.
    session->exec(QStringLiteral("update tblprotocolo set intstatusprotocoloid = 3 where "
                                 "intprotocoloid = :p and intstatusprotocoloid = 1"),
                  Params{{QStringLiteral("p"), sent}});
    // Protocol returning the process to the registering sector, received at once, so the view must
    // show status 2 at kProtocolo.
    ProtocolArgs back;
    back.itemId = id;
    back.sent = When::now();
    back.originSector = kProtocolo;
    back.originEmployee = kClerk;
    back.received = When::now();
    back.destinationSector = kProtocolo;
    back.destinationEmployee = kClerk;
    back.movementType = 7;
    ServerFunctions::gerarProtocolo(*session, back);
    p = process(id);
    EXPECT_NE(p.value(0, QStringLiteral("intprotocoloid")).toInt(), sent);
    EXPECT_EQ(p.value(0, QStringLiteral("intstatusprotocoloid")).toInt(), 2);
    EXPECT_EQ(p.value(0, QStringLiteral("intsetordestinoid")).toInt(), kProtocolo);
    // The protocol that is newest by dtaenvio must be the one viewprocesso reports, so the view
    // picks the latest send time.
    const Result newest = session->exec(QStringLiteral("select intprotocoloid from tblprotocolo where "
                                                       "intprocessoid = :i order by dtaenvio desc limit 1"),
                                        Params{{QStringLiteral("i"), id}});
    EXPECT_EQ(newest.value(0, 0), p.value(0, QStringLiteral("intprotocoloid")));
    // Three protocols remain: the opening one, the cancelled dispatch (kept with status 3, not
    // deleted) and the return.
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select count(*) from viewprotocolo where intprocessoid = :i"),
                           Params{{QStringLiteral("i"), id}})
                  .toInt(),
              3);
}

TEST_F(ServerFunctionsTest, MovementTypeSetsTheProcessStatus)
{
    const int id = registerProcess(778012026LL);
    // Picks the lowest-numbered non-automatic movement type that sets a process status. The
    // assertion stops the test with a clear message if the demo catalogue has none.
    const Result type = session->exec(
        QStringLiteral("select inttipomovimentacaoid, intstatusprocessoid from tbltipomovimentacao where "
                       "intstatusprocessoid > 0 and not bolautomatica order by 1 limit 1"));
    ASSERT_EQ(type.rowCount(), 1) << "the catalogue needs a movement type that sets a status";
    // The movement is attached to the process's current protocol, read from the view.
    const int protocol = process(id).value(0, QStringLiteral("intprotocoloid")).toInt();
    // Only tblmovimentacao is written here. Any change in the process status read next must
    // therefore be derived on the server from the movement type.
    session->exec(
        QStringLiteral("insert into tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, "
                       "strmovimentacao, intsetorid, intprotocoloid, intjuizid, dtaprazo) values (:p, :t, "
                       "now(), :s, :setor, :prot, 0, null)"),
        Params{{QStringLiteral("p"), id},
               {QStringLiteral("t"), type.value(0, 0)},
               {QStringLiteral("s"), QStringLiteral("Juntada de petição d'Ávila")},
               {QStringLiteral("setor"), kProtocolo},
               {QStringLiteral("prot"), protocol}});
    const Result p = process(id);
    EXPECT_EQ(p.value(0, QStringLiteral("intstatusprocessoid")), type.value(0, 1));
    EXPECT_FALSE(p.value(0, QStringLiteral("strstatusprocesso")).toString().isEmpty());
    // Movements are ordered by date and then by id, both descending, so two movements in the same
    // instant still give one definite latest row. The accented text with an apostrophe must come
    // back unchanged.
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select strmovimentacao from viewmovimentacao where "
                                          "intprocessoid = :p order by dtamovimentacao desc, "
                                          "intmovimentacaoid desc limit 1"),
                           Params{{QStringLiteral("p"), id}})
                  .toString(),
              QStringLiteral("Juntada de petição d'Ávila"));
}

TEST_F(ServerFunctionsTest, DocumentProtocolsAndMovements)
{
    // The document type is the smallest id flagged boldocumento, so the test does not depend on
    // one fixed id in the catalogue.
    session->exec(
        QStringLiteral(
            "insert into tbldocumento (strnumerodocumento, dtacriacao, inttipodocumentoid, "
            "intmunicipiocomarcaid, intstatusdocumentoid, strobservacao, bolsegredo, intsetorid, "
            "intorgaoid, txtdocumento, strtitulo, intdocumentotipoassuntoid) values ('9999/2026-TST', "
            "GetDate(), (select min(inttipodocumentoid) from tbltipodocumento where boldocumento), 1, 1, "
            "'obs', 'N', :s, 1, '{\\rtf1 teste}', 'OFÍCIO DE TESTE', 0)"),
        Params{{QStringLiteral("s"), kProtocolo}});
    // CURRVAL gives the id the insert just drew in this same session. It works only after that
    // insert has advanced the sequence here.
    const int id =
        session->scalar(QStringLiteral("SELECT CURRVAL('tbldocumento_intdocumentoid_seq')")).toInt();
    ASSERT_GT(id, 0);
    // Unlike a process, the document's automatic movement is made before its first protocol.
    ServerFunctions::gerarDocumentoMovimentacaoAutomatica(
        *session, id, 5, When::now(), QString::fromUtf8(ServerFunctions::CadastroDocumento), kProtocolo);
    ProtocolArgs send;
    send.itemId = id;
    send.originSector = kProtocolo;
    send.originEmployee = kClerk;
    send.destinationSector = kDestino;
    send.movementType = 1;
    // sent and received are left at ProtocolArgs' own values. The checks below expect a pending
    // dispatch (status 1) with no receipt time.
    ServerFunctions::gerarDocumentoProtocolo(*session, send);

    const Result d = session->exec(QStringLiteral("select * from viewdocumento where intdocumentoid = :i"),
                                   Params{{QStringLiteral("i"), id}});
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.value(0, QStringLiteral("intstatusprotocoloid")).toInt(), 1);
    EXPECT_EQ(d.value(0, QStringLiteral("intsetordestinoid")).toInt(), kDestino);
    EXPECT_EQ(d.value(0, QStringLiteral("strtitulo")).toString(), QStringLiteral("OFÍCIO DE TESTE"));
    EXPECT_EQ(session
                  ->scalar(QStringLiteral(
                               "select count(*) from viewdocumentomovimentacao where intdocumentoid = :i"),
                           Params{{QStringLiteral("i"), id}})
                  .toInt(),
              1);
    // The latest protocol by dtaenvio must be pending and be the one viewdocumento reports as
    // current.
    const Result latest =
        session->exec(QStringLiteral("select * from tbldocumentoprotocolo where intdocumentoid = "
                                     ":intdocumentoid order by dtaenvio desc limit 1"),
                      Params{{QStringLiteral("intdocumentoid"), id}});
    ASSERT_EQ(latest.rowCount(), 1);
    EXPECT_TRUE(latest.value(0, QStringLiteral("dtarecebimento")).isNull());
    EXPECT_EQ(d.value(0, QStringLiteral("intdocumentoprotocoloid")),
              latest.value(0, QStringLiteral("intdocumentoprotocoloid")));
}

} // namespace

namespace {

// A protocol dispatched with a time before the receipt that brought the item to the sector (a
// clerk back-dating the movement) still comes after that receipt: it is the newest protocol, and
// the item is not seen leaving the sector before it arrived. Processes and documents alike.
class DispatchBeforeReceiptTest : public ServerFunctionsTest
{
protected:
    // Inserts a document with only the required columns and returns its id through the sequence's
    // CURRVAL in the same session.
    int registerDocument(const QString &number)
    {
        session->exec(QStringLiteral(
                          "insert into tbldocumento (strnumerodocumento, dtacriacao, inttipodocumentoid, "
                          "intmunicipiocomarcaid, intstatusdocumentoid, bolsegredo, intsetorid, intorgaoid, "
                          "strtitulo, intdocumentotipoassuntoid) values (:n, GetDate(), 1, 1, 1, 'N', :s, 1, "
                          "'OFÍCIO', 0)"),
                      Params{{QStringLiteral("n"), number}, {QStringLiteral("s"), kProtocolo}});
        return session->scalar(QStringLiteral("SELECT CURRVAL('tbldocumento_intdocumentoid_seq')")).toInt();
    }
};

TEST_F(DispatchBeforeReceiptTest, NewProtocolComesAfterTheLatestReceipt)
{
    // Each case sets the second dispatch's requested send time relative to the first dispatch's
    // receipt. movedPastReceipt says whether the server must push that time just past the receipt.
    // From the cases, offsets of -3600 and 0 are moved and +3600 is kept.
    struct Case
    {
        const char *what;
        bool document;
        int secondsAfterReceipt; // send time of the next dispatch, relative to the receipt
        bool movedPastReceipt;
    } cases[] = {
        {"process dispatched an hour before its receipt", false, -3600, true},
        {"process dispatched at the very moment of its receipt", false, 0, true},
        {"process dispatched an hour after its receipt", false, 3600, false},
        {"document dispatched an hour before its receipt", true, -3600, true},
        {"document dispatched an hour after its receipt", true, 3600, false},
    };
    // The serial keeps numbers unique across cases: processes get 880000001 upward and documents
    // get "1/2026-RCB" upward.
    int serial = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++serial;
        const QString table =
            c.document ? QStringLiteral("tbldocumentoprotocolo") : QStringLiteral("tblprotocolo");
        const QString key = c.document ? QStringLiteral("intdocumentoid") : QStringLiteral("intprocessoid");
        // Drops "tbl" from the table name. "tblprotocolo" gives intprotocoloid and
        // "tbldocumentoprotocolo" gives intdocumentoprotocoloid.
        const QString protocolKey = QStringLiteral("int") + table.mid(3) + QStringLiteral("id");
        const int id = c.document ? registerDocument(QStringLiteral("%1/2026-RCB").arg(serial))
                                  : registerProcess(880000000LL + serial);
        // No receipt time and no destination employee are set, so every dispatch made here is
        // pending.
        const auto dispatch = [&](const When &sent, int from, int to) {
            ProtocolArgs a;
            a.itemId = id;
            a.sent = sent;
            a.originSector = from;
            a.originEmployee = kClerk;
            a.destinationSector = to;
            a.movementType = 1;
            if (c.document)
                ServerFunctions::gerarDocumentoProtocolo(*session, a);
            else
                ServerFunctions::gerarProtocolo(*session, a);
        };
        // Same query shape for both tables. Column 0 of its row is taken as the protocol key
        // below.
        const auto newest = [&] {
            return session->exec(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + key
                                     + QStringLiteral(" = :i order by dtaenvio desc limit 1"),
                                 Params{{QStringLiteral("i"), id}});
        };

        // To 1356, received there two hours after it was sent.
        dispatch(When::now(), kProtocolo, kDestino);
        const int first = newest().value(0, 0).toInt();
        // Simulates the receipt at kDestino by employee 1004, two hours after the send. The
        // arithmetic is done on the server, so the stored value is exact.
        session->exec(QStringLiteral("update ") + table
                          + QStringLiteral(" set intstatusprotocoloid = 2, intfuncionariodestinoid = 1004, "
                                           "dtarecebimento = dtaenvio + interval '2 hours' where ")
                          + protocolKey + QStringLiteral(" = :p"),
                      Params{{QStringLiteral("p"), first}});
        // The receipt time is read back because it was computed on the server and the client never
        // held it.
        const QDateTime receipt =
            session
                ->scalar(QStringLiteral("select dtarecebimento from ") + table + QStringLiteral(" where ")
                             + protocolKey + QStringLiteral(" = :p"),
                         Params{{QStringLiteral("p"), first}})
                .toDateTime();
        ASSERT_TRUE(receipt.isValid());

        // Then on to 1400.
        const QDateTime asked = receipt.addSecs(c.secondsAfterReceipt);
        // Forwarded from kDestino on to sector 1400, as a second pending dispatch.
        dispatch(When::at(asked), kDestino, 1400);
        const Result last = newest();
        ASSERT_EQ(last.rowCount(), 1);
        EXPECT_NE(last.value(0, 0).toInt(), first);
        EXPECT_EQ(last.value(0, QStringLiteral("intsetordestinoid")).toInt(), 1400);
        EXPECT_EQ(last.value(0, QStringLiteral("intstatusprotocoloid")).toInt(), 1);
        // When moved, the stored send time must be strictly after the receipt and less than a
        // millisecond later.
        if (c.movedPastReceipt) {
            // Compared on the server: the step is one microsecond, below a QDateTime's precision.
            EXPECT_TRUE(
                session
                    ->scalar(QStringLiteral(
                                 "select l.dtaenvio > f.dtarecebimento and l.dtaenvio - f.dtarecebimento "
                                 "< interval '1 millisecond' from ")
                                 + table + QStringLiteral(" l, ") + table + QStringLiteral(" f where l.")
                                 + protocolKey + QStringLiteral(" = :l and f.") + protocolKey
                                 + QStringLiteral(" = :f"),
                             Params{{QStringLiteral("l"), last.value(0, 0)}, {QStringLiteral("f"), first}})
                    .toBool());
        } else {
            // When the requested time is already after the receipt, it is stored exactly as asked.
            EXPECT_EQ(last.value(0, QStringLiteral("dtaenvio")).toDateTime(), asked);
        }
        // The current state the windows read follows the new protocol.
        const QString view = c.document ? QStringLiteral("viewdocumento") : QStringLiteral("viewprocesso");
        const QString current =
            c.document ? QStringLiteral("intdocumentoprotocoloid") : QStringLiteral("intprotocoloid");
        EXPECT_EQ(session->scalar(QStringLiteral("select ") + current + QStringLiteral(" from ") + view
                                      + QStringLiteral(" where ") + key + QStringLiteral(" = :i"),
                                  Params{{QStringLiteral("i"), id}}),
                  last.value(0, 0));
    }
}

} // namespace
