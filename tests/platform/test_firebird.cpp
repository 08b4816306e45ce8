/*
 * Exercises the Firebird wrapper on real database files in a temporary folder. initTestCase
 * creates main.fdb with a table T that has one column of each type, detaches, and attaches again
 * into m_db, which the slots then share. Slots that write end by rolling back, deleting their rows
 * or dropping their transaction, so T is empty again for the next slot. Later counts rely on that,
 * and on QtTest running slots in declaration order. Besides value round trips, the slots check the
 * Windows-1252 helpers, refused values, engine error texts, transaction endings, statement reuse,
 * cursors after commit and detach.
 */
#include "platform/firebird/firebird.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kt::fb;

namespace {

// The same user and password serve to create a database and to attach to one.
const CreateParams kCreate{QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};
const ConnectParams kConnect{QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};

// Each byte value 0 to 255 in order, repeated; 200 repeats give 51200 bytes.
QByteArray allBytes(int repeat)
{
    QByteArray b;
    for (int r = 0; r < repeat; ++r)
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
    return b;
}

// First column of the first row as an integer, or -1 when the query returns no row.
qint64 scalar(Attachment& db, Transaction& tx, const QString& sql)
{
    auto rs = db.prepare(tx, sql)->open(tx);
    if (!rs->next())
        return -1;
    return rs->integer(0);
}

}  // namespace

class TestFirebird : public QObject {
    Q_OBJECT

private:
    // Holds every database file of the run; it is removed with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<Attachment> m_db;

    QString file(const QString& name) const { return m_dir.filePath(name); }
    // The WHERE text is appended after "FROM T "; the transaction only reads and is dropped on
    // return.
    qint64 count(const QString& where = QString())
    {
        auto tx = m_db->startTransaction();
        return scalar(*m_db, *tx, QStringLiteral("SELECT COUNT(*) FROM T ") + where);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Creating, detaching and attaching again by path shows a created database can be
        // reopened.
        auto created = Attachment::create(file(QStringLiteral("main.fdb")), kCreate);
        {
            auto tx = created->startTransaction();
            created->executeImmediate(*tx, QStringLiteral(
                "CREATE TABLE T (ID INTEGER, I INTEGER, S SMALLINT, BI BIGINT, F FLOAT, N NUMERIC(9,2), "
                "D DATE, TS TIMESTAMP, V VARCHAR(40), C CHAR(5), TX BLOB SUB_TYPE 1, BN BLOB SUB_TYPE 0)"));
            // Committed so the table exists for the attachment opened below.
            tx->commit();
        }
        created->detach();
        QVERIFY(!created->isAttached());

        m_db = Attachment::attach(file(QStringLiteral("main.fdb")), kConnect);
        QVERIFY(m_db->isAttached());
        QCOMPARE(m_db->path(), file(QStringLiteral("main.fdb")));
    }

