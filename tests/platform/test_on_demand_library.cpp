// A library's functions opened at first need: found, or every pointer null with the reason.

#include "platform/system/on_demand_library.h"
#include "platform/zip/libzip_functions.h"

#include <QTest>

// Declared only, for its type: no library has it.
extern "C" int kt_function_nobody_has(int);

namespace {

// The list is expanded twice, into pointer fields and into bindings, so both stay in the same
// order; zip_open exists in libzip, the second name in no library.
#define TEST_FUNCTIONS(X) X(zip_open) X(kt_function_nobody_has)

struct PartlyThere {
    TEST_FUNCTIONS(KT_FUNCTION_POINTER)
    QString error;
};

}  // namespace

using namespace kt;

class TestOnDemandLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void libraryFunctionsWork()
    {
        // libzip() returns one shared table; the second call at the end must give the same
        // address.
        const LibZip& zip = libzip();
        QVERIFY2(zip.error.isEmpty(), qPrintable(zip.error));
        QVERIFY(zip.zip_open && zip.zip_strerror);
        zip_error_t error;
        // Initialising an error with ZIP_ER_NOENT and asking for its text calls four bound
        // functions and checks them against libzip's own message.
        zip.zip_error_init_with_code(&error, ZIP_ER_NOENT);
        QVERIFY(QByteArray(zip.zip_error_strerror(&error)).contains("No such file"));
        zip.zip_error_fini(&error);
        QCOMPARE(&libzip(), &zip);  // opened once
    }

    void missingLibraryOrFunctionLeavesNothingHalfBound_data()
    {
        QTest::addColumn<QByteArray>("soname");
        QTest::addColumn<QString>("named");  // in the reason
        // The first row fails at opening the library, the second at binding one function of a
        // library that does open.
        QTest::newRow("no such library") << QByteArray("libkt-nothing.so.9") << "libkt-nothing.so.9";
        QTest::newRow("a function missing") << QByteArray("libzip.so.4") << "kt_function_nobody_has";
    }

    void missingLibraryOrFunctionLeavesNothingHalfBound()
    {
        QFETCH(QByteArray, soname);
        QFETCH(QString, named);
        // The binder returns the chained bindings in list order, ending in true, so binding stops
        // being true as soon as one fails.
        const auto table = loadFunctionTable<PartlyThere>(soname.constData(), QStringLiteral("Test"),
                                                          [](OnDemandLibrary& library, PartlyThere& table) {
                                                              return TEST_FUNCTIONS(KT_BIND_FUNCTION) true;
                                                          });
        QVERIFY(!table.zip_open);  // found first, dropped with the rest
        QVERIFY(!table.kt_function_nobody_has);
        // The reason starts with the name given to loadFunctionTable and names either the library
        // that failed to open or the function that was missing.
        QVERIFY2(table.error.startsWith(QLatin1String("Test: ")) && table.error.contains(named), qPrintable(table.error));
    }
};

QTEST_GUILESS_MAIN(TestOnDemandLibrary)
#include "test_on_demand_library.moc"