    void cleanupTestCase() { m_db.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");

        // 40000 é and "end": 40003 characters, each one byte in Windows-1252.
        const QString longText = QString(40000, QChar(0xE9)) + QStringLiteral("end");
        // Integer columns come back as qint64 whatever was bound; the type is compared in
        // roundTrip.
        QTest::newRow("integer") << "I" << QVariant(-42) << QVariant(qint64(-42));
        QTest::newRow("integer null") << "I" << QVariant() << QVariant();
        // Text is trimmed and parsed: " 123 " stores 123.
        QTest::newRow("integer from text") << "I" << QVariant(QStringLiteral(" 123 ")) << QVariant(qint64(123));
        QTest::newRow("smallint min") << "S" << QVariant(-32768) << QVariant(qint64(-32768));
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a path through double would
        // read back 9007199254740992.
        QTest::newRow("bigint beyond double") << "BI" << QVariant(qint64(9007199254740993)) << QVariant(qint64(9007199254740993));
        QTest::newRow("float") << "F" << QVariant(1.5) << QVariant(1.5);
        // NUMERIC(9,2) comes back as a double.
        QTest::newRow("numeric") << "N" << QVariant(12.34) << QVariant(12.34);
        QTest::newRow("numeric from text") << "N" << QVariant(QStringLiteral("-0.05")) << QVariant(-0.05);
        QTest::newRow("date") << "D" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
        // An invalid QDate binds as null.
        QTest::newRow("date null") << "D" << QVariant(QDate()) << QVariant();
        // The 120 milliseconds must survive the timestamp.
        QTest::newRow("timestamp") << "TS" << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 120)))
                                   << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 120)));
        QTest::newRow("varchar accents") << "V" << QVariant(QStringLiteral("Peugeot 206 Coupé")) << QVariant(QStringLiteral("Peugeot 206 Coupé"));
        QTest::newRow("varchar umlaut") << "V" << QVariant(QStringLiteral("Citroën")) << QVariant(QStringLiteral("Citroën"));
        const QString windows = QStringLiteral("5 € œ Œ Ÿ Š š Ž ž ‚ „ … ‘ ’ “ ” – — ™");
        QTest::newRow("varchar Windows-1252") << "V" << QVariant(windows) << QVariant(windows);
        QTest::newRow("text blob Windows-1252") << "TX" << QVariant(windows + longText) << QVariant(windows + longText);
        // Bytes 0x80-0x9F as the older program wrote them read as its letters.
        QTest::newRow("bytes of the older program") << "V" << QVariant(QByteArray("\x80 \x9c\x8c \x93ok\x94 \x96"))
                                                     << QVariant(QStringLiteral("€ œŒ “ok” –"));
        QTest::newRow("varchar full") << "V" << QVariant(QString(40, QLatin1Char('x'))) << QVariant(QString(40, QLatin1Char('x')));
        QTest::newRow("varchar empty") << "V" << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
        // A number bound to VARCHAR is stored as its text.
        QTest::newRow("varchar from number") << "V" << QVariant(2024) << QVariant(QStringLiteral("2024"));
        QTest::newRow("varchar null") << "V" << QVariant() << QVariant();
        // A null QString stores null, while the empty string above stays "".
        QTest::newRow("varchar null string") << "V" << QVariant(QString()) << QVariant();
        // CHAR(5) pads "ab" with three spaces, and reading keeps them.
        QTest::newRow("char keeps padding") << "C" << QVariant(QStringLiteral("ab")) << QVariant(QStringLiteral("ab   "));
        QTest::newRow("text blob multi-segment") << "TX" << QVariant(longText) << QVariant(longText);
        QTest::newRow("binary blob all bytes") << "BN" << QVariant(allBytes(200)) << QVariant(allBytes(200));
        QTest::newRow("binary blob null") << "BN" << QVariant() << QVariant();
    }

    void roundTrip()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);

        auto tx = m_db->startTransaction();
        // The column name is spliced into the SQL text; only the value is a parameter.
        auto insert = m_db->prepare(*tx, QStringLiteral("INSERT INTO T (ID, %1) VALUES (1, ?)").arg(column));
        QCOMPARE(insert->parameterCount(), 1);
        QCOMPARE(insert->execute(*tx, {stored}), 1);

        auto rs = m_db->prepare(*tx, QStringLiteral("SELECT %1 FROM T WHERE ID = 1").arg(column))->open(*tx);
        QVERIFY(rs->next());
        const QVariant actual = rs->value(0);
        // A null column must read as an invalid QVariant, and only then.
        QCOMPARE(rs->isNull(0), !expected.isValid());
        QCOMPARE(actual.metaType(), expected.metaType());
        QCOMPARE(actual, expected);
        QVERIFY(!rs->next());
        // The result set is dropped before its transaction ends.
        rs.reset();
        // Rolled back so the next row again finds T without ID 1.
        tx->rollback();
    }

    void windows1252Boundary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");     // empty with refused characters
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("empty") << QString() << QByteArray() << QStringList();
        QTest::newRow("y diaeresis U+00FF") << QStringLiteral("ÿ") << QByteArray("\xff") << QStringList();
        QTest::newRow("euro and oe") << QStringLiteral("5 € œ") << QByteArray("5 \x80 \x9c") << QStringList();
        QTest::newRow("quotes, dashes, trade mark")
            << QStringLiteral("‚„…‘’“”–—™") << QByteArray("\x82\x84\x85\x91\x92\x93\x94\x96\x97\x99") << QStringList();
        QTest::newRow("S Z Y with caron and diaeresis")
            << QStringLiteral("ŠšŽžŸ") << QByteArray("\x8a\x9a\x8e\x9e\x9f") << QStringList();
        // 0x81 has no letter in Windows-1252; it round-trips as the code point of the same number.
        QTest::newRow("byte left undefined") << QString(QChar(0x81)) << QByteArray("\x81") << QStringList();
        // U+0080 is refused because byte 0x80 already means €; storing it would read back as the
        // euro sign.
        QTest::newRow("control char whose byte is the euro") << QString(QChar(0x80)) << QByteArray()
                                                             << QStringList{QString(QChar(0x80))};
        QTest::newRow("A macron U+0100") << QStringLiteral("Ā") << QByteArray() << QStringList{QStringLiteral("Ā")};
        // "Ω" appears twice but is listed once: refused characters are listed once each, in
        // first-seen order.
        QTest::newRow("Greek") << QStringLiteral("Ωmega Ω α") << QByteArray()
                               << QStringList{QStringLiteral("Ω"), QStringLiteral("α")};
        // The emoji, two UTF-16 units, is listed as one character.
        QTest::newRow("emoji") << QStringLiteral("car 🚗 €") << QByteArray() << QStringList{QStringLiteral("🚗")};
    }

    void windows1252Boundary()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, refused);
        QCOMPARE(fitsWindows1252(text), refused.isEmpty());
        QCOMPARE(unstorableCharacters(text), refused);
        if (refused.isEmpty()) {
            QCOMPARE(toWindows1252OrThrow(text), bytes);
            QCOMPARE(fromWindows1252(bytes), text);
        } else {
            try {
                toWindows1252OrThrow(text);
                QFAIL("expected TextEncodingError");
            } catch (const TextEncodingError& e) {
                QCOMPARE(e.text(), text);
                QVERIFY(e.message().contains(text));
                // The message ends with the refused characters joined by spaces.
                QVERIFY(e.message().endsWith(refused.join(QLatin1Char(' '))));
            }
        }
    }

    void refusedValuesStoreNothing_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("encoding");
        // Encoding rows must throw TextEncodingError; the others, DatabaseError naming "Parameter
        // 1".
        QTest::newRow("varchar Greek") << "V" << QVariant(QStringLiteral("Ωmega")) << true;
        QTest::newRow("text blob emoji") << "TX" << QVariant(QStringLiteral("costs 5 € 🚗")) << true;
        // 41 characters for VARCHAR(40); below, 6 for CHAR(5) and 32768, one above the SMALLINT
        // maximum.
        QTest::newRow("varchar too long") << "V" << QVariant(QString(41, QLatin1Char('x'))) << false;
        QTest::newRow("char too long") << "C" << QVariant(QStringLiteral("abcdef")) << false;
        QTest::newRow("smallint overflow") << "S" << QVariant(32768) << false;
        QTest::newRow("integer from junk") << "I" << QVariant(QStringLiteral("12abc")) << false;
        QTest::newRow("date from junk") << "D" << QVariant(QStringLiteral("yesterday")) << false;
    }

    void refusedValuesStoreNothing()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, encoding);
        {
            auto tx = m_db->startTransaction();
            auto insert = m_db->prepare(*tx, QStringLiteral("INSERT INTO T (ID, %1) VALUES (2, ?)").arg(column));
            try {
                insert->execute(*tx, {value});
                QFAIL("the value was accepted");
            } catch (const TextEncodingError& e) {
                QVERIFY(encoding);
                QVERIFY2(e.message().contains(QStringLiteral("Windows-1252")), qPrintable(e.message()));
            } catch (const DatabaseError& e) {
                QVERIFY(!encoding);
                QVERIFY2(e.message().startsWith(QStringLiteral("Parameter 1")), qPrintable(e.message()));
            }
            // The statement stays usable after a refused value.
            QCOMPARE(insert->execute(*tx, {QVariant()}), 1);
            // Committed so that count, which runs in its own transaction, sees the row.
            tx->commit();
        }
        // The row exists with the column null: the refused value left nothing behind.
        QCOMPARE(count(QStringLiteral("WHERE ID = 2 AND %1 IS NOT NULL").arg(column)), 0);
        QCOMPARE(count(QStringLiteral("WHERE ID = 2")), 1);
        auto tx = m_db->startTransaction();
        // Emptied so later slots start from an empty T.
        m_db->executeImmediate(*tx, QStringLiteral("DELETE FROM T"));
        tx->commit();
    }

    void engineErrorsCarryTheEngineText()
    {
        auto tx = m_db->startTransaction();
        try {
            // Preparing already fails on bad syntax; the message quotes the engine and the unknown
            // token.
            m_db->prepare(*tx, QStringLiteral("SELEC 1 FROM RDB$DATABASE"));
            QFAIL("syntax error accepted");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Token unknown")), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("SELEC")));
        }
        try {
            m_db->executeImmediate(*tx, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
            QFAIL("unknown table accepted");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("NO_SUCH_TABLE")), qPrintable(e.message()));
        }
        // The attachment and transaction survive the failures.
        QCOMPARE(scalar(*m_db, *tx, QStringLiteral("SELECT 7 FROM RDB$DATABASE")), 7);
    }

    void openingBadFilesLeavesThemAlone()
    {
        const QString missing = file(QStringLiteral("missing.fdb"));
        try {
            // Attaching must fail without creating the missing file.
            Attachment::attach(missing, kConnect);
            QFAIL("attached to a missing file");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(missing), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(missing));

        const QString notDb = file(QStringLiteral("notes.fdb"));
        QByteArray content = allBytes(64);
        // Text followed by 16384 bytes, so the file is surely not a database.
        content.prepend("This is not a database.\n");
        {
            QFile f(notDb);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        try {
            Attachment::attach(notDb, kConnect);
            QFAIL("attached to a file that is not a database");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("not a valid database")), qPrintable(e.message()));
        }
        try {
            // Creating refuses an existing file; the read below shows its bytes unchanged.
            Attachment::create(notDb, kCreate);
            QFAIL("created over an existing file");
        } catch (const DatabaseError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        QFile f(notDb);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }

    void transactionsEndAsAsked()
    {
        const QString insert = QStringLiteral("INSERT INTO T (ID) VALUES (3)");
        {
            auto tx = m_db->startTransaction();
            m_db->executeImmediate(*tx, insert);
            tx->rollback();
            QVERIFY(!tx->isActive());
            // A transaction already rolled back refuses a commit.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, tx->commit());
        }
        QCOMPARE(count(), 0);
        {
            auto tx = m_db->startTransaction();
            m_db->executeImmediate(*tx, insert);
        }  // dropped while active: rolled back
        QCOMPARE(count(), 0);
        {
            auto tx = m_db->startTransaction();
            m_db->executeImmediate(*tx, insert);
            tx->commit();
        }
        QCOMPARE(count(), 1);

        // A concurrency (snapshot) transaction keeps seeing what it saw first.
        auto snapshot = m_db->startTransaction({true, false});
        QCOMPARE(scalar(*m_db, *snapshot, QStringLiteral("SELECT COUNT(*) FROM T")), 1);
        {
            auto tx = m_db->startTransaction();
            // The delete also leaves T empty for later slots.
            m_db->executeImmediate(*tx, QStringLiteral("DELETE FROM T"));
            tx->commit();
        }
        QCOMPARE(scalar(*m_db, *snapshot, QStringLiteral("SELECT COUNT(*) FROM T")), 1);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->executeImmediate(*snapshot, insert));  // read-only
    }

    void statementsAreReusable()
    {
        auto tx = m_db->startTransaction();
        auto insert = m_db->prepare(*tx, QStringLiteral("INSERT INTO T (ID, V) VALUES (?, ?)"));
        QCOMPARE(insert->parameterCount(), 2);
        const QStringList names{QStringLiteral("Clio"), QStringLiteral("Mégane"), QString()};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(insert->execute(*tx, {i, names[i].isNull() ? QVariant() : QVariant(names[i])}), 1);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, insert->execute(*tx, {1}));  // wrong parameter count

        auto update = m_db->prepare(*tx, QStringLiteral("UPDATE T SET V = 'x' WHERE ID < ?"));
        // ID < 2 matches rows 0 and 1, so 2; ID < 0 matches none.
        QCOMPARE(update->execute(*tx, {2}), 2);
        QCOMPARE(update->execute(*tx, {0}), 0);

        auto select = m_db->prepare(*tx, QStringLiteral("SELECT ID AS Vehicle_Id, V FROM T WHERE ID >= ? ORDER BY ID"));
        QCOMPARE(select->columnCount(), 2);
        // The unquoted alias is stored in upper case.
        QCOMPARE(select->columnName(0), QStringLiteral("VEHICLE_ID"));
        for (int from : {2, 0, 1}) {
            auto rs = select->open(*tx, {from});
            // columnIndex ignores case and answers -1 for an unknown name.
            QCOMPARE(rs->columnIndex(QStringLiteral("vehicle_id")), 0);
            QCOMPARE(rs->columnIndex(QStringLiteral("v")), 1);
            QCOMPARE(rs->columnIndex(QStringLiteral("nope")), -1);
            QList<qint64> ids;
            while (rs->next())
                ids << rs->value(QStringLiteral("Vehicle_Id")).toLongLong();
            // From 2 one row, from 0 three, from 1 two: the same statement reopened with fewer and
            // more rows.
            QCOMPARE(ids.size(), 3 - from);
            QCOMPARE(ids.first(), from);
            QVERIFY(!rs->next());
            QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->value(0));  // past the last row
        }
        auto rs = select->open(*tx, {2});
        QVERIFY(rs->next());
        // Row 2 has a null V, so text gives "" and integer gives the default passed, -1.
        QCOMPARE(rs->text(1), QString());  // null reads as ""
        QCOMPARE(rs->integer(1, -1), -1);
        rs->close();
        // Rolled back so T is empty again.
        tx->rollback();
    }

    void cursorOutlivesItsTransaction()
    {
        auto tx = m_db->startTransaction();
        auto rs = m_db->prepare(*tx, QStringLiteral("SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE"))->open(*tx);
        QVERIFY(rs->next());
        tx->commit();
        // The commit ends the cursor: reading further fails rather than giving stale rows.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->next());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->value(0));
        tx.reset();
        rs->close();  // nothing left to close; not an error
        QVERIFY(!rs->next());
    }

    void manyRows()
    {
        auto tx = m_db->startTransaction();
        // A server-side loop inserts IDs 0 to 99999, each with the text "row " and its id.
        m_db->executeImmediate(*tx, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
            "WHILE (i < 100000) DO BEGIN INSERT INTO T (ID, V) VALUES (:i, 'row ' || :i); i = i + 1; END END"));
        auto rs = m_db->prepare(*tx, QStringLiteral("SELECT ID, V FROM T"))->open(*tx);
        qint64 rows = 0, sum = 0;
        while (rs->next()) {
            ++rows;
            sum += rs->integer(0);
            if (rs->text(1) != QStringLiteral("row %1").arg(rs->integer(0)))
                QFAIL("row text does not match its id");
        }
        QCOMPARE(rows, 100000);
        // 0 + 1 + … + 99999 = 99999 × 100000 / 2 = 4999950000, beyond 32 bits; the transaction is
        // dropped unfinished, so the rows are rolled back.
        QCOMPARE(sum, qint64(99999) * 100000 / 2);
    }

    void detachRollsBackAndDisarmsChildren()
    {
        const QString path = file(QStringLiteral("detach.fdb"));
        // A separate file, so detaching leaves m_db and main.fdb alone.
        auto db = Attachment::create(path, kCreate);
        {
            auto tx = db->startTransaction();
            db->executeImmediate(*tx, QStringLiteral("CREATE TABLE X (A INTEGER)"));
            tx->commit();
        }
        auto tx = db->startTransaction();
        auto insert = db->prepare(*tx, QStringLiteral("INSERT INTO X VALUES (?)"));
        insert->execute(*tx, {1});
        insert->execute(*tx, {2});
        auto rs = db->prepare(*tx, QStringLiteral("SELECT A FROM X"))->open(*tx);
        QVERIFY(rs->next());
        db->detach();  // rolls the open transaction back
        QVERIFY(!tx->isActive());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->next());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, insert->execute(*tx, {3}));
        // A detached attachment starts no transaction.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->startTransaction());
        // Dropped in the "wrong" order on purpose: nothing may crash or leak a handle.
        db.reset();
        tx.reset();
        insert.reset();
        rs.reset();

        // Reattaching finds no row: the inserted 1 and 2 were rolled back by detach.
        db = Attachment::attach(path, kConnect);
        auto check = db->startTransaction();
        QCOMPARE(scalar(*db, *check, QStringLiteral("SELECT COUNT(*) FROM X")), 0);
    }
};

QTEST_GUILESS_MAIN(TestFirebird)
#include "test_firebird.moc"
